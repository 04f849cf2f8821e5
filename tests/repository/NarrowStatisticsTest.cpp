// The statistics read narrow columns and aggregate in SQL; each must equal the same figure
// computed the straightforward way, over every live task of the user read whole.

#include <gtest/gtest.h>

#include <functional>

#include "DayTasks.h"
#include "models/habits/Streaks.h"
#include "models/recap/RecapBuilder.h"
#include "models/stats/TaskInsights.h"
#include "models/task/HistoryEvent.h"
#include "state/repository/RepositoryReaders.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "support/ScopedTimeZone.h"

namespace nolvex::testing {
namespace {

// Local wall time in the zone of the fixture.
QDateTime wall(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, month, day), QTime(hour, minute));
}

// Berlin leaves summer time on 2025-10-26 at 03:00 (the hour from 02:00 comes twice) and enters
// it on 2025-03-30 at 02:00 (the hour from 02:00 never comes).
class NarrowStatistics : public DayTasksFixture {
 protected:
  NarrowStatistics() : zone_("Europe/Berlin") {}

  void SetUp() override {
    lane("shared", "Team", 1, QString("space-1"));
    const QString series = QStringLiteral("series-a");
    const QString sharedSeries = QStringLiteral("series-shared");
    const QString mixedSeries = QStringLiteral("series-mixed");
    // Worked across the autumn change, the repeated hour inside the segment.
    with(wall(10, 26, 1, 30), wall(10, 26, 4), "completed", {{wall(10, 26, 1, 30), wall(10, 26, 3)}});
    // Worked across the spring change.
    with(wall(3, 30, 1), wall(3, 30, 4), "completed", {{wall(3, 30, 1), wall(3, 30, 3, 30)}});
    // Ending exactly at the start of 2025-10-27, worked up to that instant.
    with(wall(10, 26, 23), wall(10, 27, 0), "completed", {{wall(10, 26, 23), wall(10, 27, 0)}});
    // Starting exactly at the start of 2025-10-27.
    with(wall(10, 27, 0), wall(10, 27, 1), "completed", {{wall(10, 27, 0), wall(10, 27, 0, 40)}});
    // Longer than any other: from the spring into the autumn, worked on its last day.
    with(wall(3, 1, 9), wall(10, 27, 9), "missed", {{wall(10, 27, 8), wall(10, 27, 9)}});
    // Deleted, in the tray, and on a shared lane: each worked today.
    TaskBlock gone = with(wall(10, 27, 9), wall(10, 27, 10), "completed",
                          {{wall(10, 27, 9), wall(10, 27, 10)}});
    gone.deleted = true;
    save(gone);
    TaskBlock tray = with(wall(10, 27, 11), wall(10, 27, 12), "completed",
                          {{wall(10, 27, 8), wall(10, 27, 8, 25)}});
    tray.unscheduled = true;
    save(tray);
    with(wall(10, 27, 13), wall(10, 27, 14), "completed", {{wall(10, 27, 13), wall(10, 27, 14)}},
         "shared");
    // Worked-time text the app did not write in its usual form: a UTC instant, a space
    // separator, a list that is not JSON, blank text and an element that is not a segment.
    TaskBlock odd = with(wall(10, 27, 6), wall(10, 27, 7), "completed");
    odd.completedSegmentsJson =
        R"([{"start":"2025-10-27T05:00:00.000Z","end":"2025-10-27T05:30:00.000Z"},)"
        R"({"end":"2025-10-27 07:10:00","start":"2025-10-27 07:00:00"},7])";
    save(odd);
    TaskBlock broken = with(wall(10, 27, 15), wall(10, 27, 16), "completed");
    broken.completedSegmentsJson = "[{\"start\":";
    save(broken);
    TaskBlock blank = with(wall(10, 27, 16), wall(10, 27, 17), "weird-state");
    blank.completedSegmentsJson = " \n";
    save(blank);
    with(wall(10, 20, 9), wall(10, 20, 10), "completed", {{wall(10, 20, 9), wall(10, 20, 9, 50)}},
         "default", "Focus session · 50 min");
    // A sealed task, its seal in force, and one whose seal takes hold only tomorrow.
    for (int delayDays : {0, 2}) {
      TaskBlock sealed = with(wall(10, 25, 9), wall(10, 25, 10), "completed",
                              {{wall(10, 25, 9), wall(10, 25, 10)}}, "default", "Sealed");
      sealed.sealCodeHash = QStringLiteral("hash");
      sealed.sealDelayMinutes = delayDays * 24 * 60;
      sealed.historyJson = encodeHistory(
          {HistoryEvent{wall(10, 25, 10), HistoryEventType::completed, QStringLiteral("done")}});
      save(sealed);
    }
    // A daily series over the change, one miss early on; a series only on the shared lane; a
    // series with one member shared; a streak group; ties in start between two of them.
    for (int day = 20; day <= 27; ++day) {
      TaskBlock member = with(wall(10, day, 7), wall(10, day, 7, 30),
                              day == 21 ? "missed" : "completed",
                              {{wall(10, day, 7), wall(10, day, 7, 30)}}, "default",
                              QStringLiteral("Run %1").arg(day));
      member.recurrenceId = series;
      if (day >= 25) member.streakGroupId = QStringLiteral("group-1");
      save(member);
      TaskBlock shared = with(wall(10, day, 7), wall(10, day, 8), "completed", {}, "shared",
                              QStringLiteral("Stand-up"));
      shared.recurrenceId = sharedSeries;
      save(shared);
      TaskBlock mixed = with(wall(10, day, 12), wall(10, day, 13), "completed", {},
                             day == 20 ? "shared" : "default", QStringLiteral("Read %1").arg(day));
      mixed.recurrenceId = mixedSeries;
      save(mixed);
    }
  }

