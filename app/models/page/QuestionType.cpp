#include "models/page/QuestionType.h"

#include <array>

#include "utils/EnumNames.h"

namespace nolvex {

namespace {
constexpr std::array<const char*, 7> kNames = {"text",   "longText",   "number", "date",
                                               "choice", "checkboxes", "yesNo"};
}  // namespace

namespace QuestionTypeX {

QString name(QuestionType type) {
  return enumName(kNames, type);
}

QuestionType parse(const std::optional<QString>& storedName) {
  return parseEnum(kNames, storedName, QuestionType::text);
}

}  // namespace QuestionTypeX

}  // namespace nolvex
