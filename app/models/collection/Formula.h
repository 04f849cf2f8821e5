#pragma once
// The formula of a computed column, read into steps that run in order on a stack of values, so
// that neither evaluation nor a long chain of operators recurses.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace nolvex {

struct FormulaStep {
  enum class Kind {
    number,  // pushes the number
    field,   // pushes the row's value of the field read as a number
    days,    // pushes the whole days from today to the date in the field
    op,      // pops the right then the left value and pushes left op right
  };
  Kind kind = Kind::number;
  double number = 0;
  // The folded field name, for field and days steps.
  QString name;
  // '+', '-', '*' or '/'.
  char op = '+';
};

using Formula = QList<FormulaStep>;

// Parentheses and unary minus nested deeper than this do not read, so that no text, however
// long, can exhaust the reader's stack.
inline constexpr int kMaxFormulaNesting = 256;

// A field name as formulas compare it: trimmed and lower-cased.
QString foldFieldName(const QString& name);

// The steps of the formula, or none when it does not read (every token used, nesting limited).
std::optional<Formula> readFormula(const QString& text);

// The value of the formula over folded field names; none when an input is missing or
// unreadable or a division by zero occurs.
std::optional<double> evaluateFormula(const Formula& formula, const QHash<QString, QString>& values,
                                      const QDateTime& now);

}  // namespace nolvex