  // The straightforward reading: every live task of the user, read whole.
  TaskBlocks own() { return repo().tasks().personalBlocks().value(); }
  // Every live task, read whole, by start.
  TaskBlocks live() { return db().getAllBlocks().value(); }

  // The figures kept over the whole history, each beside its plain reading.
  void expectKeptFiguresAsPlain(TaskRepository& planner) {
    const QDateTime now = planner.clock().now();
    HabitStore& habits = planner.habits();
    EXPECT_EQ(*habits.totalFocusedDuration(), TaskInsights::totalFocused(own()));
    EXPECT_EQ(*habits.consistencyRatio(), TaskInsights::consistencyRatio(own(), now));
    EXPECT_EQ(*habits.repeatCompletionCount(), TaskInsights::repeatCompletions(own()));
    EXPECT_EQ(*habits.focusedTodayDuration(), TaskInsights::focusedToday(own(), now));
    EXPECT_EQ(*habits.personalBest(), TaskInsights::personalBest(own(), now));
    const std::optional<TaskBlock> last = *habits.lastCompleted();
    const std::optional<TaskBlock> plainLast = TaskInsights::lastCompleted(live());
    ASSERT_EQ(last.has_value(), plainLast.has_value());
    if (last) {
      EXPECT_EQ(last->id, plainLast->id);
    }
    const auto counts = planner.tasks().dayCounts(TaskInsights::dayOf(now),
                                                  TaskInsights::dayOf(now).addDays(1));
    ASSERT_TRUE(counts.ok());
    int missed = 0;
    int waiting = 0;
    for (const TaskBlock& task : live()) {
      if (task.unscheduled) ++waiting;
      if (!task.unscheduled && task.state == QLatin1String("missed")) ++missed;
    }
    EXPECT_EQ(counts->missed, missed);
    EXPECT_EQ(counts->waiting, waiting);
  }

  // Each series, then each streak group, of the user's own tasks, read whole, with its streak.
  void forEachPlainFamily(bool grace, const std::function<void(const TaskBlocks&, int)>& visit) {
    QStringList series;
    QStringList groups;
    for (const TaskBlock& task : own()) {
      if (task.recurrenceId && !series.contains(*task.recurrenceId)) series << *task.recurrenceId;
      if (task.streakGroupId && !groups.contains(*task.streakGroupId)) {
        groups << *task.streakGroupId;
      }
    }
    const auto visitWithStreak = [&](const TaskBlocks& instances) {
      visit(instances, grace ? Streaks::withGrace(instances, clock().now())
                             : Streaks::fromInstances(instances, clock().now()));
    };
    for (const QString& id : series) visitWithStreak(db().getRecurrenceInstances(id).value());
    for (const QString& id : groups) visitWithStreak(db().getStreakGroupInstances(id).value());
  }

