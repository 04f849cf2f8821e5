/*
 * Checks the statistics computed over stored tasks, and the size of the voice folder. Tests store
 * rows with the fixture's with(), using day offsets from today, then query repo().habits(). A test
 * that needs a history, flag or other state edits the returned copy and must save() it before the
 * query can see it. The last test reads real files instead of rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include "DayTasks.h"

#include "models/task/TaskBlockX.h"
#include "platform/PlatformCells.h"
#include "state/repository/HabitStore.h"
#include "state/repository/VoiceStorageUsage.h"

namespace nolvex::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class Statistics : public DayTasksFixture {};

// Daily activity credits the full hour from 23:30 to 00:30 to yesterday, where the segment starts.
// Today's focused time clips it at midnight and keeps 30 minutes.
TEST_F(Statistics, SegmentAcrossMidnightCountsByItsStartDayAndByOverlapToday) {
  with(dayAt(-1, 23), dayAt(0, 1), "completed", {{dayAt(-1, 23, 30), dayAt(0, 0, 30)}});
  auto activity = repo().habits().dailyActivity(2);
  ASSERT_TRUE(activity);
  ASSERT_EQ(activity->size(), 2u);
  EXPECT_EQ((*activity)[0].day, dayAt(-1, 0));
  EXPECT_EQ((*activity)[0].completed, 1);
  EXPECT_EQ((*activity)[0].focused, hours(1));
  EXPECT_EQ((*activity)[1].focused, hours(0));
  EXPECT_EQ(*repo().habits().focusedTodayDuration(), minutes(30));
  EXPECT_EQ(*repo().habits().totalFocusedDuration(), hours(1));
  // A day-long window ends today: the task of yesterday is outside it.
  auto today = repo().habits().dailyActivity(1);
  ASSERT_EQ(today->size(), 1u);
  EXPECT_EQ(today->front().day, dayAt(0, 0));
  EXPECT_EQ(today->front().completed, 0);
}

TEST_F(Statistics, OnlyTheUsersOwnScheduledTasksCount) {
  lane("shared", "Team", 1, QString("space-1"));
  with(dayAt(0, 9), dayAt(0, 10), "completed", {{dayAt(0, 9), dayAt(0, 10)}}, "shared");
  TaskBlock tray = with(dayAt(0, 11), dayAt(0, 12), "completed", {{dayAt(0, 9), dayAt(0, 9, 20)}});
  tray.unscheduled = true;
  save(tray);
  const auto activity = repo().habits().dailyActivity();
  // Without an argument the window is 28 days, with today last.
  ASSERT_EQ(activity->size(), 28u);
  EXPECT_EQ(activity->back().completed, 0);
  EXPECT_EQ(activity->back().focused, hours(0));
  // The worked time of a tray task still lies inside today.
  EXPECT_EQ(*repo().habits().focusedTodayDuration(), minutes(20));
}

TEST_F(Statistics, TrackBreakdownListsTodaysLanesInOrder) {
  lane("old", "Archived", 2, std::nullopt, true);
  lane("empty", "Empty", 1);
  with(dayAt(0, 9), dayAt(0, 10), "completed", {}, "old");
  with(dayAt(0, 11), dayAt(0, 12), "upcoming", {}, "old");
  with(dayAt(0, 13), dayAt(0, 14), "upcoming");
  with(dayAt(1, 9), dayAt(1, 10), "upcoming", {}, "empty");
  const auto breakdown = *repo().habits().trackBreakdown();
  ASSERT_EQ(breakdown.size(), 2u);
  // An entry holds the completed count, the lane name and the total for today: 0 of 1 here, 1 of 2
  // for the archived lane. A lane whose one task is tomorrow gives no entry.
  EXPECT_EQ(breakdown[0], (LaneBreakdown{0, "Lane 1", 1}));
  EXPECT_EQ(breakdown[1], (LaneBreakdown{1, "Archived", 2}));
}

TEST_F(Statistics, LastCompletedAndOnThisDay) {
  TaskBlock early = with(dayAt(-1, 9), dayAt(-1, 10), "completed");
  early.historyJson = encodeHistory({{dayAt(-1, 10), HistoryEventType::completed, "10:00"}});
  save(early);
  TaskBlock noEvent = with(dayAt(-3, 9), dayAt(-3, 10), "completed");
  noEvent.updatedAt = dayAt(-1, 11);
  save(noEvent);
  // With no completed event in its history, a task is dated by updatedAt: yesterday 11:00 beats
  // the other task's 10:00 event.
  EXPECT_EQ(repo().habits().lastCompleted()->value().id, noEvent.id);

  const TaskBlock lastYear = with(QDateTime(QDate(2024, 6, 10), QTime(8, 0)),
                                  QDateTime(QDate(2024, 6, 10), QTime(9, 0)), "completed");
  const TaskBlock twoWeeks = with(dayAt(-14, 9), dayAt(-14, 10), "completed");
  with(dayAt(-8, 9), dayAt(-8, 10), "completed");
  with(dayAt(-7, 9), dayAt(-7, 10), "missed");
  with(dayAt(0, 8), dayAt(0, 9), "completed");
  // Fourteen days back and the same date in 2024 match, nearest first. Eight days back does not,
  // nor does the missed task of a week ago.
  const auto found = *repo().habits().onThisDay();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].id, twoWeeks.id);
  EXPECT_EQ(found[1].id, lastYear.id);
}

TEST_F(Statistics, PersonalBestTakesTheEarlierOfEqualDays) {
  EXPECT_FALSE(repo().habits().personalBest().value());
  with(dayAt(-5, 9), dayAt(-5, 11), "completed", {{dayAt(-5, 9), dayAt(-5, 11)}});
  with(dayAt(-2, 9), dayAt(-2, 11), "completed", {{dayAt(-2, 9), dayAt(-2, 11)}});
  const auto best = repo().habits().personalBest()->value();
  EXPECT_EQ(best.day, dayAt(-5, 0));
  EXPECT_EQ(best.focused, hours(2));
}

TEST_F(Statistics, ChronicallyPushedOpenTasksOnly) {
  TaskBlock pushed = with(dayAt(0, 9), dayAt(0, 10), "upcoming");
  QList<HistoryEvent> moves;
  for (int i = 0; i < 4; ++i) moves.append({dayAt(0, 8), HistoryEventType::moved, ""});
  pushed.historyJson = encodeHistory(moves);
  save(pushed);
  TaskBlock more = with(dayAt(0, 11), dayAt(0, 12), "missed");
  moves.append({dayAt(0, 8), HistoryEventType::moved, ""});
  more.historyJson = encodeHistory(moves);
  save(more);
  EXPECT_EQ(HabitStore::rescheduleCount(more), 5);
  auto found = *repo().habits().chronicallyPushed();
  // The default limit lets both 4 and 5 moves through, most moved first. A missed task still
  // counts as open.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].id, more.id);
  EXPECT_TRUE(repo().habits().chronicallyPushed(6)->empty());
  more.state = "completed";
  save(more);
  pushed.state = "cancelled";
  save(pushed);
  EXPECT_TRUE(repo().habits().chronicallyPushed()->empty());
}

TEST_F(Statistics, ScheduledLoadCountsTheOverlapWithTheDay) {
  with(dayAt(-1, 23), dayAt(0, 1), "completed");
  with(dayAt(0, 9), dayAt(0, 11), "cancelled");
  with(dayAt(0, 14), dayAt(0, 15), "missed");
  // The task across midnight adds the one hour inside the day, the missed one adds another, and
  // the cancelled two hours are skipped.
  EXPECT_EQ(*repo().habits().scheduledLoadOn(dayAt(0, 17)), hours(2));
}

TEST_F(Statistics, ConsistencyLeavesFocusSessionsOut) {
  EXPECT_FALSE(repo().habits().consistencyRatio().value());
  with(dayAt(-40, 9), dayAt(-40, 10), "missed");
  with(dayAt(-3, 9), dayAt(-3, 10), "completed");
  with(dayAt(-2, 9), dayAt(-2, 10), "partial");
  TaskBlock session = with(dayAt(-1, 9), dayAt(-1, 10), "missed");
  session.title = "Focus session";
  save(session);
  // The ratio is 1 of 1: the task 40 days back is outside the window, the partial one is in
  // neither part of the ratio, and the session is skipped by its title.
  EXPECT_EQ(repo().habits().consistencyRatio().value(), 1.0);
  with(dayAt(3, 9), dayAt(3, 10), "missed");
  // A missed task three days ahead still enters, giving 1 of 2. Had the partial one counted as
  // done, this would be 2 of 3.
  EXPECT_EQ(repo().habits().consistencyRatio().value(), 0.5);
}

TEST_F(Statistics, VoiceStorageCountsTopLevelFilesOnly) {
  const AppFolders& folders = *container().read(appFoldersProvider);
  EXPECT_EQ(*voiceStorageUsage(folders), (VoiceStorage{0, 0}));
  const QDir voice(QDir(supportFolder()).filePath("voice"));
  ASSERT_TRUE(voice.mkpath("nested"));
  // A failed ASSERT leaves just this lambda, not the test. The file closes on return, so its bytes
  // are written before the usage is read.
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write(voice.filePath("a.m4a"), "abc");
  write(voice.filePath("b.m4a"), "abcde");
  write(voice.filePath("nested/c.m4a"), "abcdefg");
  // The link's target does not exist, so it adds neither bytes nor a count: 3 + 5 = 8 bytes in 2
  // files.
  ASSERT_TRUE(QFile::link(voice.filePath("gone.m4a"), voice.filePath("broken.m4a")));
  EXPECT_EQ(*voiceStorageUsage(folders), (VoiceStorage{8, 2}));
}

}  // namespace
}  // namespace nolvex::testing
