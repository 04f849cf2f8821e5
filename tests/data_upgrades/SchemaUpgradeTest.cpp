#include <gtest/gtest.h>

#include <QFile>

#include "data/DatabaseFileCheck.h"
#include "data/DatabaseFixture.h"
#include "data_upgrades/OldSchemaFile.h"

namespace nolvex::testing {
namespace {

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A task with only the columns every version had, from 09:00 to 10:00 UTC on the fixture's day.
const QString kFirstTask = QStringLiteral(
    R"(INSERT INTO "task_blocks" ("id", "color_value", "start", "end", "original_planned_seconds",
       "root_task_id", "created_at", "updated_at")
       VALUES ('t', 1, 1749546000, 1749549600, 3600, 't', 1749540000, 1749540000))");

class SchemaUpgradeTest : public DatabaseFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SchemaUpgradeTest, AnOlderFileOpensWithEveryCurrentColumn) {
  const int version = GetParam();
  writeOldSchemaFile(databasePath(), version);
  RawFile(databasePath()).run(kFirstTask);

  const auto tasks = db().getAllBlocks();
  ASSERT_TRUE(tasks.ok()) << tasks.error().toStdString();
  ASSERT_EQ(tasks->size(), 1u);
  const TaskBlock& task = tasks->front();
  EXPECT_EQ(task.trackId, QStringLiteral("default"));
  EXPECT_EQ(task.commentsJson, QStringLiteral("[]"));
  // Only files from before default pages existed are given one.
  EXPECT_EQ(task.pageBlocksJson.has_value(), version < 37);
  EXPECT_EQ(task.updatedAt.toSecsSinceEpoch(), 1749540000);
  // A file from a newer version is only read: it does not even get the default lane.
  const auto lanes = db().getAllTracks();
  ASSERT_TRUE(lanes.ok());
  ASSERT_EQ(lanes->size(), version > 74 ? 0u : 1u);
  if (version <= 74) {
    EXPECT_EQ(lanes->front().id, QStringLiteral("default"));
  }
  db().close();

  RawFile file(databasePath());
  EXPECT_EQ(file.integer(QStringLiteral("PRAGMA user_version")), version > 74 ? version : 74);
  // Known by its tables, an upgraded file is marked as the planner's; a newer one is only read.
  EXPECT_EQ(file.integer(QStringLiteral("PRAGMA application_id")),
            version > 74 ? 0 : kPlannerApplicationId);
  EXPECT_EQ(file.tableDefinitions(), currentTableDefinitions());
}

INSTANTIATE_TEST_SUITE_P(Versions, SchemaUpgradeTest,
                         ::testing::Values(1, 2, 17, 33, 36, 53, 54, 61, 62, 64, 73, 74, 75));

using FailedUpgradeTest = DatabaseFixture;

TEST_F(FailedUpgradeTest, AFailingStepLeavesTheFileAsItWas) {
  writeOldSchemaFile(databasePath(), 35);
  {
    RawFile file(databasePath());
    file.run(kFirstTask);
    file.run(
        QStringLiteral("CREATE TRIGGER \"stop\" BEFORE UPDATE ON \"task_blocks\" "
                       "BEGIN SELECT RAISE(ABORT, 'updates refused'); END"));
  }
  const QByteArray before = fileBytes(databasePath());
  const auto first = db().execute(QStringLiteral("SELECT 1"));
  ASSERT_FALSE(first.ok());
  EXPECT_TRUE(first.error().contains(QStringLiteral("updates refused")))
      << first.error().toStdString();
  EXPECT_TRUE(first.error().contains(QStringLiteral("version 35")));
  const auto later = db().getAllTracks();
  ASSERT_FALSE(later.ok());
  EXPECT_EQ(later.error(), first.error());
  db().close();
  // Not even switched to a write-ahead log: every byte is as it was.
  EXPECT_EQ(fileBytes(databasePath()), before);

  RawFile file(databasePath());
  EXPECT_EQ(file.integer(QStringLiteral("PRAGMA user_version")), 35);
  // Entry 36 had added this before entry 37 failed.
  EXPECT_EQ(
      file.integer(QStringLiteral(
          "SELECT count(*) FROM pragma_table_info('app_stats') WHERE name = 'theme_pack_id'")),
      0);
  EXPECT_EQ(file.integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 0);
  EXPECT_EQ(file.text(QStringLiteral("SELECT \"page_blocks_json\" FROM \"task_blocks\"")),
            QString());
}

}  // namespace
}  // namespace nolvex::testing
