/*
 * Exercises the focus session tools by name through the fixture's call helper, then compares both
 * the reply text and the rows left in the database. Sessions are laid with start_focus_session;
 * the bracketed id in its reply is pulled out with idIn and handed to group, which gives back the
 * laid tasks in time order. Those tasks supply the ids for the finalize, extend and discard calls
 * that follow. Plain tasks come straight from the repository when a test needs busy lanes or a
 * task outside a session. Undo counts and task counts are read around the calls to show what a
 * tool wrote besides its answer.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

class FocusToolsTest : public testing::ToolFixture {
 protected:
  // Gives a fixed day, so the dates spelled out in the expected replies, such as "Jun 11, 2025
  // 09:00–10:55", hold only for times built here.
  static QDateTime at(int hour, int minute = 0) {
    return QDateTime(QDate(2025, 6, 11), QTime(hour, minute));
  }
  // Qt::ISODate writes whole seconds only. A test about fractions of a second has to format its
  // own string.
  static QString iso(int hour, int minute = 0) { return at(hour, minute).toString(Qt::ISODate); }
  // Goes through the repository's task store, so it makes an ordinary task that belongs to no
  // session. Undo counts that must leave out this setup are read after it.
  TaskBlock scheduled(const QString& title, const QDateTime& start, const QDateTime& end,
                      const QString& lane = QStringLiteral("default")) {
    return repository()->tasks().createBlock(start, end, {.title = title, .trackId = lane}).value();
  }
  // The live tasks of the group, by start.
  TaskBlocks group(const QString& groupId) {
    // Filters every stored row rather than asking for one session, and skips rows flagged deleted.
    // The sort by start lets callers index the result: with a rest between rounds, even positions
    // are sprints and odd ones are breaks.
    TaskBlocks found;
    const TaskBlocks all = db().getAllBlocks().value();
    for (const TaskBlock& task : all)
      if (task.groupId == groupId && !task.deleted) found.push_back(task);
    std::sort(found.begin(), found.end(),
              [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
    return found;
  }
  // Counts every row getAllBlocks returns without looking at the deleted flag, unlike group.
  qsizetype taskCount() { return db().getAllBlocks().value().size(); }
};

// The whole text is compared, so the order, the ids and the missing newline at the end all matter.
// Rests count only between rounds: pomodoro is 4 × 25 + 3 × 5 = 115 minutes, shown as 1h 55m, and
// 52 / 17 is 3 × 52 + 2 × 17 = 190 minutes, shown as 3h 10m.
TEST_F(FocusToolsTest, ListsTheSevenRhythmsWithTheirTotals) {
  EXPECT_EQ(call("list_focus_templates").text,
            "quick-15: 15 minutes — 15m straight through (15m total)\n"
            "focus-45: 45 minutes — 45m straight through (45m total)\n"
            "deep-3h: 3 hours — 50m work · 15m break · 3 rounds (3h total)\n"
            "day-6h: 6 hours — 1h work · 15m break · 5 rounds (6h total)\n"
            "pomodoro: Pomodoro — 25m work · 5m break · 4 rounds (1h 55m total)\n"
            "fifty-two: 52 / 17 — 52m work · 17m break · 3 rounds (3h 10m total)\n"
            "ultradian: 90 / 20 — 1h 30m work · 20m break · 2 rounds (3h 20m total)");
}

TEST_F(FocusToolsTest, APomodoroLaysFourSprintsAndThreeBreaksAsOneStep) {
  const auto reply =
      call("start_focus_session", Json{{"templateId", "pomodoro"}, {"start", toUtf8(iso(9))}});
  ASSERT_FALSE(reply.isError) << reply.text.toStdString();
  // The id differs from run to run, so it is read out of the reply and put back into the expected
  // sentence. The comparison then checks everything around it, including the two spaces before the
  // bracket.
  const QString groupId = idIn(reply.text);
  EXPECT_EQ(reply.text, "Started a Pomodoro session: 4 sprints from Jun 11, 2025 09:00–10:55  [" +
                            groupId + "].");
  const TaskBlocks tasks = group(groupId);
  // Four sprints and the three breaks between them. This must stop the test on failure, because
  // the loop below indexes seven entries.
  ASSERT_EQ(tasks.size(), 7);
  const QStringList titles = {"Pomodoro · 1/4", "Break", "Pomodoro · 2/4", "Break",
                              "Pomodoro · 3/4", "Break", "Pomodoro · 4/4"};
  // The cursor walks from one block to the next, so each start must equal the previous end: 09:00,
  // 09:25, 09:30, 09:55, 10:00, 10:25, 10:30 and finally 10:55. A gap or an overlap of even a
  // second fails here.
  QDateTime cursor = at(9);
  for (int i = 0; i < 7; ++i) {
    const bool sprint = i % 2 == 0;
    EXPECT_EQ(tasks[i].title, titles[i]);
    EXPECT_EQ(tasks[i].start, cursor);
    cursor = cursor.addSecs(sprint ? 25 * 60 : 5 * 60);
    EXPECT_EQ(tasks[i].end, cursor);
    // Sprints and breaks are told apart by colour, and the index is printed because the same check
    // runs seven times.
    EXPECT_EQ(tasks[i].colorValue, sprint ? 0xFF8B5CF6 : 0xFF2DD4C7) << i;
    const auto history = TaskBlockX::history(tasks[i]);
    // A laid block starts with exactly one history entry, which names the template it came from.
    // Breaks carry it as well as sprints.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().detail, "From Pomodoro template");
  }
  // The session ends with the fourth sprint at 10:55, since no break is laid after the last round.
  EXPECT_EQ(tasks.back().end, at(10, 55));
  // All seven tasks must go in as one undo step, so that a single undo takes back the whole
  // session. Seven separate steps would leave a half-removed session after one undo.
  EXPECT_EQ(undo().undoCount(), 1);
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Start Pomodoro session"));
}

TEST_F(FocusToolsTest, TheAnswerNamesTheRhythmAndTheSessionAsLaid) {
  // A given title renames the blocks but not the rhythm in the reply: the sentence still says
  // Pomodoro while the first block reads "Essay · 1/4".
  const auto essay =
      call("start_focus_session",
           Json{{"templateId", "pomodoro"}, {"start", toUtf8(iso(9))}, {"title", "Essay"}});
  EXPECT_TRUE(essay.text.startsWith("Started a Pomodoro session: 4 sprints"));
  EXPECT_EQ(group(idIn(essay.text)).front().title, "Essay · 1/4");

  const auto quick =
      call("start_focus_session", Json{{"templateId", "quick-15"}, {"start", toUtf8(iso(14))}});
  const TaskBlocks one = group(idIn(quick.text));
  ASSERT_EQ(one.size(), 1);
  // With a single round the title is the bare template name, without a "1/1" counter, and the
  // reply uses the singular "1 sprint".
  EXPECT_EQ(one.front().title, "15 minutes");
  EXPECT_TRUE(quick.text.contains(": 1 sprint from Jun 11, 2025 14:00–14:15  ["));

  // Every lane busy at 16:00: the session moves later, and the answer says where it went.
  const Tracks lanes = db().getAllTracks().value();
  for (const Track& lane : lanes) scheduled("Busy", at(16), at(17), lane.id);
  const auto moved =
      call("start_focus_session", Json{{"templateId", "quick-15"}, {"start", toUtf8(iso(16))}});
  const TaskBlock laid = group(idIn(moved.text)).front();
  // Only the fact that the session moved is fixed here, not the slot it moved to. The expected
  // text is then built from the stored block, so the reply has to report the real start and end
  // rather than the 16:00 that was asked for.
  ASSERT_NE(laid.start, at(16));
  EXPECT_TRUE(moved.text.contains(" from Jun 11, 2025 " + laid.start.toString("HH:mm") + "–" +
                                  laid.end.toString("HH:mm") + "  ["))
      << moved.text.toStdString();
}

// Stored times are whole seconds; a start a fraction past one must not make the next session,
// placed after the first, overlap it on the lane.
TEST_F(FocusToolsTest, SessionsFromAFractionOfASecondFollowOneAnotherWithoutOverlap) {
  struct Case {
    int day;
    bool givenStart;  // otherwise "now", the clock at the same moment
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    // The 600 milliseconds are the point of the test. The two cases use different days, so the
    // sessions of the first cannot push those of the second along.
    const QDateTime asked(QDate(2028, 3, c.day), QTime(9, 0, 0, 600));
    clock().set(asked);
    Json args{{"templateId", "pomodoro"}};
    // The milliseconds are written out by hand because Qt::ISODate would drop them and the case
    // would prove nothing.
    if (c.givenStart) args["start"] = toUtf8(asked.toString("yyyy-MM-ddTHH:mm:ss.zzz"));
    const auto first = call("start_focus_session", args);
    // The same arguments again ask for a slot the first session already fills, so the second has
    // to be placed after it. 115 minutes from 09:00 end at 10:55, and 115 more at 12:50.
    const auto second = call("start_focus_session", args);
    ASSERT_FALSE(first.isError || second.isError) << c.day;
    const QString day = QStringLiteral(" from Mar %1, 2028 ").arg(c.day);
    EXPECT_TRUE(first.text.contains(day + "09:00–10:55  [")) << first.text.toStdString();
    EXPECT_TRUE(second.text.contains(day + "10:55–12:50  [")) << second.text.toStdString();
    const TaskBlocks earlier = group(idIn(first.text));
    const TaskBlocks later = group(idIn(second.text));
    ASSERT_FALSE(earlier.empty() || later.empty()) << c.day;
    // The fraction is cut off, not rounded up: 09:00:00.600 is stored as 09:00:00.
    EXPECT_EQ(earlier.front().start, QDateTime(QDate(2028, 3, c.day), QTime(9, 0))) << c.day;
    EXPECT_EQ(later.front().start, earlier.back().end) << c.day;
    // Touching times prove something only on one lane. On another lane the second session would
    // not have had to move at all.
    EXPECT_EQ(later.front().trackId, earlier.back().trackId) << c.day;
  }
}

TEST_F(FocusToolsTest, RefusesABadRhythmBeforeWritingAnything) {
  struct Case {
    const char* arguments;
    const char* refusal;
  };
  // The cases cover, in order, an id in the wrong letter case, a custom rhythm without its rounds,
  // a count below 1, text that is no number, and an empty start. Leaving "start" out is allowed
  // and means now, but an empty string is refused instead of being read as missing.
  const Case cases[] = {
      {R"({"templateId":"Pomodoro"})",
       "No template \"Pomodoro\". Use list_focus_templates to see the options."},
      {R"({"sprintMinutes":25})",
       "Pass \"templateId\", or both \"sprintMinutes\" and \"rounds\" for a custom rhythm."},
      {R"({"sprintMinutes":25,"rounds":0})",
       "\"sprintMinutes\" and \"rounds\" must be at least 1."},
      {R"({"sprintMinutes":"abc","rounds":2})", "\"sprintMinutes\" must be a whole number"},
      {R"({"templateId":"pomodoro","start":""})",
       "\"start\" is required and must be an ISO 8601 date string"},
  };
  for (const Case& c : cases) {
    const auto reply = call("start_focus_session", c.arguments);
    EXPECT_TRUE(reply.isError) << c.arguments;
    EXPECT_EQ(reply.text, c.refusal) << c.arguments;
  }
  // Checked once after all the cases, so a row written by any of the refused calls would show up
  // here.
  EXPECT_EQ(taskCount(), 0);
}

TEST_F(FocusToolsTest, ACustomRhythmMustFitInADay) {
  const char* kDayRefusal =
      "A custom rhythm must fit in 24 hours — lower \"sprintMinutes\", \"restMinutes\" or "
      "\"rounds\".";
  // Each of these would lay more than a day of tasks, or overflow on the way there.
  const char* tooLong[] = {
      R"({"sprintMinutes":60,"rounds":25})",
      R"({"sprintMinutes":60,"restMinutes":1,"rounds":24})",
      R"({"sprintMinutes":1,"rounds":9000000000000000000})",
      R"({"sprintMinutes":4611686018427387904,"rounds":2})",
      R"({"sprintMinutes":1,"restMinutes":9223372036854775807,"rounds":2})",
      R"({"sprintMinutes":1441,"rounds":1})",
  };
  for (const char* arguments : tooLong) {
    const auto reply = call("start_focus_session", arguments);
    EXPECT_TRUE(reply.isError) << arguments;
    EXPECT_EQ(reply.text, kDayRefusal) << arguments;
  }
  EXPECT_EQ(taskCount(), 0);

  // Exactly a day is fine, and a long rest does not count when there is one round.
  for (const char* arguments : {R"({"sprintMinutes":60,"rounds":24,"start":"2025-06-12T00:00"})",
                                R"({"sprintMinutes":30,"restMinutes":100000,"rounds":1})"}) {
    // 24 rounds of 60 minutes are exactly 1440 and pass. With one round there is no gap to fill,
    // so the rest of 100000 minutes adds nothing and the total stays 30.
    const auto reply = call("start_focus_session", arguments);
    EXPECT_FALSE(reply.isError) << arguments << " " << reply.text.toStdString();
    EXPECT_TRUE(reply.text.startsWith("Started a Custom session")) << reply.text.toStdString();
  }
}

// A rest of zero must leave the breaks out altogether rather than lay empty tasks, so three rounds
// give three rows: 09:00–09:30, 09:30–10:00 and 10:00–10:30.
TEST_F(FocusToolsTest, ACustomRhythmWithoutRestLaysSprintsBackToBack) {
  const auto reply = call("start_focus_session", Json{{"sprintMinutes", 30},
                                                      {"restMinutes", 0},
                                                      {"rounds", 3},
                                                      {"start", toUtf8(iso(9))},
                                                      {"title", "Inbox"}});
  const TaskBlocks tasks = group(idIn(reply.text));
  ASSERT_EQ(tasks.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tasks[i].title, QStringLiteral("Inbox · %1/3").arg(i + 1));
    EXPECT_EQ(tasks[i].start, at(9).addSecs(i * 1800));
    EXPECT_EQ(tasks[i].end, at(9).addSecs((i + 1) * 1800));
  }
  EXPECT_TRUE(reply.text.startsWith("Started a Custom session: 3 sprints"));
}

TEST_F(FocusToolsTest, ProgressCountsFinalizedSprints) {
  const auto started =
      call("start_focus_session", Json{{"templateId", "pomodoro"}, {"start", toUtf8(iso(9))}});
  const QString groupId = idIn(started.text);
  const TaskBlocks tasks = group(groupId);
  // Positions 0 and 2 are the first two sprints, with a break between them at 1. The break stays
  // open, and the total is 4 rather than 7, so breaks count on neither side of "2 of 4".
  for (int i : {0, 2}) {
    EXPECT_EQ(
        call("finalize_focus_session",
             Json{{"id", toUtf8(tasks[i].id)}, {"end", toUtf8(tasks[i].end.toString(Qt::ISODate))}})
            .text,
        "Finalized the session.");
  }
  EXPECT_EQ(call("get_focus_session_progress", Json{{"groupId", toUtf8(groupId)}}).text,
            "2 of 4 sprints done.");
  EXPECT_EQ(call("get_focus_session_progress", Json{{"groupId", "nothing"}}).text,
            "No session with that id.");
}

TEST_F(FocusToolsTest, ARunningSessionIsFoundAndItsBlockExtended) {
  EXPECT_EQ(call("get_live_focus_session").text, "No focus session running right now.");
  const QDateTime now = clock().now();
  // Starting ten minutes before the fixture's clock puts now inside the first 25-minute sprint,
  // which is what makes the session a running one.
  const auto started = call(
      "start_focus_session",
      Json{{"templateId", "pomodoro"}, {"start", toUtf8(now.addSecs(-600).toString(Qt::ISODate))}});
  EXPECT_EQ(call("get_live_focus_session").text, "\"Pomodoro · 1/4\" — 0 of 4 sprints done.");

  const TaskBlock first = group(idIn(started.text)).front();
  const QString later = now.addSecs(3600).toString(Qt::ISODate);
  EXPECT_EQ(
      call("extend_focus_session", Json{{"id", toUtf8(first.id)}, {"end", toUtf8(later)}}).text,
      "Extended the session.");
  // The new end is read back from the database exactly as asked, an hour from now, although the
  // sprint was laid for 25 minutes.
  EXPECT_EQ(reread(first.id).end, now.addSecs(3600));
  // An end before the start changes nothing, and says the same.
  const QString early = first.start.addSecs(-60).toString(Qt::ISODate);
  EXPECT_EQ(
      call("extend_focus_session", Json{{"id", toUtf8(first.id)}, {"end", toUtf8(early)}}).text,
      "Extended the session.");
  EXPECT_EQ(reread(first.id).end, now.addSecs(3600));
}

TEST_F(FocusToolsTest, FinalizingBeforeTheStartKeepsOneMinute) {
  const TaskBlock session = scheduled("Focus session", at(9), at(10));
  // The end asked for is an hour before the 09:00 start. The tool settles on start plus one
  // minute, and that 09:01 must show in the task's end, in its title as "1m" and in the completed
  // segment alike.
  call("finalize_focus_session", Json{{"id", toUtf8(session.id)}, {"end", toUtf8(iso(8))}});
  const TaskBlock done = reread(session.id);
  EXPECT_EQ(done.title, "Focus session · 1m");
  EXPECT_EQ(done.end, at(9, 1));
  EXPECT_EQ(TaskBlockX::blockState(done), BlockState::completed);
  const auto segments = TaskBlockX::completedSegments(done);
  ASSERT_EQ(segments.size(), 1);
  EXPECT_EQ(segments.front().end, at(9, 1));
}

TEST_F(FocusToolsTest, LoggedTimeAddsASegmentBesideTheEarlierOnes) {
  const TaskBlock t = scheduled("T", at(9), at(12));
  call("log_time",
       Json{{"id", toUtf8(t.id)}, {"start", toUtf8(iso(9))}, {"end", toUtf8(iso(9, 10))}});
  EXPECT_EQ(
      call("log_time",
           Json{{"id", toUtf8(t.id)}, {"start", toUtf8(iso(10))}, {"end", toUtf8(iso(11, 30))}})
          .text,
      "Logged 1h 30m on \"T\".");
  // The first call logged 09:00–09:10 and the second 10:00–11:30. Two segments mean the second was
  // added to the first and did not replace it.
  EXPECT_EQ(TaskBlockX::completedSegments(reread(t.id)).size(), 2);
  // An end equal to the start is refused too, not only an earlier one, and the refused call must
  // leave the two stored segments alone.
  const auto same = call(
      "log_time", Json{{"id", toUtf8(t.id)}, {"start", toUtf8(iso(10))}, {"end", toUtf8(iso(10))}});
  EXPECT_TRUE(same.isError);
  EXPECT_EQ(same.text, "\"end\" must be after \"start\".");
  EXPECT_EQ(TaskBlockX::completedSegments(reread(t.id)).size(), 2);
}

TEST_F(FocusToolsTest, DiscardingRemovesAnyTaskOutrightWithoutTrashOrUndo) {
  const auto started =
      call("start_focus_session", Json{{"templateId", "pomodoro"}, {"start", toUtf8(iso(9))}});
  const TaskBlock sprint = group(idIn(started.text)).front();
  const TaskBlock plain = scheduled("Plain", at(13), at(14));
  // Four kinds of target follow: a sprint of a session, a scheduled task, one made without times
  // here, and one already in the trash. The tool treats them alike.
  const TaskBlock timer = task("Focus session");
  const TaskBlock trashed = scheduled("Trashed", at(15), at(16));
  ASSERT_TRUE(repository()->trash().deleteBlock(trashed.id));
  // Read after the setup, because creating and trashing tasks may add steps of their own.
  const int stepsBefore = undo().undoCount();
  for (const TaskBlock& target : {sprint, plain, timer, trashed}) {
    EXPECT_EQ(call("discard_focus_session", Json{{"id", toUtf8(target.id)}}).text,
              "Discarded the session.");
    // The row itself must be gone, not just flagged as deleted, so nothing is left to restore it
    // from.
    EXPECT_FALSE(db().getBlock(target.id).value().has_value()) << target.title.toStdString();
  }
  EXPECT_TRUE(db().getDeletedBlocks().value().empty());
  EXPECT_EQ(undo().undoCount(), stepsBefore);

  const qsizetype before = taskCount();
  // An unknown id gets the same answer as a real one and writes nothing, so the reply alone does
  // not tell a caller whether a task was removed.
  EXPECT_EQ(call("discard_focus_session", Json{{"id", "no-such-task"}}).text,
            "Discarded the session.");
  EXPECT_EQ(taskCount(), before);
  EXPECT_EQ(undo().undoCount(), stepsBefore);
}

}  // namespace
}  // namespace nolvex
