/*
 * Checks how a settings block and a list of task blocks become a table of columns, rows, formula
 * cells and rollups. The helpers build both kinds of block, CollectionTable::derive joins them,
 * and the tests read the result. Settings and properties travel as encoded text on the blocks, so
 * the encoders and the code that reads them back are exercised too. One fixed time sets the
 * creation dates and the day counts, which keeps them apart from the clock.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "models/collection/Collection.h"
#include "models/collection/CollectionTable.h"

namespace nolvex {
namespace {

const QDateTime kTableNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The id "c" is also the default parent in rowTask, so rows built without a parent argument belong
// to this collection.
TaskBlock collectionTask(const QStringList& declared, const QList<ComputedColumn>& computed = {}) {
  TaskBlock task;
  task.id = QStringLiteral("c");
  task.title = QStringLiteral("Books");
  task.createdAt = kTableNow.addDays(-30);
  Collection settings;
  settings.fields = declared;
  settings.computed = computed;
  task.collectionJson = settings.encode();
  return task;
}

// A higher minute gives a later creation time, which is what the row order tests steer by. Fields
// pass through TaskProperty::clean before they are encoded.
TaskBlock rowTask(const QString& id, int minute, const QList<TaskProperty>& fields,
                  const QString& parent = QStringLiteral("c")) {
  TaskBlock task;
  task.id = id;
  task.title = id.toUpper();
  task.parentId = parent;
  task.createdAt = kTableNow.addDays(-10).addSecs(minute * 60);
  task.propertiesJson = TaskProperty::encode(TaskProperty::clean(fields));
  return task;
}

QStringList rowIds(const CollectionTable& table) {
  QStringList ids;
  for (const CollectionTableRow& row : table.rows) ids.append(row.task.id);
  return ids;
}

// Declared names are folded and blank ones dropped, so " Big  Name " becomes "big name". Without
// rows there are no rollups, even though two columns exist, and a column without values reads as
// text.
TEST(CollectionTable, EmptyCollectionHasDeclaredColumnsAndNoRollups) {
  const CollectionTable table =
      CollectionTable::derive(collectionTask({" Big  Name ", "", "author"}), {}, kTableNow);
  EXPECT_TRUE(table.rows.isEmpty());
  EXPECT_EQ(table.columns, QStringList({"big name", "author"}));
  EXPECT_TRUE(table.rollups.isEmpty());
  EXPECT_EQ(table.kindOf("author"), PropertyKind::text);
}

// The deleted row has minute 0 and would otherwise come first, and "other" has a different parent.
// Rows a and b share minute 1 and are passed in as b, a, so only the id can put a first.
TEST(CollectionTable, RowsAreLiveChildrenOldestFirstWithTiesById) {
  TaskBlock gone = rowTask("gone", 0, {});
  gone.deleted = true;
  const std::vector<TaskBlock> tasks{rowTask("z", 5, {}), rowTask("b", 1, {}), gone,
                                     rowTask("a", 1, {}), rowTask("other", 0, {}, "elsewhere"),
                                     collectionTask({})};
  const CollectionTable table = CollectionTable::derive(collectionTask({}), tasks, kTableNow);
  EXPECT_EQ(rowIds(table), QStringList({"a", "b", "z"}));
}

// Undeclared names come after the declared ones in sorted order: "extra" precedes "rating"
// although the row holding "rating" is first. Lookup folds the name it is given, and a field the
// row lacks gives an empty string.
TEST(CollectionTable, UndeclaredFieldsFollowDeclaredColumnsAndUnusedOnesReadAsText) {
  const std::vector<TaskBlock> tasks{rowTask("a", 0, {{"rating", "4"}, {"author", "Le Guin"}}),
                                     rowTask("b", 1, {{"extra", "x"}})};
  const CollectionTable table =
      CollectionTable::derive(collectionTask({"status", "author"}), tasks, kTableNow);
  EXPECT_EQ(table.columns, QStringList({"status", "author", "extra", "rating"}));
  EXPECT_EQ(table.kindOf("status"), PropertyKind::text);
  EXPECT_EQ(table.kindOf("rating"), PropertyKind::number);
  EXPECT_EQ(table.rows[1].valueOf("Rating"), QString());
  EXPECT_EQ(table.rows[0].valueOf(" AUTHOR "), "Le Guin");
  // Rollups line up with the columns by index. No row fills "status", so its count of filled cells
  // is "0", not a missing value.
  ASSERT_EQ(table.rollups.size(), 4);
  EXPECT_EQ(table.rollups[0].column, "status");
  EXPECT_EQ(table.rollups[0].rollup, Rollup::filled);
  EXPECT_EQ(table.rollups[0].value, "0");
}

// Row a gives 12.50 * 2 = 25, and its due date lies three days before the fixed time, hence -3.
// Division by zero, an unreadable date and an absent field leave the cell without a value.
TEST(CollectionTable, FormulaCellsPerRow) {
  const QList<ComputedColumn> computed{{"total", "price * qty"},
                                       {"left", "days(due)"},
                                       {"ratio", "price / qty"}};
  const std::vector<TaskBlock> tasks{
      rowTask("a", 0, {{"price", "$12.50"}, {"qty", "2"}, {"due", "2026-03-07"}}),
      rowTask("b", 1, {{"price", "3"}, {"qty", "0"}, {"due", "not a date"}}),
      rowTask("c1", 2, {{"price", "3"}})};
  const CollectionTable table =
      CollectionTable::derive(collectionTask({}, computed), tasks, kTableNow);
  ASSERT_EQ(table.rows.size(), 3);
  EXPECT_EQ(table.rows[0].formulaCells[0], "25");
  EXPECT_EQ(table.rows[0].formulaCells[1], "-3");
  EXPECT_EQ(table.rows[1].formulaCells[1], std::nullopt);
  EXPECT_EQ(table.rows[1].formulaCells[2], std::nullopt);
  EXPECT_EQ(table.rows[2].formulaCells[0], std::nullopt);
  EXPECT_EQ(table.rows[2].formulaCells[1], std::nullopt);
}

// Eight formulas go in, and f0 to f5 survive. The last of these is qty + 5, so a qty of 1 gives 6.
TEST(CollectionTable, ReadsAtMostSixFormulaColumns) {
  QList<ComputedColumn> computed;
  for (int index = 0; index < 8; ++index) {
    computed.append({QStringLiteral("f%1").arg(index), QStringLiteral("qty + %1").arg(index)});
  }
  const CollectionTable table = CollectionTable::derive(
      collectionTask({"qty"}, computed), {rowTask("a", 0, {{"qty", "1"}})}, kTableNow);
  ASSERT_EQ(table.computed.size(), 6);
  EXPECT_EQ(table.computed.last().name, "f5");
  EXPECT_EQ(table.rows[0].formulaCells.size(), 6);
  EXPECT_EQ(table.rows[0].formulaCells[5], "6");
}

// No fields are declared, so the columns sort to cost, done. Cost adds up as 1200 + 34.5 + 1000 =
// 2234.5, and "yes" and "x" count as done while "no" does not.
TEST(CollectionTable, RollupsFollowEachColumnsKind) {
  const std::vector<TaskBlock> tasks{rowTask("a", 0, {{"done", "yes"}, {"cost", "1200"}}),
                                     rowTask("b", 1, {{"done", "x"}, {"cost", "34.5"}}),
                                     rowTask("c1", 2, {{"done", "no"}, {"cost", "1000"}})};
  const CollectionTable table = CollectionTable::derive(collectionTask({}), tasks, kTableNow);
  // The rollups are read by index below, so a wrong column order has to stop the test here.
  ASSERT_EQ(table.columns, QStringList({"cost", "done"}));
  EXPECT_EQ(table.rollups[0].rollup, Rollup::sum);
  EXPECT_EQ(Rollups::label(table.rollups[0].rollup).toUpper(), "TOTAL");
  EXPECT_EQ(table.rollups[0].value, "2,234.5");
  EXPECT_EQ(table.rollups[1].rollup, Rollup::done);
  EXPECT_EQ(table.rollups[1].value, "2 of 3");
}

}  // namespace
}  // namespace nolvex
