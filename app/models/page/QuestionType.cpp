#include "models/page/QuestionType.h"

#include <array>

#include "core/EnumNames.h"

namespace nolvex {

namespace {
constexpr EnumNames<QuestionType, 7> kQuestionTypeNames{
    {"text", "longText", "number", "date", "choice", "checkboxes", "yesNo"}, QuestionType::text};
}  // namespace

namespace QuestionTypeX {

QString name(QuestionType type) {
  return kQuestionTypeNames.nameOf(type);
}

QuestionType parse(const std::optional<QString>& storedName) {
  return kQuestionTypeNames.parse(storedName);
}

}  // namespace QuestionTypeX

}  // namespace nolvex
