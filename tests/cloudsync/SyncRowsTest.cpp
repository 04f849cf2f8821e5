/*
 * Checks the database side of the sync below the level of a pass. SyncScope decides for each
 * column whether it travels, readSyncPushBatch picks the next local rows to send, and
 * insertSyncRow and updateSyncRow write rows that came from elsewhere. Batches are ordered by
 * updated_at and then id, and the caller continues from the last pair it sent.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "data/DatabaseFixture.h"
#include "data/SyncRowQueries.h"
#include "data/tables/TaskBlocks.h"
#include "models/sync/SyncScope.h"

namespace nolvex::testing {
namespace {

class SyncRows : public DatabaseFixture {
 protected:
  // A task stored with updated_at at the given epoch second.
  void store(const QString& id, qint64 updatedAt) {
    TaskBlocksCompanion row;
    row.id = id;
    row.colorValue = qint64{0xFF336699};
    row.start = clock().now();
    row.end = clock().now().addSecs(3600);
    row.originalPlannedSeconds = qint64{3600};
    row.rootTaskId = id;
    row.createdAt = clock().now();
    row.updatedAt = QDateTime::fromSecsSinceEpoch(updatedAt);
    const Status stored = db().insert(row);
    ASSERT_TRUE(stored.ok()) << stored.error().toStdString();
  }
  // Reads one batch and reduces it to ids, which also shows its order. A failed read is recorded
  // and gives an empty list.
  QStringList batchIds(qint64 mark, const QString& afterId, qint64 before, int limit = 150) {
    const auto batch = readSyncPushBatch(db(), mark, afterId, before, limit);
    EXPECT_TRUE(batch.ok()) << batch.error().toStdString();
    QStringList ids;
    if (batch.ok()) {
      // Relies on id being the first column of each row in a batch.
      for (const SyncRow& row : *batch) ids << row.front().second.toText();
    }
    return ids;
  }
};

TEST_F(SyncRows, ScopeKeepsTravellingColumnsInRowOrder) {
  // The row mixes three columns that travel, two that stay on the device and one the scope doesn't
  // know. The last three must go, and the rest must keep their order.
  const SyncRow row{{"title", QStringLiteral("a")}, {"attachments_json", QStringLiteral("[]")},
                    {"id", QStringLiteral("x")},    {"later_column", 1},
                    {"exclude_from_learning", 1},   {"deleted", 0}};
  const SyncRow kept = SyncScope::outbound(row);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].first, "title");
  EXPECT_EQ(kept[1].first, "id");
  EXPECT_EQ(kept[2].first, "deleted");
  EXPECT_EQ(SyncScope::fateOf(QStringLiteral("voice_note_path")), SyncFate::staysHere);
  // An unknown column has no fate at all, which is different from staysHere. outbound drops both
  // kinds.
  EXPECT_FALSE(SyncScope::fateOf(QStringLiteral("later_column")));
}

TEST_F(SyncRows, ScopeCoversEveryTaskColumnOnce) {
  int travelling = 0;
  int staying = 0;
  for (const ColumnSpec& column : TaskBlock::table().columns) {
    const auto fate = SyncScope::fateOf(QString::fromLatin1(column.sqlName));
    // A column added to the table fails here until the scope gives it a fate, so it can't be left
    // out of the sync unnoticed.
    ASSERT_TRUE(fate) << column.sqlName;
    (*fate == SyncFate::travels ? travelling : staying) += 1;
  }
  // 46 and 4 add up to the table's 50 columns. A new column changes one of the two numbers.
  EXPECT_EQ(travelling, 46);
  EXPECT_EQ(staying, 4);
}

// Rows sharing one second are paged on their ids, so none is left behind by the limit.
TEST_F(SyncRows, PushBatchPagesOnSecondAndId) {
  // Stored out of order on purpose: c, a and b share second 100, so the ids alone must put them in
  // order.
  store(QStringLiteral("c"), 100);
  store(QStringLiteral("a"), 100);
  store(QStringLiteral("b"), 100);
  store(QStringLiteral("d"), 99);
  store(QStringLiteral("e"), 101);
  store(QStringLiteral("f"), 102);
  struct Case {
    qint64 mark;
    QString afterId;
    qint64 before;
    int limit;
    QStringList ids;
  };
  // With a limit of 2 the first batch is d (99) and a (100). Continuing from mark 100 and id "a"
  // gives b and c from the same second, then e and f. After "c", the last id of second 100, only
  // the later seconds remain. The upper bound is exclusive, so a before of 102 leaves out f.
  const Case cases[] = {
      {0, {}, 200, 150, {"d", "a", "b", "c", "e", "f"}},
      {0, {}, 200, 2, {"d", "a"}},
      {100, "a", 200, 150, {"b", "c", "e", "f"}},
      {100, "c", 200, 150, {"e", "f"}},
      // Without an id the mark's own second is read again: nothing in it is known to be pushed.
      {99, {}, 200, 150, {"d", "a", "b", "c", "e", "f"}},
      {99, "d", 200, 150, {"a", "b", "c", "e", "f"}},
      // The pass's own second is left for the next pass.
      {0, {}, 102, 150, {"d", "a", "b", "c", "e"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(batchIds(c.mark, c.afterId, c.before, c.limit), c.ids)
        << c.mark << " " << c.afterId.toStdString() << " " << c.before;
  }
}

TEST_F(SyncRows, WritesQuoteNamesAndRefuseStrangers) {
  const SyncRow inserted{{"id", QStringLiteral("n1")},
                         {"title", QStringLiteral("x\"); DROP TABLE task_blocks; --")},
                         {"color_value", 1},
                         {"start", 10},
                         {"end", 20},
                         {"original_planned_seconds", 10},
                         {"root_task_id", QStringLiteral("n1")},
                         {"created_at", 5},
                         {"updated_at", 7}};
  ASSERT_TRUE(insertSyncRow(db(), inserted).ok());
  EXPECT_EQ(integer(QStringLiteral("SELECT updated_at FROM task_blocks WHERE id = 'n1'")), 7);
  const auto stored = readSyncUpdatedAt(db(), QStringLiteral("n1"));
  ASSERT_TRUE(stored.ok());
  ASSERT_TRUE(stored->has_value());
  EXPECT_EQ((*stored)->toInteger(), 7);
  // A missing row is a successful read with an empty optional, so a caller can tell it from a
  // database error.
  EXPECT_FALSE(readSyncUpdatedAt(db(), QStringLiteral("none"))->has_value());

  // end is an SQL keyword, so this update works only if column names are written in quotes.
  ASSERT_TRUE(updateSyncRow(db(), QStringLiteral("n1"),
                            {{"id", QStringLiteral("n1")}, {"end", 30}, {"updated_at", 9}})
                  .ok());
  EXPECT_EQ(integer(QStringLiteral("SELECT \"end\" FROM task_blocks WHERE id = 'n1'")), 30);

  // The second name contains quotes that would close the quoted name and add another assignment. A
  // name that isn't a column of the table makes both the insert and the update fail.
  const SyncRow stranger{{"id", QStringLiteral("n1")}, {"title\" = 'x', \"deleted", 1}};
  EXPECT_FALSE(updateSyncRow(db(), QStringLiteral("n1"), stranger).ok());
  EXPECT_FALSE(insertSyncRow(db(), stranger).ok());
}

}  // namespace
}  // namespace nolvex::testing
