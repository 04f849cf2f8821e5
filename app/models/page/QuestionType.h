#pragma once
// The answer type of a question block, stored by name.

#include <QString>
#include <array>
#include <optional>

namespace nolvex {

enum class QuestionType { text, longText, number, date, choice, checkboxes, yesNo };

namespace QuestionTypeX {
QString name(QuestionType type);
// The type of a stored name; an unmatched name or none reads as text.
QuestionType parse(const std::optional<QString>& storedName);
// Every type in declaration order.
const std::array<QuestionType, 7>& all();
// What the pickers and tool replies call the type, e.g. "Pick any".
QString label(QuestionType type);
// The glyph that stands for the type in the bundled icon font.
QString icon(QuestionType type);
}  // namespace QuestionTypeX

}  // namespace nolvex