  // The best streak as the series and groups of the user's own tasks, each read whole.
  std::optional<HabitStore::BestStreak> plainBestStreak(bool grace) {
    std::optional<HabitStore::BestStreak> best;
    forEachPlainFamily(grace, [&](const TaskBlocks& instances, int streak) {
      if (streak < 1 || (best && streak <= best->streak)) return;
      best = HabitStore::BestStreak{streak, instances.front().title};
    });
    return best;
  }

  // The combined streak as the same families, each read whole.
  int plainCombinedStreak(bool grace) {
    int total = 0;
    forEachPlainFamily(grace, [&](const TaskBlocks&, int streak) { total += streak; });
    return total;
  }

  void expectSameRecap(const Recap& narrow, const Recap& plain) {
    EXPECT_EQ(narrow.from, plain.from);
    EXPECT_EQ(narrow.to, plain.to);
    EXPECT_EQ(narrow.inRange, plain.inRange);
    EXPECT_EQ(narrow.finished, plain.finished);
    EXPECT_EQ(narrow.allFinished, plain.allFinished);
    EXPECT_EQ(narrow.topRepeat, plain.topRepeat);
    EXPECT_EQ(narrow.focused, plain.focused);
    EXPECT_EQ(narrow.ratio, plain.ratio);
    EXPECT_EQ(narrow.days, plain.days);
    EXPECT_EQ(narrow.bestStreak, plain.bestStreak);
    EXPECT_EQ(narrow.highlights, plain.highlights);
    EXPECT_EQ(narrow.finishedTasks, plain.finishedTasks);
    EXPECT_EQ(narrow.cells, plain.cells);
  }

 private:
  ScopedTimeZone zone_;
};

TEST_F(NarrowStatistics, EveryFigureEqualsTheWholeRowReadingAroundClockChanges) {
  // Mornings and late evenings around both changes, and the day of the series' end.
  const QList<QDateTime> nows{wall(10, 27, 10), wall(10, 27, 0),      wall(10, 26, 2, 30),
                              wall(10, 26, 23, 59), wall(10, 28, 6), wall(3, 30, 12),
                              wall(3, 31, 0, 30), wall(12, 1, 9)};
  for (const QDateTime& now : nows) {
    SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
    clock().set(now);
    for (int days : {1, 2, 28, 280}) {
      EXPECT_EQ(*repo().habits().dailyActivity(days),
                TaskInsights::dailyActivity(own(), days, now));
    }
    EXPECT_EQ(*repo().habits().focusedTodayDuration(), TaskInsights::focusedToday(own(), now));
    EXPECT_EQ(*repo().habits().scheduledLoadOn(now), TaskInsights::scheduledLoadOn(own(), now));
    EXPECT_EQ(*repo().habits().personalBest(), TaskInsights::personalBest(own(), now));
    expectKeptFiguresAsPlain(repo());
    for (bool grace : {false, true}) {
      ASSERT_TRUE(repo().settings().setStreakGraceEnabled(grace));
      const auto best = *repo().habits().bestStreak();
      const auto plain = plainBestStreak(grace);
      ASSERT_EQ(best.has_value(), plain.has_value());
      if (best) {
        EXPECT_EQ(best->streak, plain->streak);
        EXPECT_EQ(best->title, plain->title);
      }
    }
    for (RecapPeriod period : {RecapPeriod::day, RecapPeriod::week, RecapPeriod::month}) {
      const int streak = plainBestStreak(true) ? plainBestStreak(true)->streak : 0;
      expectSameRecap(*repo().habits().buildRecap(period),
                      buildRecapOf(own(), period, std::nullopt, streak, now));
    }
  }
}

