#pragma once
// What the query classes share: whole-row selects, live queries over one table, deletes by id
// with and without a tombstone, and partial updates by id.

#include <QString>
#include <optional>
#include <vector>

#include "data/AppDatabase.h"
#include "data/SyncEntity.h"
#include "data/WatchReceiver.h"
#include "data/records/SqlText.h"

namespace nolvex {

// Every column of Row's table, with the rest of the statement (WHERE, ORDER BY) after it.
template <class Row>
Result<std::vector<Row>> selectRowsWhere(AppDatabase& db, const QString& clause = {},
                                         const SqlBinds& binds = {}) {
  const QString& select = selectFromSql(Row::table());
  return db.selectRows<Row>(clause.isEmpty() ? select : select + QLatin1Char(' ') + clause, binds);
}

template <class Row>
Result<std::optional<Row>> selectRowById(AppDatabase& db, const QString& id) {
  // Built once: a read by id is the commonest read there is (an import reads each row it writes).
  static const QString byId = selectFromSql(Row::table()) + QStringLiteral(" WHERE \"id\" = ?");
  return db.selectFirst<Row>(byId, {id});
}

// A live query that reads the one table.
template <class T>
[[nodiscard]] DatabaseWatch watchTable(AppDatabase& db, const TableSpec& table,
                                       std::function<Result<T>()> query,
                                       WatchReceiver<T> receiver) {
  return db.watch<T>({QString::fromLatin1(table.name)}, std::move(query), std::move(receiver));
}

// Sets the present columns of the row with that id; the number of rows changed.
template <class Companion>
Result<int> updateRowById(AppDatabase& db, const QString& id, const Companion& fields) {
  return db.update(fields, QStringLiteral("\"id\" = ?"), {id});
}

// Removes the rows whose column equals the value; the number removed.
Result<int> deleteRowsWhere(AppDatabase& db, const TableSpec& table, const char* column,
                            const SqlValue& value);

// Removes the row with that id and records its tombstone, both or neither: a deletion that cloud
// sync never hears of would come back with the next pull.
Status deleteRowWithTombstone(AppDatabase& db, const TableSpec& table, SyncEntity entity,
                              const QString& id);

}  // namespace nolvex
