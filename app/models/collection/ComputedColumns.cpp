/*
 * Answers the table's questions about a formula by reading its text into steps again on each call;
 * nothing is cached. The field list is picked out of those steps, and the check for adding a
 * column builds on that list. A cell's text comes from running the steps over the row's values and
 * formatting the number. Field names are compared folded throughout, because the steps carry
 * folded names.
 */
#include "models/collection/ComputedColumns.h"

#include <QSet>
#include <cmath>

#include "models/collection/Formula.h"

namespace nolvex {

namespace {

// Whole numbers below 10^15 without decimals; anything else with at most two decimals and no
// trailing zeros. Thousands are never grouped.
QString cellText(double value) {
  QString text;
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    text = QString::number(value, 'f', 0);
  } else {
    // Rounds to two decimals first, then trims: 2.5 becomes "2.50" and then "2.5".
    text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0')) text.chop(1);
    // The point stops the loop above, so 100.001 goes from "100.00" to "100." and then "100",
    // keeping the zeros of the whole part.
    if (text.endsWith(u'.')) text.chop(1);
  }
  // A negative value that shows as zero (-0, -0.001) is shown without its sign.
  return text == u"-0" ? QStringLiteral("0") : text;
}

}  // namespace

bool ComputedColumns::parses(const QString& formula) {
  return readFormula(formula).has_value();
}

QStringList ComputedColumns::fieldsUsed(const QString& formula) {
  QStringList names;
  const auto steps = readFormula(formula);
  if (!steps) return names;
  for (const FormulaStep& step : *steps) {
    // A days step reads a field too, so days(due) counts as using "due".
    const bool usesField =
        step.kind == FormulaStep::Kind::field || step.kind == FormulaStep::Kind::days;
    if (usesField && !names.contains(step.name)) names.append(step.name);
  }
  return names;
}

bool ComputedColumns::valid(const QString& formula, const QStringList& knownFields) {
  const QStringList used = fieldsUsed(formula);
  // An empty list means either that the formula does not read or that it uses no field, as in "1 +
  // 2"; both are refused here.
  if (used.isEmpty()) return false;
  QSet<QString> known;
  for (const QString& name : knownFields) known.insert(foldFieldName(name));
  // The used names are already folded by the reader, so only the known names needed folding above.
  for (const QString& name : used) {
    if (!known.contains(name)) return false;
  }
  return true;
}

std::optional<QString> ComputedColumns::valueFor(const ComputedColumn& column,
                                                 const FieldValues& values, const QDateTime& now) {
  const auto formula = readFormula(column.formula);
  if (!formula) return std::nullopt;
  // Steps look fields up by folded name, so a row's "Unit Price" has to be stored as "unit price"
  // to be found.
  QHash<QString, QString> folded;
  for (const auto& [name, value] : values) folded.insert(foldFieldName(name), value);
  const auto result = evaluateFormula(*formula, folded, now);
  // Finite inputs can still overflow in a product or quotient, and such a result leaves the cell
  // without a value.
  if (!result || !std::isfinite(*result)) return std::nullopt;
  return cellText(*result);
}

}  // namespace nolvex
