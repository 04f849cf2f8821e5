#pragma once
// The integrity check of a write: which columns of a partial row cannot be written, and why.

#include <QString>
#include <functional>
#include <vector>

#include "core/Result.h"
#include "data/records/ColumnSpec.h"

namespace nolvex {

struct IntegrityFailure {
  QString field;  // the field name ("colorValue"), not the SQL name
  QString message;
  bool operator==(const IntegrityFailure&) const = default;
};

inline const QString kRequiredMessage =
    QStringLiteral("This value was required, but isn't present");
inline const QString kNotNullableMessage = QStringLiteral(
    "This column is not nullable and doesn't have a default value. Null fields thus can't be "
    "inserted.");

// Walks the columns in order: a present NULL in a non-nullable column fails; a missing column
// fails only when inserting and the column is required on insert.
std::vector<IntegrityFailure> validateIntegrity(const TableSpec& table, const ColumnValues& values,
                                                bool isInserting);

// "Sorry, <row> cannot be used for that because: " and one "• field: message" line per failure.
QString integrityErrorText(const QString& rowText, const std::vector<IntegrityFailure>& failures);

// Success, or the failure text; the row's text form is built only when something failed.
Status checkIntegrity(const TableSpec& table, const ColumnValues& values, bool isInserting,
                      const std::function<QString()>& rowText);

}  // namespace nolvex
