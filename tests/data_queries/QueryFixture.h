#pragma once
// Test fixture for the queries: the database in a temporary folder, builders of the rows the
// tests store, and a recorder of live-query emissions.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/DatabaseFixture.h"
#include "data/tables/BoardItems.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex::testing {

// The ids of rows, in the order given.
template <class Row>
QStringList idsOf(const std::vector<Row>& rows) {
  QStringList ids;
  for (const Row& row : rows) ids << row.id;
  return ids;
}

// Every result a live query hands over, failures as their error text.
template <class T>
struct Emissions {
  std::vector<T> values;
  QStringList errors;

  WatchReceiver<T> receiver() {
    return [this](Result<T> result) {
      if (result.ok()) {
        values.push_back(std::move(result).value());
      } else {
        errors << result.error();
      }
    };
  }
  const T& last() const { return values.back(); }
};

class QueryFixture : public DatabaseFixture {
 protected:
  // Local time on the fixture's day (2025-06-10).
  QDateTime today(int hour, int minute = 0) const {
    return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
  }

  // A task with the columns an insert requires, from `start` to `end`.
  TaskBlocksCompanion task(const QString& id, const QDateTime& start, const QDateTime& end) {
    TaskBlocksCompanion row;
    row.id = id;
    row.colorValue = qint64{0xFF336699};
    row.start = start;
    row.end = end;
    row.originalPlannedSeconds = start.secsTo(end);
    row.rootTaskId = id;
    row.createdAt = clock().now();
    row.updatedAt = clock().now();
    return row;
  }
  // A board card on the board of `blockId` (none: the moodboard) at depth z.
  BoardItemsCompanion card(const QString& id, const std::optional<QString>& blockId, qint64 z) {
    BoardItemsCompanion row;
    row.id = id;
    row.blockId = blockId;
    row.kind = QStringLiteral("note");
    row.x = 0.0;
    row.y = 0.0;
    row.width = 120.0;
    row.height = 80.0;
    row.z = z;
    row.createdAt = clock().now();
    row.updatedAt = clock().now();
    return row;
  }
  void store(const TaskBlocksCompanion& row) {
    const Status stored = db().upsertBlock(row);
    ASSERT_TRUE(stored.ok()) << stored.error().toStdString();
  }
  // The stored tombstones as "entity/row_id@deleted_at seconds", in stored order.
  QStringList tombstones() {
    QStringList found;
    const Status read = db().forEachRow(
        QStringLiteral("SELECT \"entity\", \"row_id\", \"deleted_at\" FROM \"sync_tombstones\" "
                       "ORDER BY rowid"),
        {}, [&](const SqlStatement& row) {
          found << QStringLiteral("%1/%2@%3").arg(row.text(0), row.text(1)).arg(row.integer(2));
          return Status::success();
        });
    EXPECT_TRUE(read.ok()) << read.error().toStdString();
    return found;
  }
};

}  // namespace nolvex::testing
