/*
 * Stores one mixed set of tasks, then compares the maintenance reads with the same rules applied
 * in plain C++ to the rows of getAllBlocks. Both sides become lists of ids, so a missing row, an
 * extra row or a different order fails the comparison. The walk of due tasks is read in slices and
 * joined again first. A second test checks the tally of open tasks against hand-counted rows
 * around a 23-hour day.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "data_queries/QueryFixture.h"

namespace nolvex::testing {
namespace {

// The maintenance pass's reads, each compared with the straightforward reading (every live row,
// filtered here by the rule the pass applies).
class MaintenanceReadsTest : public QueryFixture {
 protected:
  TaskBlocksCompanion shaped(const QString& id, const QDateTime& start, const QDateTime& end,
                             const char* state) {
    auto row = task(id, start, end);
    row.state = QString::fromLatin1(state);
    return row;
  }

  void storeFixture() {
    const char* states[] = {"upcoming", "active", "completed", "missed", "partial", "cancelled",
                            "unknown-state"};
    // Runs on across the states, so upcoming takes cases 0 to 2, active 3 to 5 and completed 0 to
    // 2 again. That gives completed-6 an attachment, completed-10 a voice note and completed-14
    // notes, while missed-10 is deleted. Adding a state or an hour shifts these pairs.
    int n = 0;
    for (const char* state : states) {
      for (const int hour : {6, 10, 14}) {
        const QString id = QStringLiteral("%1-%2").arg(QString::fromLatin1(state)).arg(hour);
        auto row = shaped(id, today(hour), today(hour + 1), state);
        switch (n++ % 6) {
          case 0:
            row.attachmentsJson = QStringLiteral("[{\"path\":\"a\"}]");
            break;
          case 1:
            row.voiceNotePath = QStringLiteral("v.m4a");
            break;
          case 2:
            row.description = QStringLiteral("notes");
            break;
          case 3:
            row.unscheduled = true;
            break;
          case 4:
            row.deleted = true;
            break;
          default:
            row.neverExpires = true;
            break;
        }
        store(row);
      }
    }
    // Ends before it starts, still open.
    store(shaped(QStringLiteral("backwards"), today(20), today(9), "upcoming"));
    // Finished, ended and with notes, so trimmedAt alone keeps this row out of the trim
    // candidates.
    auto trimmed = shaped(QStringLiteral("trimmed"), today(3), today(4), "completed");
    trimmed.description = QStringLiteral("kept");
    trimmed.trimmedAt = today(5);
    store(trimmed);
    // Only white space to trim: read, then left out by the pass's own check.
    auto blank = shaped(QStringLiteral("blank"), today(3), today(4), "missed");
    blank.description = QStringLiteral("  ");
    store(blank);
  }

  // Keeps the order of getAllBlocks, so the reads under test must return their rows in that order
  // too.
  QStringList naive(const std::function<bool(const TaskBlock&)>& keep) {
    QStringList ids;
    const TaskBlocks all = db().getAllBlocks().value();
    for (const TaskBlock& row : all) {
      if (keep(row)) ids << row.id;
    }
    return ids;
  }
  // Every slice of the open tasks' walk from the first, `most` at a time, joined.
  Result<TaskBlocks> dueInSlices(const QDateTime& at, int most) {
    TaskBlocks joined;
    std::optional<StartCursor> after;
    // An absent cursor asks for the first slice, later calls pass on the cursor of the slice
    // before, and a slice without one ends the walk.
    for (;;) {
      auto slice = db().getTasksDueForStateChange(at, after, most);
      if (!slice) return Result<TaskBlocks>::failure(slice.error());
      if (qsizetype(slice->tasks.size()) > most) {
        return Result<TaskBlocks>::failure(QStringLiteral("a slice longer than asked"));
      }
      joined.insert(joined.end(), slice->tasks.begin(), slice->tasks.end());
      if (!slice->next) return Result<TaskBlocks>::success(std::move(joined));
      after = slice->next;
    }
  }
  // Partial is not in this list, so partial-6 is no trim candidate although it has an attachment.
  static bool finished(const TaskBlock& row) {
    return row.state == QLatin1String("completed") || row.state == QLatin1String("missed") ||
           row.state == QLatin1String("cancelled");
  }
};

TEST_F(MaintenanceReadsTest, EachStepReadsAtLeastTheRowsItActsOnAndNoneItSkipsByState) {
  storeFixture();
  for (const int hour : {0, 6, 10, 11, 15, 23}) {
    const QDateTime at = today(hour, 30);
    const qint64 atSecs = at.toSecsSinceEpoch();
    const QStringList open = naive([&](const TaskBlock& row) {
      // Open is defined by exclusion, so a task in unknown-state counts. An end before the start
      // makes a task due at any hour: backwards starts at 20:00 but is expected at 00:30 already.
      const bool open = row.state != QLatin1String("completed") &&
                        row.state != QLatin1String("missed") &&
                        row.state != QLatin1String("partial") &&
                        row.state != QLatin1String("cancelled");
      return open && !row.unscheduled &&
             (row.start.toSecsSinceEpoch() <= atSecs || row.end < row.start);
    });
    // Slices of one and two cut through tasks of the same start; each task comes once, in order.
    for (const int most : {1, 2, 1000}) {
      const auto due = dueInSlices(at, most);
      ASSERT_TRUE(due.ok()) << due.error().toStdString();
      EXPECT_EQ(idsOf(*due), open) << hour << " by " << most;
    }

    const auto trim = db().getTrimCandidates(at);
    ASSERT_TRUE(trim.ok());
    EXPECT_EQ(idsOf(*trim), naive([&](const TaskBlock& row) {
                const bool content = !row.description.isEmpty() ||
                                     row.checklistJson != QLatin1String("[]") ||
                                     row.canvasStrokesJson || row.additionalPagesJson ||
                                     row.attachmentsJson != QLatin1String("[]") ||
                                     row.voiceNotePath;
                return !row.neverExpires && !row.trimmedAt && finished(row) && row.end <= at &&
                       content;
              }))
        << hour;

    // Both ends count and state plays no part. Around 06:30 the window runs from 05:30 to 07:30
    // and takes in completed-6; around 11:30 it runs from 10:30 to 12:30 and holds no start.
    const auto near = db().getScheduledStartingWithin(at.addSecs(-3600), at.addSecs(3600));
    ASSERT_TRUE(near.ok());
    EXPECT_EQ(idsOf(*near), naive([&](const TaskBlock& row) {
                return !row.unscheduled && row.start >= at.addSecs(-3600) &&
                       row.start <= at.addSecs(3600);
              }))
        << hour;
  }
  const auto files = db().getCompletedTasksWithFiles();
  ASSERT_TRUE(files.ok());
  EXPECT_EQ(idsOf(*files), naive([](const TaskBlock& row) {
              return row.state == QLatin1String("completed") &&
                     (row.attachmentsJson != QLatin1String("[]") || row.voiceNotePath);
            }));
  // Two empty lists would pass the comparison above; completed-6 and completed-10 must be there.
  EXPECT_FALSE(files->empty());
}

TEST_F(MaintenanceReadsTest, TallyCountsWhatTheRowsCountAcrossADaylightSavingDay) {
  const QTimeZone berlin("Europe/Berlin");
  // Berlin clocks skip from 02:00 to 03:00 on this day. Adding 24 hours to dayStart would reach
  // 01:00 on 31 March, past the start of next-day.
  const QDateTime dayStart(QDate(2025, 3, 30), QTime(0, 0), berlin);
  const QDateTime dayEnd(QDate(2025, 3, 31), QTime(0, 0), berlin);
  store(shaped(QStringLiteral("last-minute"), dayEnd.addSecs(-60), dayEnd, "upcoming"));
  store(shaped(QStringLiteral("next-day"), dayEnd, dayEnd.addSecs(60), "upcoming"));
  store(shaped(QStringLiteral("done"), dayStart, dayStart.addSecs(60), "completed"));
  auto tray = shaped(QStringLiteral("tray"), dayStart, dayStart.addSecs(60), "active");
  tray.unscheduled = true;
  store(tray);
  auto trashed = shaped(QStringLiteral("trashed"), dayStart, dayStart.addSecs(60), "upcoming");
  trashed.deleted = true;
  store(trashed);

  const auto tally = db().tallyOpenTasks(dayStart, dayEnd);
  ASSERT_TRUE(tally.ok()) << tally.error().toStdString();
  // These are last-minute and next-day, as the count is not bound to the day; done is finished,
  // tray unscheduled and trashed deleted.
  EXPECT_EQ(tally->open, 2);
  EXPECT_TRUE(tally->openInDay);
  // Set by the tray row, which is active but left out of the open count.
  EXPECT_TRUE(tally->anyActive);

  const auto nextDay = db().tallyOpenTasks(dayEnd.addDays(1), dayEnd.addDays(2));
  EXPECT_FALSE(nextDay->openInDay);
  // Empties the table first, so the values below come from a tally over no rows.
  const auto empty = [&] {
    run(QStringLiteral("DELETE FROM \"task_blocks\""));
    return db().tallyOpenTasks(dayStart, dayEnd).value();
  }();
  EXPECT_EQ(empty.open, 0);
  EXPECT_FALSE(empty.openInDay);
  EXPECT_FALSE(empty.anyActive);
}

}  // namespace
}  // namespace nolvex::testing