// The figures kept between reads follow each kind of write: a task finished (and that undone),
// worked, moved to a shared lane, put in the tray, trashed, a lane leaving its space and one
// joining one, and many at once; and a reader on its own connection sees the writes of the main
// one.
TEST_F(NarrowStatistics, KeptFiguresFollowEveryWrite) {
  clock().set(wall(10, 27, 10));
  RepositoryReaders readers(container().read(databaseProvider),
                            container().read(clockProvider));
  const auto twinAsPlain = [&] {
    auto lease = readers.borrow();
    ASSERT_TRUE(lease.has_value());
    ASSERT_TRUE(lease->read([&](TaskRepository& twin) { expectKeptFiguresAsPlain(twin); }));
  };
  expectKeptFiguresAsPlain(repo());
  twinAsPlain();

  const TaskBlock open = with(wall(10, 27, 8), wall(10, 27, 9), "upcoming", {}, "default",
                              "Open");
  const std::vector<std::function<void()>> writes{
      [&] { ASSERT_TRUE(repo().completion().complete(open.id)); },
      [&] { ASSERT_TRUE(undo().undo()); },
      [&] {
        TaskBlock worked = stored(open.id);
        worked.completedSegmentsJson =
            encodeCompletedSegments({{wall(10, 27, 8), wall(10, 27, 8, 45)}});
        worked.state = QStringLiteral("missed");
        save(worked);
      },
      [&] {
        TaskBlock moved = stored(open.id);
        moved.trackId = QStringLiteral("shared");
        save(moved);
      },
      [&] {
        TaskBlock tray = stored(open.id);
        tray.unscheduled = true;
        save(tray);
      },
      [&] { ASSERT_TRUE(repo().trash().deleteBlock(open.id)); },
      [&] {
        ASSERT_TRUE(db().execute(QStringLiteral(
            "UPDATE \"tracks\" SET \"cospace_id\" = NULL WHERE \"id\" = 'shared'")));
      },
      [&] {
        ASSERT_TRUE(db().execute(QStringLiteral(
            "UPDATE \"tracks\" SET \"cospace_id\" = 'space-2' WHERE \"id\" = 'default'")));
      },
      [&] {
        ASSERT_TRUE(db().execute(QStringLiteral(
            "UPDATE \"task_blocks\" SET \"state\" = 'completed', \"updated_at\" = \"updated_at\" + 60 "
            "WHERE \"state\" = 'missed'")));
      },
  };
  for (size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(i);
    writes[i]();
    testing::drainEvents();
    expectKeptFiguresAsPlain(repo());
    twinAsPlain();
  }
}

// The streak figures read from the streak index alone equal those over each series and group
// read whole, history after history: gaps between days, a run still going today, one broken
// yesterday, a task pending today or ahead, members sharing a start (the later written counts
// first, back from today), a long run that becomes the best, and a group across series.
TEST_F(NarrowStatistics, StreakFiguresEqualTheWholeHistoryReading) {
  struct Member {
    int day;  // of October 2025; today is the 27th
    int hour;
    const char* state;
  };
  struct History {
    const char* name;
    std::vector<Member> members;
    int streak;  // without graces, over the series read whole
  };
  const std::vector<History> histories{
      {"running today", {{24, 9, "completed"}, {25, 9, "completed"}, {26, 9, "completed"},
                         {27, 8, "completed"}}, 4},
      {"broken yesterday", {{23, 9, "completed"}, {24, 9, "completed"}, {25, 9, "completed"},
                            {26, 9, "missed"}, {27, 18, "upcoming"}}, 0},
      {"gaps", {{10, 9, "completed"}, {17, 9, "completed"}, {26, 9, "completed"}}, 3},
      {"miss written last at a shared start", {{25, 7, "completed"}, {25, 7, "missed"},
                                               {26, 7, "completed"}}, 1},
      {"miss written first at a shared start", {{25, 7, "missed"}, {25, 7, "completed"},
                                                {26, 7, "completed"}}, 2},
      {"pending today and ahead", {{26, 9, "completed"}, {27, 15, "upcoming"},
                                   {29, 9, "upcoming"}}, 1},
      {"cancelled before", {{24, 9, "cancelled"}, {25, 9, "completed"}, {26, 9, "active"}}, 0},
      {"long run", {{1, 6, "missed"},     {2, 6, "completed"},  {4, 6, "completed"},
                    {6, 6, "completed"},  {8, 6, "completed"},  {10, 6, "completed"},
                    {12, 6, "completed"}, {14, 6, "completed"}, {16, 6, "completed"},
                    {18, 6, "completed"}, {20, 6, "completed"}, {22, 6, "completed"}},
       11},
  };
  clock().set(wall(10, 27, 10));
  int made = 0;
  for (const History& history : histories) {
    SCOPED_TRACE(history.name);
    const QString series = QStringLiteral("history-%1").arg(++made);
    for (const Member& each : history.members) {
      TaskBlock member = with(wall(10, each.day, each.hour), wall(10, each.day, each.hour, 30),
                              each.state, {}, "default", QString::fromUtf8(history.name));
      member.recurrenceId = series;
      // The first three histories' members also make one group across their series.
      if (made <= 3) member.streakGroupId = QStringLiteral("across");
      save(member);
    }
    ASSERT_TRUE(repo().settings().setStreakGraceEnabled(false));
    EXPECT_EQ(*repo().habits().computeStreak(series), history.streak);
    for (bool grace : {false, true}) {
      ASSERT_TRUE(repo().settings().setStreakGraceEnabled(grace));
      EXPECT_EQ(*repo().habits().combinedTaskStreak(), plainCombinedStreak(grace));
      const auto best = *repo().habits().bestStreak();
      const auto plain = plainBestStreak(grace);
      ASSERT_EQ(best.has_value(), plain.has_value());
      if (best) {
        EXPECT_EQ(best->streak, plain->streak);
        EXPECT_EQ(best->title.toStdString(), plain->title.toStdString());
      }
    }
  }
  ASSERT_TRUE(repo().settings().setStreakGraceEnabled(false));
  EXPECT_EQ(repo().habits().bestStreak()->value().title.toStdString(), "long run");
}

