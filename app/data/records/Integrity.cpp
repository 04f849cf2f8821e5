#include "data/records/Integrity.h"

#include <QVarLengthArray>
#include <functional>

namespace nolvex {

std::vector<IntegrityFailure> validateIntegrity(const TableSpec& table, const ColumnValues& values,
                                                bool isInserting) {
  // Every write is checked, so each list is walked once: what each column holds is set by its
  // position (the last value given for a column counts), and a field's name is made only for a
  // failure.
  enum class Given : char { absent, value, null };
  QVarLengthArray<Given, 64> given(static_cast<qsizetype>(table.columns.size()), Given::absent);
  const ColumnSpec* first = table.columns.data();
  const ColumnSpec* end = first + table.columns.size();
  for (const ColumnValue& value : values) {
    // Another table's column is never one of these.
    if (std::less<>()(value.column, first) || !std::less<>()(value.column, end)) continue;
    given[value.column - first] = value.value.isNull() ? Given::null : Given::value;
  }
  std::vector<IntegrityFailure> failures;
  for (qsizetype i = 0; i < given.size(); ++i) {
    const ColumnSpec& column = table.columns[static_cast<size_t>(i)];
    if (given[i] == Given::null && !column.nullable) {
      failures.push_back({QString::fromLatin1(column.fieldName), kNotNullableMessage});
    } else if (given[i] == Given::absent && isInserting && column.requiredOnInsert()) {
      failures.push_back({QString::fromLatin1(column.fieldName), kRequiredMessage});
    }
  }
  return failures;
}

QString integrityErrorText(const QString& rowText, const std::vector<IntegrityFailure>& failures) {
  QString text =
      QStringLiteral("Sorry, ") + rowText + QStringLiteral(" cannot be used for that because: \n");
  for (const IntegrityFailure& failure : failures) {
    text += QStringLiteral("• ") + failure.field + QStringLiteral(": ") + failure.message +
            QLatin1Char('\n');
  }
  return text;
}

Status checkIntegrity(const TableSpec& table, const ColumnValues& values, bool isInserting,
                      const std::function<QString()>& rowText) {
  const auto failures = validateIntegrity(table, values, isInserting);
  if (failures.empty()) return Status::success();
  return Status::failure(integrityErrorText(rowText(), failures));
}

}  // namespace nolvex
