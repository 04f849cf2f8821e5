/*
 * Tests the reads that find tasks in a time window, mainly by comparing them with a plain filter
 * over the live rows. storeEdgeCases sets up the rows, windows() supplies the ranges and naive()
 * the expected ids, so a sweep needs just the condition its read should apply. The rows lie around
 * the night when Berlin puts its clocks forward, where elapsed and wall-clock time differ. Further
 * tests follow the longest task length, the window watches, the reduced read for drawing and the
 * zone of the date-times handed back.
 */
#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "data_queries/QueryFixture.h"
#include "support/ScopedTimeZone.h"

namespace nolvex::testing {
namespace {

// The time-window reads, each compared with the straightforward reading (every live row,
// filtered here) over windows swept across a small fixture of edge cases.
class WindowReadsTest : public QueryFixture {
 protected:
  // A time in March 2025 with its zone named outright, so the instants are the same whatever zone
  // the machine runs in.
  static QDateTime berlin(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
  }

  // Around the change to summer time in Berlin (30 March 2025, 02:00 → 03:00).
  void storeEdgeCases() {
    // Ends exactly where a one-day window from 30 March 00:00 begins.
    store(task(QStringLiteral("ends-at-start"), berlin(29, 23), berlin(30, 0)));
    // Longer than any other task: it reaches into every window of the fixture.
    store(task(QStringLiteral("long"), berlin(20, 9), berlin(31, 9)));
    // Across the change of clocks, and within the short day.
    store(task(QStringLiteral("across-change"), berlin(30, 1, 30), berlin(30, 3, 30)));
    store(task(QStringLiteral("after-change"), berlin(30, 10), berlin(30, 11)));
    store(task(QStringLiteral("next-day"), berlin(31, 8), berlin(31, 9)));
    store(task(QStringLiteral("before"), berlin(28, 8), berlin(28, 9)));
    // A task whose end lies before its start.
    store(task(QStringLiteral("backwards"), berlin(30, 12), berlin(30, 11)));
    auto trashed = task(QStringLiteral("trashed"), berlin(30, 9), berlin(30, 10));
    trashed.deleted = true;
    store(trashed);
    auto tray = task(QStringLiteral("tray"), berlin(30, 9), berlin(30, 10));
    tray.unscheduled = true;
    store(tray);
    // At 29 days this is far longer than long with its 263 hours, so a longest length that counted
    // the trash would show at once.
    auto trashedLong = task(QStringLiteral("trashed-long"), berlin(1, 0), berlin(30, 0));
    trashedLong.deleted = true;
    store(trashedLong);
  }

  // The live scheduled tasks that the predicate keeps, by start as stored.
  QStringList naive(const std::function<bool(qint64 start, qint64 end)>& keep) {
    QStringList ids;
    // The ids keep the order of getAllBlocks, so comparing lists checks order as well as
    // membership. Live includes the tray, hence the separate test of unscheduled.
    const TaskBlocks all = db().getAllBlocks().value();
    for (const TaskBlock& row : all) {
      if (!row.unscheduled && keep(row.start.toSecsSinceEpoch(), row.end.toSecsSinceEpoch())) {
        ids << row.id;
      }
    }
    return ids;
  }