TEST_F(NarrowStatistics, CombinedStreakSumsTheUsersSeriesAndGroups) {
  clock().set(wall(10, 27, 10));
  // The own series runs 6 (the miss on the 21st ends it), the group 3, the mixed series 8
  // (its shared first member counts with it); the shared-only series stays out.
  EXPECT_EQ(*repo().habits().combinedTaskStreak(), 6 + 8 + 3);
}

// The worked time read straight from the stored text equals the sum over the decoded segments,
// on ordinary days and on the days of both clock changes, for the form the app writes and any
// other. (Wall times inside the repeated or the skipped hour are left out: either reading of
// them is the C library's guess.)
TEST(WorkedTimeText, EqualsTheSumOverTheDecodedSegments) {
  ScopedTimeZone zone("Europe/Berlin");
  const auto plain = [](const QStringList& texts) {
    qint64 total = 0;
    for (const QString& text : texts) {
      for (const CompletedSegment& segment : decodeCompletedSegments(text)) {
        total += segment.start.msecsTo(segment.end);
      }
    }
    return std::chrono::microseconds(std::chrono::milliseconds(total));
  };
  QStringList texts{
      "", " \n", "[]", "[{\"start\":", "{}", "7", "[7,null]",
      // Another form of the same content, UTC instants, and the form with a day that is none.
      R"([{"end":"2025-10-26T04:00:00.000","start":"2025-10-26T01:00:00.000"}])",
      R"([{"start":"2025-10-26T00:30:00.000Z","end":"2025-10-26T01:30:00.000Z"}])",
      R"([{"start":"2025-02-30T10:00:00.000","end":"2025-03-01T10:00:00.000"}])",
      R"([{"start":"0000-01-01T10:00:00.000","end":"2025-03-01T10:00:00.000"}])",
      R"([{"start":"2025-03-01T24:00:00.000","end":"2025-03-01T10:00:00.000"}])",
      R"([{"start":"2025-03-01T10:00:00.000","end":"2025-03-01T11:00:00.000"}, 1])",
  };
  const QList<QDate> days{QDate(2025, 3, 29), QDate(2025, 3, 30), QDate(2025, 3, 31),
                          QDate(2025, 10, 25), QDate(2025, 10, 26), QDate(2025, 10, 27),
                          QDate(2025, 6, 10), QDate(1999, 12, 31)};
  const QList<QTime> times{QTime(0, 0), QTime(1, 59, 59, 999), QTime(3, 0), QTime(3, 30, 0, 7),
                           QTime(12, 0), QTime(23, 59, 59, 999)};
  for (const QDate& startDay : days) {
    for (const QTime& startTime : times) {
      QList<CompletedSegment> segments;
      for (const QTime& endTime : times) {
        segments.append({QDateTime(startDay, startTime), QDateTime(startDay, endTime)});
        segments.append({QDateTime(startDay, startTime), QDateTime(startDay.addDays(1), endTime)});
      }
      texts << encodeCompletedSegments(segments);
      texts << encodeCompletedSegments({segments.front()});
    }
  }
  for (const QString& text : texts) {
    SCOPED_TRACE(text.left(80).toStdString());
    EXPECT_EQ(workedTimeOf({text}), plain({text}));
  }
  EXPECT_EQ(workedTimeOf(texts), plain(texts));
}

}  // namespace
}  // namespace nolvex::testing
