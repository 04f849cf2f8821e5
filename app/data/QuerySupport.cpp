/*
 * Deletes rows by a column's value, alone or together with a tombstone in one transaction.
 */
#include "data/QuerySupport.h"

namespace nolvex {

Result<int> deleteRowsWhere(AppDatabase& db, const TableSpec& table, const char* column,
                            const SqlValue& value) {
  return db.execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(table.name) +
                        QStringLiteral(" WHERE ") + quoteIdentifier(column) +
                        QStringLiteral(" = ?"),
                    {value});
}

Status deleteRowWithTombstone(AppDatabase& db, const TableSpec& table, SyncEntity entity,
                              const QString& id) {
  return db.transaction([&]() -> Status {
    // Tests for a failed delete, not for a count of zero: an id without a row still gets its
    // tombstone.
    if (auto removed = deleteRowsWhere(db, table, "id", id); !removed) {
      return Status::failure(removed.error());
    }
    return db.recordTombstone(entity, id);
  });
}

}  // namespace nolvex
