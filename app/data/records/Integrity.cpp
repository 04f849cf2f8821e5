#include "data/records/Integrity.h"

namespace nolvex {

std::vector<IntegrityFailure> validateIntegrity(const TableSpec& table, const ColumnValues& values,
                                                bool isInserting) {
  std::vector<IntegrityFailure> failures;
  for (const ColumnSpec& column : table.columns) {
    const ColumnValue* present = nullptr;
    for (const ColumnValue& value : values) {
      if (value.column == &column) present = &value;
    }
    const QString field = QString::fromLatin1(column.fieldName);
    if (present) {
      if (present->value.isNull() && !column.nullable) failures.push_back({field, kNotNullableMessage});
    } else if (isInserting && column.requiredOnInsert()) {
      failures.push_back({field, kRequiredMessage});
    }
  }
  return failures;
}

QString integrityErrorText(const QString& rowText, const std::vector<IntegrityFailure>& failures) {
  QString text = QStringLiteral("Sorry, ") + rowText +
                 QStringLiteral(" cannot be used for that because: \n");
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
