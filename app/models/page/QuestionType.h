#pragma once
// The answer type of a question block, stored by name.

#include <QString>
#include <optional>

namespace nolvex {

enum class QuestionType { text, longText, number, date, choice, checkboxes, yesNo };

namespace QuestionTypeX {
QString name(QuestionType type);
// The type of a stored name; an unmatched name or none reads as text.
QuestionType parse(const std::optional<QString>& storedName);
}  // namespace QuestionTypeX

}  // namespace nolvex
