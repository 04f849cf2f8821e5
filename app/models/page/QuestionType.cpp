/*
 * Maps each question type to its stored name, label and icon, and a stored name back to its type.
 * The looks table is indexed by the enum's numeric value, so its rows must follow the declaration
 * order; a type added to the enum needs an entry in both tables and in all(), with the counts of 7
 * raised.
 */
#include "models/page/QuestionType.h"

#include <array>

#include "core/EnumNames.h"

namespace nolvex {

namespace {
// These names are what gets stored, so renaming one makes values saved under the old name read as
// text.
constexpr EnumNames<QuestionType, 7> kQuestionTypeNames{
    {"text", "longText", "number", "date", "choice", "checkboxes", "yesNo"}, QuestionType::text};

struct QuestionTypeLook {
  const char* label;
  const char* icon;
};

// In declaration order.
constexpr std::array<QuestionTypeLook, 7> kQuestionTypeLooks{{
    {"Short answer", "short_text"},
    {"Long answer", "notes"},
    {"Number", "pin"},
    {"Date", "calendar_today"},
    {"Pick one", "radio_button_checked"},
    {"Pick any", "check_box"},
    {"Yes or no", "rule"},
}};

const QuestionTypeLook& lookOf(QuestionType type) {
  return kQuestionTypeLooks[static_cast<std::size_t>(type)];
}
}  // namespace

namespace QuestionTypeX {

QString name(QuestionType type) {
  return kQuestionTypeNames.nameOf(type);
}

QuestionType parse(const std::optional<QString>& storedName) {
  return kQuestionTypeNames.parse(storedName);
}

const std::array<QuestionType, 7>& all() {
  static const std::array<QuestionType, 7> types{
      QuestionType::text,   QuestionType::longText,   QuestionType::number, QuestionType::date,
      QuestionType::choice, QuestionType::checkboxes, QuestionType::yesNo};
  return types;
}

QString label(QuestionType type) {
  return QString::fromUtf8(lookOf(type).label);
}

QString icon(QuestionType type) {
  return QString::fromUtf8(lookOf(type).icon);
}

}  // namespace QuestionTypeX

}  // namespace nolvex
