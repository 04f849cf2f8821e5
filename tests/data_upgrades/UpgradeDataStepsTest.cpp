/*
 * Tests the upgrade steps that rewrite rows rather than tables: giving tasks a default page, and
 * spreading tasks that overlap on one lane. Some tests call a step directly on an open database
 * with a predictable id source; others write an old file with RawFile and let the first use of
 * db() run the upgrade. Rows start with a fixed old update time, so a changed one shows that a
 * step wrote to the task.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "data/DatabaseFixture.h"
#include "data/UpgradeDataSteps.h"
#include "data_upgrades/OldSchemaFile.h"

namespace nolvex::testing {
namespace {

// 2025-06-10 09:00 UTC, in stored seconds.
constexpr qint64 kNine = 1749546000;
// Differs from the fixture clock's time, which moved tasks are stamped with; placement() relies on
// that.
constexpr qint64 kOldUpdate = 1000;

// The six ids run on in the order they appear in the text: defaultPage(7) uses 7 to 12. Pages are
// compared as text, so the order of keys matters as well.
QString defaultPage(int firstId) {
  return QStringLiteral(
             R"([{"id":"%1","k":"pageTitle"},{"id":"%2","k":"frame","ch":[{"id":"%3","k":"pageNotes"},)"
             R"({"id":"%4","k":"pageChecklist"}]},{"id":"%5","k":"pageCanvas"},{"id":"%6","k":"pageBoard"}])")
      .arg(firstId)
      .arg(firstId + 1)
      .arg(firstId + 2)
      .arg(firstId + 3)
      .arg(firstId + 4)
      .arg(firstId + 5);
}

// A task row of an old file: the columns every version had, and the given extra ones.
QString oldTask(const QString& id, qint64 start, qint64 end, const QString& extraColumns = {},
                const QString& extraValues = {}) {
  // The two-string arg() fills %1 and %2 in one pass, and each later call fills the lowest marker
  // left. The extra values go in last, so no later call searches them for markers. Both extras
  // must begin with a comma and match in number.
  return QStringLiteral(
             R"(INSERT INTO "task_blocks" ("id", "color_value", "start", "end",
                "original_planned_seconds", "root_task_id", "created_at", "updated_at"%1)
                VALUES ('%2', 1, %3, %4, 0, '%2', 0, %5%6))")
      .arg(extraColumns, id)
      .arg(start)
      .arg(end)
      .arg(kOldUpdate)
      .arg(extraValues);
}

class DataStepTest : public DatabaseFixture {
 protected:
  // The task must exist, in the trash or not; one without a page gives an empty string.
  QString pageOf(const char* id) {
    return db().getBlock(QString::fromLatin1(id)).value()->pageBlocksJson.value_or(QString());
  }
};

TEST_F(DataStepTest, TasksWithoutAPageGetTheDefaultOneAndKeepTheirUpdateTime) {
  run(oldTask("trashed", kNine, kNine + 60, QStringLiteral(", \"deleted\""),
              QStringLiteral(", 1")));
  run(oldTask("live", kNine, kNine + 60));
  run(oldTask("own", kNine, kNine + 60, QStringLiteral(", \"page_blocks_json\""),
              QStringLiteral(R"(, '[{"id":"x","k":"pageNotes"}]')")));
  int next = 0;
  const auto filled = backfillDefaultPageBlocks(db(), [&] { return QString::number(++next); });
  ASSERT_TRUE(filled.ok()) << filled.error().toStdString();
  EXPECT_EQ(*filled, 2);
  // Two tasks with six ids each: the task that has a page of its own must not use up any.
  EXPECT_EQ(next, 12);
  // Compared as sets because the order in which the two tasks are filled is left open.
  EXPECT_EQ(QSet<QString>({pageOf("trashed"), pageOf("live")}),
            QSet<QString>({defaultPage(1), defaultPage(7)}));
  EXPECT_EQ(pageOf("own"), QStringLiteral(R"([{"id":"x","k":"pageNotes"}])"));
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"task_blocks\" WHERE \"updated_at\" = ?"),
                    {kOldUpdate}),
            3);
}

TEST_F(DataStepTest, UpgradingFromVersion36GivesEachTaskPageIdsOfItsOwn) {
  writeOldSchemaFile(databasePath(), 36);
  {
    RawFile file(databasePath());
    file.run(oldTask("a", kNine, kNine + 60));
    file.run(
        oldTask("b", kNine, kNine + 60, QStringLiteral(", \"deleted\""), QStringLiteral(", 1")));
  }
  QSet<QString> ids;
  for (const char* task : {"a", "b"}) {
    QString page = pageOf(task);
    // The raw string needs its own delimiter, since the pattern itself contains a parenthesis
    // followed by a quote.
    const QRegularExpression id(QStringLiteral(R"re("id":"([0-9a-f-]{36})")re"));
    int counted = 0;
    for (const auto& match : id.globalMatch(page)) {
      ids.insert(match.captured(1));
      // Numbering the ids by appearance makes the page comparable with defaultPage(1). The matches
      // run over their own copy of the text, so page may change meanwhile.
      page.replace(match.captured(1), QString::number(++counted));
    }
    EXPECT_EQ(page, defaultPage(1)) << task;
  }
  EXPECT_EQ(ids.size(), 12);
}

TEST_F(DataStepTest, WithoutLanesNothingIsSpread) {
  run(QStringLiteral("DELETE FROM \"tracks\""));
  // Both tasks share lane and hours and would have to be parted if there were a lane to start
  // from.
  run(oldTask("a", kNine, kNine + 3600, QStringLiteral(", \"track_id\""), QStringLiteral(", 'x'")));
  run(oldTask("b", kNine, kNine + 3600, QStringLiteral(", \"track_id\""), QStringLiteral(", 'x'")));
  const auto moved = spreadOverlappingBlocks(db(), [] { return QStringLiteral("new"); });
  ASSERT_TRUE(moved.ok()) << moved.error().toStdString();
  EXPECT_EQ(*moved, 0);
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 0);
  EXPECT_EQ(
      integer(QStringLiteral("SELECT count(*) FROM \"task_blocks\" WHERE \"track_id\" = 'x'")), 2);
}

// Lanes L1 (position 0) and L2 (position 1) of a file at the given version, with tasks that
// overlap on L1.
class SpreadTest : public DataStepTest, public ::testing::WithParamInterface<int> {
 protected:
  void writeCrowdedFile(int version) {
    writeOldSchemaFile(databasePath(), version);
    RawFile file(databasePath());
    // L2 is inserted before L1, so lanes taken in row order instead of by position would give
    // other results.
    file.run(QStringLiteral(R"(INSERT INTO "tracks" ("id", "name", "position", "created_at")
                               VALUES ('L2', 'Second', 1, 0), ('L1', 'First', 0, 0))"));
    const QString columns = QStringLiteral(R"(, "track_id", "deleted", "unscheduled")");
    auto add = [&](const char* id, int fromMinute, int toMinute, const char* lane,
                   const char* flags) {
      file.run(oldTask(QString::fromLatin1(id), kNine + 60 * fromMinute, kNine + 60 * toMinute,
                       columns, QStringLiteral(", '%1', %2").arg(lane, flags)));
    };
    // Minutes count from 09:00, and the last two flags are deleted and unscheduled. "touches"
    // starts at 60, just when "first" ends.
    add("first", 0, 60, "L1", "0, 0");
    add("overlaps", 30, 90, "L1", "0, 0");
    add("overlapsBoth", 45, 75, "L1", "0, 0");
    add("touches", 60, 120, "L1", "0, 0");
    add("trashed", 0, 60, "L1", "1, 0");
    add("laneGone", 180, 240, "gone", "0, 0");
    add("tray", 90, 120, "L1", "0, 1");
  }
  // Each task as "id→lane", and whether it was written.
  QString placement(const char* id) {
    const TaskBlock task = *db().getBlock(QString::fromLatin1(id)).value();
    const bool written = task.updatedAt.toSecsSinceEpoch() != kOldUpdate;
    return task.trackId + (written ? QStringLiteral(" (moved)") : QString());
  }
};

TEST_P(SpreadTest, OverlappingTasksMoveToTheNextFreeLane) {
  const int version = GetParam();
  writeCrowdedFile(version);
  const auto lanes = db().getAllTracks();
  ASSERT_TRUE(lanes.ok()) << lanes.error().toStdString();

  // From version 54 on the step no longer runs, so overlaps and even the unknown lane stay. The
  // third lane is one the test did not write.
  if (version >= 54) {
    ASSERT_EQ(lanes->size(), 3u);
    for (const char* id : {"overlaps", "overlapsBoth", "touches", "tray", "first"}) {
      EXPECT_EQ(placement(id), QStringLiteral("L1")) << id;
    }
    EXPECT_EQ(placement("laneGone"), QStringLiteral("gone"));
    return;
  }
  ASSERT_EQ(lanes->size(), 4u);
  const Track& added = lanes->back();
  EXPECT_EQ(added.name, QStringLiteral("Lane 3"));
  EXPECT_EQ(added.position, 2);
  EXPECT_EQ(added.createdAt, clock().now());
  EXPECT_EQ(added.updatedAt, clock().now());
  EXPECT_NE(added.id, QStringLiteral("default"));

  // "overlaps" (30 to 90) clashes with "first" and goes to L2; "overlapsBoth" (45 to 75) then
  // finds both lanes taken and gets the new one. Touching ends do not clash, so "touches" stays on
  // L1. "tray" (90 to 120) clashes with it there, but L2 is free from 90.
  EXPECT_EQ(placement("first"), QStringLiteral("L1"));
  EXPECT_EQ(placement("overlaps"), QStringLiteral("L2 (moved)"));
  EXPECT_EQ(placement("overlapsBoth"), added.id + QStringLiteral(" (moved)"));
  EXPECT_EQ(placement("touches"), QStringLiteral("L1"));
  EXPECT_EQ(placement("trashed"), QStringLiteral("L1"));
  EXPECT_EQ(placement("laneGone"), QStringLiteral("L1 (moved)"));
  EXPECT_EQ(placement("tray"), QStringLiteral("L2 (moved)"));
  EXPECT_EQ(db().getBlock(QStringLiteral("tray")).value()->updatedAt, clock().now());
}

// 53 is the last version whose files are spread and 54 the first left alone.
INSTANTIATE_TEST_SUITE_P(Versions, SpreadTest, ::testing::Values(53, 54));

}  // namespace
}  // namespace nolvex::testing
