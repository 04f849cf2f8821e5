#include <QRegularExpression>

#include "models/collection/Formula.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

// Everything but digits, "." and "-" is dropped first, so "$1,250.50" is 1250.5 and "12 kg" 12.
std::optional<double> fieldNumber(const QString& value) {
  static const QRegularExpression kOther(QStringLiteral("[^0-9.\\-]"));
  static const QRegularExpression kNumber(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
  if (value.trimmed().isEmpty()) return std::nullopt;
  const QString digits = QString(value).remove(kOther);
  if (!kNumber.match(digits).hasMatch()) return std::nullopt;
  return digits.toDouble();
}

// Calendar days from today to the day of the date; a date with a zone counts its UTC day.
// Counting days rather than dividing a span by 24 hours keeps a daylight-saving change from
// losing or adding a day.
std::optional<double> daysUntil(const QString& value, const QDateTime& now) {
  const auto date = readIsoDateTime(value.trimmed());
  if (!date) return std::nullopt;
  return static_cast<double>(now.toLocalTime().date().daysTo(date->date()));
}

std::optional<double> apply(char op, std::optional<double> left, std::optional<double> right) {
  if (!left || !right) return std::nullopt;
  switch (op) {
    case '+':
      return *left + *right;
    case '-':
      return *left - *right;
    case '*':
      return *left * *right;
    default:
      if (*right == 0) return std::nullopt;
      return *left / *right;
  }
}

}  // namespace

std::optional<double> evaluateFormula(const Formula& formula, const QHash<QString, QString>& values,
                                      const QDateTime& now) {
  QList<std::optional<double>> stack;
  for (const FormulaStep& step : formula) {
    switch (step.kind) {
      case FormulaStep::Kind::number:
        stack.append(step.number);
        break;
      case FormulaStep::Kind::field: {
        const auto value = values.constFind(step.name);
        stack.append(value == values.cend() ? std::nullopt : fieldNumber(*value));
        break;
      }
      case FormulaStep::Kind::days: {
        const auto value = values.constFind(step.name);
        stack.append(value == values.cend() ? std::nullopt : daysUntil(*value, now));
        break;
      }
      case FormulaStep::Kind::op: {
        const auto right = stack.takeLast();
        const auto left = stack.takeLast();
        stack.append(apply(step.op, left, right));
        break;
      }
    }
  }
  return stack.isEmpty() ? std::nullopt : stack.last();
}

}  // namespace nolvex