  // Windows of several lengths starting every hour over five days around the change.
  static std::vector<std::pair<QDateTime, QDateTime>> windows() {
    std::vector<std::pair<QDateTime, QDateTime>> found;
    for (int hour = 0; hour < 5 * 24; ++hour) {
      // Steps are elapsed hours, not hours on the clock: 48 gives 30 March 00:00 and 50 gives
      // 03:00, as 02:00 is skipped that night. Four lengths for each of 120 starts and the extra
      // day make 481 windows.
      const QDateTime from = berlin(28, 0).addSecs(hour * 3600LL);
      for (const qint64 length : {0LL, 1800LL, 3600LL, 86400LL}) {
        found.emplace_back(from, from.addSecs(length));
      }
    }
    // The local day of the change, 23 hours long.
    found.emplace_back(berlin(30, 0), berlin(31, 0));
    return found;
  }
};

TEST_F(WindowReadsTest, MeetingReadGivesWhatFilteringEveryRowGives) {
  storeEdgeCases();
  const TaskBlocks all = db().getAllBlocks().value();
  for (const auto& [from, to] : windows()) {
    const qint64 f = from.toSecsSinceEpoch();
    const qint64 t = to.toSecsSinceEpoch();
    const auto read = db().getBlocksMeeting(f, t);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    // Both ends are closed: a task ending at 00:00 on the 30th belongs to a window starting then,
    // even one of no length. backwards, from 12:00 to 11:00, is met only by a window that covers
    // both hours.
    EXPECT_EQ(idsOf(*read), naive([&](qint64 s, qint64 e) { return s <= t && e >= f; }))
        << from.toString(Qt::ISODate).toStdString() << " – " << to.toString(Qt::ISODate).toStdString();
    // Whole rows, field for field, as the reading of every row gives them.
    TaskBlocks expected;
    for (const TaskBlock& row : all) {
      // The ids were checked just above, so they may pick the expected rows; order and fields then
      // come from the read of all live rows.
      if (idsOf(*read).contains(row.id)) expected.push_back(row);
    }
    EXPECT_EQ(*read, expected) << from.toString(Qt::ISODate).toStdString();
  }
  // Two cases named outright, since the sweep would also pass if read and filter shared a mistake:
  // one task touches the start of the day, the other began ten days before.
  const auto day = db().getBlocksMeeting(berlin(30, 0).toSecsSinceEpoch(),
                                         berlin(31, 0).toSecsSinceEpoch());
  EXPECT_TRUE(idsOf(*day).contains(QStringLiteral("ends-at-start")));
  EXPECT_TRUE(idsOf(*day).contains(QStringLiteral("long")));
}

TEST_F(WindowReadsTest, PlacementReadsGiveWhatFilteringEveryRowGives) {
  storeEdgeCases();
  for (const auto& [from, to] : windows()) {
    const qint64 f = from.toSecsSinceEpoch();
    const qint64 t = to.toSecsSinceEpoch();
    // Here a task that merely touches the window is left out, unlike in the meeting read:
    // ends-at-start doesn't block a window from 00:00 on the 30th.
    const auto spans = db().getScheduledSpansOverlapping(from, to);
    ASSERT_TRUE(spans.ok());
    QStringList overlapping;
    for (const LaneSpan& span : *spans) overlapping << span.id;
    // Strict overlap: a task starting where the window ends does not stand in its way.
    EXPECT_EQ(overlapping, naive([&](qint64 s, qint64 e) { return s < t && e > f; }))
        << from.toString(Qt::ISODate).toStdString() << " – " << to.toString(Qt::ISODate).toStdString();

    QStringList walked;
    // The walk has no upper end, so tasks starting long after the window come too. Returning true
    // asks for the next span.
    ASSERT_TRUE(db().walkScheduledSpansEndingAfter(from, [&](const LaneSpan& span) {
                      walked << span.id;
                      return true;
                    }).ok());
    EXPECT_EQ(walked, naive([&](qint64, qint64 e) { return e > f; }))
        << from.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(WindowReadsTest, LongestLengthFollowsEveryWriteRollbackAndDelete) {
  EXPECT_EQ(db().longestScheduledSeconds().value(), 0);
  storeEdgeCases();
  // Eleven days by the calendar but an hour short in elapsed time: 263 hours, or 946800 seconds.
  const qint64 longest = berlin(20, 9).secsTo(berlin(31, 9));
  EXPECT_EQ(db().longestScheduledSeconds().value(), longest);

  // A longer task written and rolled back leaves no trace.
  const Status rolledBack = db().transaction([&] {
    // The read inside the transaction already sees the uncommitted task. Returning a failure makes
    // the transaction roll back, and the length has to go back with it.
    store(task(QStringLiteral("longer"), berlin(1, 0), berlin(31, 0)));
    EXPECT_GT(db().longestScheduledSeconds().value(), longest);
    return Status::failure(QStringLiteral("undone"));
  });
  EXPECT_FALSE(rolledBack.ok());
  EXPECT_EQ(db().longestScheduledSeconds().value(), longest);

  // Trashing, moving to the tray and deleting for good each hand the title on.
  auto trashed = task(QStringLiteral("long"), berlin(20, 9), berlin(31, 9));
  trashed.deleted = true;
  store(trashed);
  // The tasks left last one hour at most; backwards has a negative length and can't raise the
  // answer.
  EXPECT_EQ(db().longestScheduledSeconds().value(), 3600);
  trashed.deleted = false;
  store(trashed);
  EXPECT_EQ(db().longestScheduledSeconds().value(), longest);
  ASSERT_EQ(db().hardDeleteBlock(QStringLiteral("long")).value(), 1);
  // across-change: 01:30 to 03:30 on the short night is one hour.
  EXPECT_EQ(db().longestScheduledSeconds().value(), 3600);
  // Of the live tasks only long reached into this hour, so the window is empty once it is gone.
  EXPECT_EQ(idsOf(*db().getBlocksMeeting(berlin(29, 0).toSecsSinceEpoch(),
                                         berlin(29, 1).toSecsSinceEpoch())),
            QStringList());
}

TEST_F(WindowReadsTest, WindowWatchHandsOverExactlyWhenItsRowsChange) {
  storeEdgeCases();
  const qint64 f = berlin(30, 0).toSecsSinceEpoch();
  const qint64 t = berlin(31, 0).toSecsSinceEpoch();
  Emissions<TaskBlocks> seen;
  const DatabaseWatch watch = db().watchBlocksMeeting(f, t, seen.receiver());
  const auto straight = [&] {
    return db().getBlocksMeeting(f, t).value();
  };
  ASSERT_EQ(seen.values.size(), 1u);

  struct Step {
    const char* what;
    std::function<void()> write;
    bool changesWindow;
  };
  // The steps build on each other: in is stored by the second, renamed by the third and moved out
  // by the fourth, and far from the first is deleted by the fifth.
  const std::vector<Step> steps{
      {"a task outside the window", [&] { store(task(QStringLiteral("far"), berlin(10, 8), berlin(10, 9))); },
       false},
      {"a task into the window", [&] { store(task(QStringLiteral("in"), berlin(30, 14), berlin(30, 15))); }, true},
      {"a shown task's title",
       [&] {
         auto renamed = task(QStringLiteral("in"), berlin(30, 14), berlin(30, 15));
         renamed.title = QStringLiteral("Renamed");
         store(renamed);
       },
       true},
      {"a shown task out of the window",
       [&] { store(task(QStringLiteral("in"), berlin(12, 14), berlin(12, 15))); }, true},
      {"a task outside the window deleted for good",
       [&] { ASSERT_EQ(db().hardDeleteBlock(QStringLiteral("far")).value(), 1); }, false},
      {"a shown task to the tray",
       [&] {
         auto tray = task(QStringLiteral("after-change"), berlin(30, 10), berlin(30, 11));
         tray.unscheduled = true;
         store(tray);
       },
       true},
      {"a task just after the window", [&] {
         // One minute past the end: at 00:00 exactly the task would count, as the window includes
         // both its ends.
         store(task(QStringLiteral("next-day"), berlin(31, 0, 1), berlin(31, 9)));
       }, false},
      {"a shown task to the trash",
       [&] {
         auto trashed =
             task(QStringLiteral("across-change"), berlin(30, 1, 30), berlin(30, 3, 30));
         trashed.deleted = true;
         store(trashed);
       },
       true},
      {"several tasks in one transaction, one of them in the window",
       [&] {
         ASSERT_TRUE(db().transaction([&] {
                           // Three tasks on 5 March, outside the window, and one inside share a
                           // commit, so one new value is expected, not one for each write.
                           for (int i = 0; i < 3; ++i) {
                             store(task(QStringLiteral("batch-%1").arg(i), berlin(5, 8 + i),
                                        berlin(5, 9 + i)));
                           }
                           store(task(QStringLiteral("batch-in"), berlin(30, 20), berlin(30, 21)));
                           return Status::success();
                         }).ok());
       },
       true},
  };
  for (const Step& step : steps) {
    const size_t before = seen.values.size();
    step.write();
    drainEvents();
    EXPECT_EQ(seen.values.size(), before + (step.changesWindow ? 1 : 0)) << step.what;
    EXPECT_EQ(seen.last(), straight()) << step.what;
  }
  EXPECT_TRUE(seen.errors.isEmpty());
}

TEST_F(WindowReadsTest, NarrowReadsTellWhatTheRowsTell) {
  Emissions<bool> any;
  const DatabaseWatch anyWatch = db().watchHasLiveBlocks(any.receiver());
  ASSERT_EQ(any.values.size(), 1u) << any.errors.join(QLatin1Char(';')).toStdString();
  EXPECT_FALSE(bool(any.values.back()));

  storeEdgeCases();
  drainEvents();
  EXPECT_TRUE(bool(any.values.back()));
  const TaskBlocks all = db().getAllBlocks().value();
  // One id of each kind: scheduled, tray, trashed and not stored. Tray tasks count as live, and an
  // unknown id gives false, not an error.
  for (const QString& id : {QStringLiteral("long"), QStringLiteral("tray"), QStringLiteral("trashed"),
                           QStringLiteral("missing")}) {
    const bool live = std::any_of(all.begin(), all.end(),
                                  [&](const TaskBlock& row) { return row.id == id; });
    EXPECT_EQ(db().isLiveBlock(id).value(), live) << id.toStdString();
  }

  // An edit that keeps every task live does not hand the answer over again.
  auto renamed = task(QStringLiteral("long"), berlin(20, 9), berlin(31, 9));
  renamed.title = QStringLiteral("Still here");
  store(renamed);
  drainEvents();
  // Two in all: false for the empty table and true after the stores. Ten stores before one drain
  // gave a single value, and the rename gave none.
  EXPECT_EQ(any.values.size(), 2u);

  // Trashing every live task leaves none.
  ASSERT_TRUE(db().execute(QStringLiteral("UPDATE \"task_blocks\" SET \"deleted\" = 1")).ok());
  drainEvents();
  EXPECT_FALSE(bool(any.values.back()));
  EXPECT_FALSE(db().hasLiveBlocks().value());
}

// What the drawn read should hold of a full row: the drawn fields, every other one at its
// default, and the history only where it dates a seal.
TaskBlock drawnPartOf(const TaskBlock& full) {
  // Starts from a default TaskBlock, so a field not copied below is expected at its default. A
  // column added to the drawn read has to be added here too.
  TaskBlock drawn;
  drawn.id = full.id;
  drawn.title = full.title;
  drawn.checklistJson = full.checklistJson;
  drawn.colorValue = full.colorValue;
  drawn.start = full.start;
  drawn.end = full.end;
  drawn.originalPlannedSeconds = full.originalPlannedSeconds;
  drawn.completedSegmentsJson = full.completedSegmentsJson;
  drawn.state = full.state;
  drawn.completionRatio = full.completionRatio;
  drawn.highFocus = full.highFocus;
  drawn.groupId = full.groupId;
  drawn.deleted = full.deleted;
  drawn.trackId = full.trackId;
  drawn.priority = full.priority;
  drawn.sealCodeHash = full.sealCodeHash;
  drawn.sealDelayMinutes = full.sealDelayMinutes;
  drawn.unscheduled = full.unscheduled;
  drawn.icon = full.icon;
  drawn.tagsJson = full.tagsJson;
  drawn.dueAt = full.dueAt;
  // Both conditions are needed: a completed task without a seal and a sealed one not yet completed
  // expect the empty list.
  const bool dated = full.sealCodeHash && full.state == QLatin1String("completed");
  drawn.historyJson = dated ? full.historyJson : QStringLiteral("[]");
  return drawn;
}

TEST_F(WindowReadsTest, DrawnReadHoldsTheDrawnFieldsOfTheFullRead) {
  storeEdgeCases();
  const QString history = QStringLiteral(R"([{"type":"completed","timestamp":1743300000000}])");
  auto sealed = task(QStringLiteral("sealed"), berlin(30, 13), berlin(30, 14));
  sealed.state = QStringLiteral("completed");
  sealed.sealCodeHash = QStringLiteral("hash");
  sealed.sealDelayMinutes = qint64{30};
  sealed.historyJson = history;
  sealed.description = QStringLiteral("Not drawn");
  sealed.tagsJson = QStringLiteral(R"(["habit"])");
  store(sealed);
  // Fills drawn fields such as the icon, group and due time, as a column missing from the read
  // would go unnoticed at its default. recurrenceId is the reverse: it isn't drawn, so its value
  // must not come through.
  auto plain = task(QStringLiteral("completed-unsealed"), berlin(30, 15), berlin(30, 16));
  plain.state = QStringLiteral("completed");
  plain.historyJson = history;
  plain.checklistJson = QStringLiteral(R"([{"text":"Step","done":false}])");
  plain.icon = QStringLiteral("star");
  plain.groupId = QStringLiteral("group");
  plain.dueAt = berlin(30, 18);
  plain.priority = QStringLiteral("high");
  plain.trackId = QStringLiteral("lane-2");
  plain.recurrenceId = QStringLiteral("series");
  store(plain);

  for (const auto& [from, to] : windows()) {
    const qint64 f = from.toSecsSinceEpoch();
    const qint64 t = to.toSecsSinceEpoch();
    const auto full = db().getBlocksMeeting(f, t);
    const auto drawn = db().getDrawnBlocksMeeting(f, t);
    ASSERT_TRUE(drawn.ok()) << drawn.error().toStdString();
    TaskBlocks expected;
    for (const TaskBlock& row : *full) expected.push_back(drawnPartOf(row));
    EXPECT_EQ(*drawn, expected) << from.toString(Qt::ISODate).toStdString();
  }

  const qint64 f = berlin(30, 0).toSecsSinceEpoch();
  const qint64 t = berlin(31, 0).toSecsSinceEpoch();
  const TaskBlocks day = db().getDrawnBlocksMeeting(f, t).value();
  const auto byId = [&](const QString& id) {
    // The id must be in day, since what find_if returns is dereferenced as it is.
    return *std::find_if(day.begin(), day.end(), [&](const TaskBlock& row) { return row.id == id; });
  };
  EXPECT_EQ(byId(QStringLiteral("sealed")).historyJson, history);
  EXPECT_EQ(byId(QStringLiteral("completed-unsealed")).historyJson, QStringLiteral("[]"));
  EXPECT_TRUE(byId(QStringLiteral("sealed")).description.isEmpty());

  // The live form hands over the same rows, again after a write in the window.
  Emissions<TaskBlocks> seen;
  const DatabaseWatch watch = db().watchDrawnBlocksMeeting(f, t, seen.receiver());
  ASSERT_EQ(seen.values.size(), 1u);
  EXPECT_EQ(seen.last(), day);
  store(task(QStringLiteral("in"), berlin(30, 19), berlin(30, 20)));
  drainEvents();
  ASSERT_EQ(seen.values.size(), 2u);
  EXPECT_EQ(seen.last(), db().getDrawnBlocksMeeting(f, t).value());
  EXPECT_TRUE(seen.errors.isEmpty());
}


// The date-times of a window's rows are the local times of the zone they are read in, as Qt
// gives them for the stored seconds, on both sides of a clock change and after the zone itself
// changes between two reads of the same window.
TEST_F(WindowReadsTest, WindowRowsCarryTheLocalTimesOfTheZoneTheyAreReadIn) {
  storeEdgeCases();
  auto due = task(QStringLiteral("due"), berlin(30, 1), berlin(30, 4));
  // 02:30 is skipped in Berlin this night, so the moment depends on how Qt settles such a time.
  // The checks don't rely on it: they start from the seconds stored.
  due.dueAt = berlin(30, 2, 30).addSecs(-3600);
  store(due);
  const qint64 f = berlin(29, 12).toSecsSinceEpoch();
  const qint64 t = berlin(31, 12).toSecsSinceEpoch();
  // Equality of QDateTime compares moments, so values in different zones can be equal. Time spec,
  // date, time and offset are therefore compared one by one.
  const auto expectQtLocalTime = [](const QDateTime& got, qint64 seconds, const QString& what) {
    const QDateTime want = QDateTime::fromSecsSinceEpoch(seconds);
    EXPECT_EQ(got, want) << what.toStdString();
    EXPECT_EQ(got.timeSpec(), Qt::LocalTime) << what.toStdString();
    EXPECT_EQ(got.date(), want.date()) << what.toStdString();
    EXPECT_EQ(got.time(), want.time()) << what.toStdString();
    EXPECT_EQ(got.offsetFromUtc(), want.offsetFromUtc()) << what.toStdString();
  };
  // Berlin comes up again after New York to cover the return to a zone read before. Kolkata has an
  // offset of five and a half hours, not a whole number.
  for (const char* zone : {"Europe/Berlin", "America/New_York", "Europe/Berlin", "Asia/Kolkata"}) {
    // Must last for the whole round, as the rows read and the local times expected have to be
    // worked out in the same zone.
    const ScopedTimeZone scoped(zone);
    // The stored seconds of each row, read without any row record.
    std::map<QString, std::vector<std::optional<qint64>>> stored;
    ASSERT_TRUE(db().forEachRow(QStringLiteral("SELECT \"id\", \"start\", \"end\", "
                                               "\"created_at\", \"updated_at\", \"due_at\" "
                                               "FROM \"task_blocks\""),
                                {}, [&](const SqlStatement& row) {
                                  // Columns 1 to 5 go to places 0 to 4: start, end, created,
                                  // updated, due. A null column still takes its place, as nullopt,
                                  // so the places hold for each row.
                                  auto& seconds = stored[row.text(0)];
                                  for (int i = 1; i <= 5; ++i) {
                                    seconds.push_back(row.isNull(i) ? std::nullopt
                                                                    : std::optional(row.integer(i)));
                                  }
                                  return Status::success();
                                }).ok());
    for (const bool drawn : {false, true}) {
      const auto rows = drawn ? db().getDrawnBlocksMeeting(f, t) : db().getBlocksMeeting(f, t);
      ASSERT_TRUE(rows.ok()) << rows.error().toStdString();
      // Without rows the loop below would check nothing and pass.
      ASSERT_FALSE(rows->empty());
      for (const TaskBlock& row : *rows) {
        const auto& seconds = stored.at(row.id);
        const QString what = QStringLiteral("%1 %2 %3").arg(QLatin1String(zone), row.id,
                                                            drawn ? u"drawn" : u"whole");
        expectQtLocalTime(row.start, *seconds[0], what + QStringLiteral(" start"));
        expectQtLocalTime(row.end, *seconds[1], what + QStringLiteral(" end"));
        // The drawn read leaves these two at their defaults, so there is nothing to compare.
        if (!drawn) {
          expectQtLocalTime(row.createdAt, *seconds[2], what + QStringLiteral(" created"));
          expectQtLocalTime(row.updatedAt, *seconds[3], what + QStringLiteral(" updated"));
        }
        // A null due time must stay absent; once both sides agree, the next line may read
        // seconds[4].
        ASSERT_EQ(row.dueAt.has_value(), seconds[4].has_value()) << what.toStdString();
        if (row.dueAt) expectQtLocalTime(*row.dueAt, *seconds[4], what + QStringLiteral(" due"));
      }
    }
  }
}

}  // namespace
}  // namespace nolvex::testing
