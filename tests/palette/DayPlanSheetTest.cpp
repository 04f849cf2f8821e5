/*
 * Checks the day plan sheet: yesterday's leftovers, today's tasks and the tray of unscheduled
 * ones, with the buttons on their rows. The fixture stores tasks, opens the sheet and finds
 * visible rows by object name and task id; the tests click and then compare the rows, the
 * repository, the selection and the snack bar. Events are drained after writes and clicks so that
 * the sheet can catch up, except where a test needs it to show old rows. One test compares the
 * sheet with a plan built from every stored task, on ordinary days and around clock changes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <functional>

#include "PaletteFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/task/FreshTask.h"
#include "screens/HomeScreen.h"
#include "screens/TarpinApp.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/shell/ShellRequests.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/ScopedTimeZone.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/DayPlanRows.h"
#include "widgets/palette/DayPlanSheet.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/SheetMiniButton.h"
#include "widgets/palette/SheetText.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// The test clock stands on 10 June 2025, so day 10 is today and day 9 is yesterday.
QDateTime onJune(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 6, day), QTime(hour, minute));
}

class DayPlanSheetTest : public testing::PaletteFixture {
 protected:
  DayPlanSheet* open() {
    showDayPlan(container(), &window());
    drainEvents();
    return sheet<DayPlanSheet>();
  }
  // A missed task of yesterday.
  TaskBlock leftover(const QString& title, int hour) {
    const TaskBlock task = createTask(title, onJune(9, hour));
    EXPECT_TRUE(repo().completion().markMissed(task.id));
    return task;
  }
  // Hidden rows are still found by findChildren, so visibility is checked too. Returns null when
  // no visible row belongs to the task, which the tests also use to show that a row has gone.
  QWidget* rowOf(const QString& objectName, const QString& id) {
    for (QWidget* row : sheet<DayPlanSheet>()->findChildren<QWidget*>(objectName)) {
      if (row->isVisibleTo(sheet<DayPlanSheet>()) && row->property(kDayPlanRowTaskId) == id)
        return row;
    }
    return nullptr;
  }
  // Gives the texts in the order findChildren returns them. A line is read through its full text
  // and a label through its text; other widgets add nothing.
  QStringList visibleTexts(const QString& objectName) {
    QStringList texts;
    for (QWidget* w : sheet<DayPlanSheet>()->findChildren<QWidget*>(objectName)) {
      if (!w->isVisibleTo(sheet<DayPlanSheet>())) continue;
      if (auto* line = qobject_cast<SheetLine*>(w)) {
        texts << line->fullText();
      } else if (auto* label = qobject_cast<QLabel*>(w)) {
        texts << label->text();
      }
    }
    return texts;
  }
  int visibleRows(const QString& objectName) {
    int count = 0;
    for (QWidget* row : sheet<DayPlanSheet>()->findChildren<QWidget*>(objectName)) {
      if (row->isVisibleTo(sheet<DayPlanSheet>())) ++count;
    }
    return count;
  }
  // A failed ASSERT or FAIL leaves just this helper, and the calling test goes on, so the tests
  // check the outcome themselves afterwards.
  void clickButton(QWidget* row, const QString& label) {
    ASSERT_TRUE(row);
    for (auto* button : row->findChildren<SheetMiniButton*>()) {
      if (button->text() == label) {
        button->click();
        // Returns straight after the click, because the click may change the rows and the
        // remaining buttons in the list might no longer exist.
        return;
      }
    }
    FAIL() << "no button " << label.toStdString();
  }
  // Empty when there is no sole selected task, so a test that needs one checks for that first.
  QString soleSelected() {
    return container().read(selectionProvider).state().soleId().value_or(QString());
  }
};

TEST_F(DayPlanSheetTest, ABlankDaySaysSoAndBooksNothing) {
  DayPlanSheet* plan = open();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->title(), "Today · Jun 10");
  EXPECT_EQ(plan->headline(), "Nothing planned, nothing waiting. A blank day.");
  EXPECT_EQ(plan->booked(), "");
  EXPECT_EQ(visibleTexts("DayPlanBlank"),
            QStringList{"Nothing behind you, nothing booked, nothing waiting.\nThe day is yours."});
  EXPECT_TRUE(visibleTexts("DayPlanSection").isEmpty());
  auto* footer = plan->findChild<QLabel*>("PaletteFooter");
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->text(), "Bring forward what still matters · let go of what doesn't");
}

// The sheet reads only the day's tasks and the tray; it must show what a plan built over every
// live task shows: the day's and yesterday's edges, days on both clock changes, the trash, tasks
// that never expire, and ties (kept in the order a read of every task gives them).
TEST_F(DayPlanSheetTest, ShowsWhatAPlanOverEveryLiveTaskShows) {
  // Fixes the zone, because the days below are 23 and 25 hours long just where the clocks change
  // on those dates.
  const testing::ScopedTimeZone zone("Europe/Berlin");
  AppDatabase& db = *container().read(databaseProvider);
  const auto lanes = db.getAllTracks();
  ASSERT_TRUE(lanes);
  const QString lane = lanes->empty() ? QString() : lanes->front().id;
  // The number becomes a padded id such as t0001. Each case adds 20 rows, 100 in all, so four
  // digits keep the text order of the ids the same as the order of writing.
  int made = 0;
  // The tweak runs after the default values are set and before the row is written, so it can
  // override any of them.
  const auto add = [&](const QString& title, const QDateTime& start,
                       const std::function<void(TaskBlock&)>& tweak = {}) {
    TaskBlock row = freshTask({.id = QStringLiteral("t%1").arg(++made, 4, 10, QChar(u'0')),
                               .start = start,
                               .end = start.addSecs(1800),
                               .trackId = lane,
                               .at = start.addDays(-2)});
    row.title = title;
    if (tweak) tweak(row);
    ASSERT_TRUE(db.upsertBlock(row.toCompanion()));
  };
  const auto inState = [](const char* state) {
    return [state](TaskBlock& row) { row.state = QString::fromLatin1(state); };
  };
  // Returns a tweak that moves the row to the tray. Priority and creation time are parameters, so
  // that several rows can be made equal in both.
  const auto inTray = [](const char* priority, const QDateTime& created) {
    return [priority, created](TaskBlock& row) {
      row.unscheduled = true;
      row.priority = QString::fromLatin1(priority);
      row.createdAt = created;
    };
  };
  struct Case {
    const char* name;
    QDate day;
  };
  const Case cases[] = {
      {"an ordinary day", QDate(2025, 6, 10)},
      {"the 23-hour day", QDate(2025, 3, 30)},
      {"the day after the 23-hour day", QDate(2025, 3, 31)},
      {"the 25-hour day", QDate(2025, 10, 26)},
      {"the day after the 25-hour day", QDate(2025, 10, 27)},
  };
  // All rows are written before any sheet is built, so each day's plan also has to leave out the
  // rows of the other days.
  for (const Case& c : cases) {
    const QDateTime today = c.day.startOfDay();
    const QDateTime tomorrow = c.day.addDays(1).startOfDay();
    // This is 24 hours back, not one calendar day. From midnight on 31 March it gives 23:00 on 29
    // March, because 30 March has 23 hours; from midnight on 27 October it gives 01:00 on 26
    // October, because that day has 25.
    const QDateTime yesterday = today.addSecs(-86400);
    add("today's first instant", today);
    add("today's last second", tomorrow.addSecs(-1));
    // The three rows around the edges show whether the day includes its first instant and leaves
    // out the first instant of the next.
    add("tomorrow's first instant", tomorrow);
    add("yesterday's last second", today.addSecs(-1), inState("missed"));
    add("yesterday's first instant", yesterday, inState("upcoming"));
    // One second outside the 24 hours, paired with the row above to test the lower edge.
    add("a second before yesterday", yesterday.addSecs(-1), inState("missed"));
    add("done yesterday", yesterday.addSecs(7200), inState("completed"));
    add("let go yesterday", yesterday.addSecs(7200), inState("cancelled"));
    add("partly done yesterday", yesterday.addSecs(7200), inState("partial"));
    // Two rows with the same start, so their order in the plan cannot come from the time.
    add("tie later stored", today.addSecs(9 * 3600));
    add("tie earlier stored", today.addSecs(9 * 3600));
    add("in the trash today", today.addSecs(10 * 3600), [](TaskBlock& row) { row.deleted = true; });
    add("never expires today", today.addSecs(11 * 3600),
        [](TaskBlock& row) { row.neverExpires = true; });
    // In this zone 02:30 is skipped on 30 March and comes twice on 26 October, so the start
    // depends on how the local time is resolved.
    add("over the night's change", QDateTime(c.day, QTime(2, 30)));
    add("after the night's change", QDateTime(c.day, QTime(3, 30)));
    // Tray rows with one priority and one creation time tie: their stored order decides.
    const QDateTime created = today.addSecs(-3 * 86400);
    add("tray tie, later start", today.addSecs(3600), inTray("high", created));
    add("tray tie, earlier start", today.addSecs(-86400 * 30), inTray("high", created));
    add("tray tie, same start", today.addSecs(3600), inTray("high", created));
    add("tray, low", today, inTray("low", created));
    add("tray in the trash", today, [&](TaskBlock& row) {
      // Calls the tweak that was just made, then marks the row deleted; a row in the tray and in
      // the trash at once must follow the trash rule.
      inTray("anyhow", created)(row);
      row.deleted = true;
    });
  }
  drainEvents();
  // One read of every row serves as the source for all the expected plans below.
  const auto every = db.getAllBlocks();
  ASSERT_TRUE(every);
  // "id title" of each task, one a line, so that a difference reads plainly.
  const auto idsOf = [](const std::vector<TaskBlock>& tasks) {
    QStringList ids;
    for (const TaskBlock& task : tasks) ids << task.id + u' ' + task.title;
    return ids.join(u'\n').toStdString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QDateTime now(c.day, QTime(10, 15));
    // The clock has to move before the sheet is built, so that the sheet and the expected plan use
    // the same moment, 10:15 on the day of the case.
    clock().set(now);
    DayPlanSheet sheet(container());
    drainEvents();
    const DayPlan expected = buildDayPlan(*every, now);
    const DayPlan& shown = sheet.plan();
    EXPECT_EQ(idsOf(shown.leftovers), idsOf(expected.leftovers));
    EXPECT_EQ(idsOf(shown.today), idsOf(expected.today));
    EXPECT_EQ(idsOf(shown.tray), idsOf(expected.tray));
    EXPECT_EQ(sheet.headline(), expected.headline());
    // Two empty lists would also be equal, so these checks make sure that the comparison had
    // something to compare.
    EXPECT_FALSE(shown.today.empty());
    EXPECT_FALSE(shown.leftovers.empty());
    // The provider of all tasks must not have been started, or the sheet would be loading every
    // row after all. The full read above went to the database directly and does not wake it.
    EXPECT_FALSE(container().isAlive(allBlocksProvider));
  }
  // A later write of today reaches the open sheet.
  clock().set(QDateTime(cases[0].day, QTime(10, 15)));
  DayPlanSheet sheet(container());
  drainEvents();
  // The test compares with a count taken now, because the rows of the earlier cases are still
  // stored.
  const std::size_t before = sheet.plan().today.size();
  add("written later", cases[0].day.startOfDay().addSecs(20 * 3600));
  drainEvents();
  EXPECT_EQ(sheet.plan().today.size(), before + 1);
}

TEST_F(DayPlanSheetTest, ShowsTheThreeSectionsAndAtMostEightTrayRows) {
  leftover("Call the bank", 15);
  const TaskBlock done = createTask("Stand-up", onJune(10, 9), 30);
  ASSERT_TRUE(repo().completion().complete(done.id));
  createTask("Write report", onJune(10, 14), 90);
  // Twelve tray tasks, of which eight are shown, leave the four named in the "more" line.
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(repo().tasks().createUnscheduled(QString("Idea %1").arg(i)));
  drainEvents();
  DayPlanSheet* plan = open();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->headline(), "1 thing didn't happen yesterday.");
  // The finished 30 minutes count together with the 90 still to come, which makes 120 minutes, or
  // two hours. Yesterday's task adds nothing.
  EXPECT_EQ(plan->booked(), "2h booked");
  EXPECT_EQ(visibleTexts("DayPlanSection"),
            (QStringList{"DIDN'T HAPPEN YESTERDAY", "ON TODAY", "COULD PULL IN"}));
  EXPECT_EQ(visibleRows("DayPlanLeftoverRow"), 1);
  EXPECT_EQ(visibleRows("DayPlanTodayRow"), 2);
  EXPECT_EQ(visibleRows("DayPlanTrayRow"), 8);
  EXPECT_EQ(visibleTexts("DayPlanMore"), QStringList{"+ 4 more in the tray"});
  // The states come in order of start: the finished task at 9:00, then the report at 14:00.
  EXPECT_EQ(visibleTexts("DayPlanRowState"), (QStringList{"completed", "upcoming"}));
  QWidget* standUp = rowOf("DayPlanTodayRow", done.id);
  ASSERT_TRUE(standUp);
  EXPECT_TRUE(standUp->findChild<SheetLine*>("DayPlanRowTitle")->font().strikeOut());
}

TEST_F(DayPlanSheetTest, TodayCopiesALeftoverFromNowSelectsItAndStaysOpen) {
  const TaskBlock missed = leftover("Call the bank", 15);
  drainEvents();
  open();
  clickButton(rowOf("DayPlanLeftoverRow", missed.id), "Today");
  drainEvents();
  ASSERT_TRUE(sheet<DayPlanSheet>());
  const QString copyId = soleSelected();
  ASSERT_FALSE(copyId.isEmpty());
  // Today makes a new task and leaves the missed one in place, so the selected id must differ and
  // both rows are visible at the end.
  ASSERT_NE(copyId, missed.id);
  const auto copy = repo().tasks().getBlock(copyId);
  ASSERT_TRUE(copy && *copy);
  EXPECT_EQ((*copy)->title, "Call the bank");
  EXPECT_EQ((*copy)->state, "upcoming");
  EXPECT_GE((*copy)->start, clock().now());
  EXPECT_TRUE(rowOf("DayPlanLeftoverRow", missed.id));
  EXPECT_TRUE(rowOf("DayPlanTodayRow", copyId));
}

TEST_F(DayPlanSheetTest, LetGoCancelsTheLeftoverAndItLeavesTheList) {
  const TaskBlock missed = leftover("Call the bank", 15);
  drainEvents();
  open();
  clickButton(rowOf("DayPlanLeftoverRow", missed.id), "Let go");
  drainEvents();
  ASSERT_TRUE(sheet<DayPlanSheet>());
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Cancel block");
  // Letting go changes the state and does not delete the task, so it can still be read back even
  // though its row has gone.
  EXPECT_EQ((*repo().tasks().getBlock(missed.id))->state, "cancelled");
  EXPECT_FALSE(rowOf("DayPlanLeftoverRow", missed.id));
  EXPECT_EQ(sheet<DayPlanSheet>()->headline(), "Nothing planned, nothing waiting. A blank day.");
}

TEST_F(DayPlanSheetTest, ScheduleAtTenPastTenPlacesTheTrayTaskAtHalfPastAndSelectsIt) {
  clock().set(onJune(10, 10, 10));
  // Scheduling moves this very task, unlike the copy made from a leftover, so its id is expected
  // in the selection and in today's list.
  const TaskBlock idea = repo().tasks().createUnscheduled("Idea").value();
  drainEvents();
  open();
  clickButton(rowOf("DayPlanTrayRow", idea.id), "Schedule");
  drainEvents();
  ASSERT_TRUE(sheet<DayPlanSheet>());
  EXPECT_EQ(soleSelected(), idea.id);
  const TaskBlock placed = **repo().tasks().getBlock(idea.id);
  EXPECT_FALSE(placed.unscheduled);
  EXPECT_EQ(placed.start, onJune(10, 10, 30));
  EXPECT_TRUE(rowOf("DayPlanTodayRow", idea.id));
}

TEST_F(DayPlanSheetTest, ARowOfTodaySelectsCentresAndCloses) {
  const TaskBlock report = createTask("Write report", onJune(10, 16), 60);
  drainEvents();
  open();
  QWidget* row = rowOf("DayPlanTodayRow", report.id);
  ASSERT_TRUE(row);
  const QPointF inside(5, 5);
  // A release by itself is enough to trigger the row, so no press is sent before it.
  QMouseEvent up(QEvent::MouseButtonRelease, inside, row->mapToGlobal(inside), Qt::LeftButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(row, &up);
  drainEvents();
  EXPECT_FALSE(overlay());
  EXPECT_EQ(soleSelected(), report.id);
  const TimelineViewport& view = container().read(timelineViewportProvider).state();
  const Instant middle =
      view.viewStart + roundedMillis(view.viewportWidth / view.pixelsPerSecond / 2 * 1000);
  EXPECT_LE(std::chrono::abs(middle - instantFrom(report.start)), std::chrono::seconds(1));
}

TEST_F(DayPlanSheetTest, AFailedActionSaysSoInTheSnackBarAndKeepsTheSheetOpen) {
  const TaskBlock missed = leftover("Call the bank", 15);
  drainEvents();
  open();
  // Trashed after the sheet drew its row: the copy is refused.
  ASSERT_TRUE(repo().trash().deleteBlock(missed.id));
  clickButton(rowOf("DayPlanLeftoverRow", missed.id), "Today");
  ASSERT_TRUE(sheet<DayPlanSheet>());
  EXPECT_EQ(windowSnackBar(container(), &window()).message(),
            "Could not bring that task to today.");
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
}

TEST_F(DayPlanSheetTest, EveryFailedRowActionSaysSoAndKeepsTheSheetOpen) {
  const TaskBlock missed = leftover("Call the bank", 15);
  const TaskBlock idea = repo().tasks().createUnscheduled("Idea").value();
  drainEvents();
  open();
  // The rows are looked up before the table is dropped. The pointers are used across all three
  // clicks, so the failed actions must leave these rows in place.
  QWidget* leftoverRow = rowOf("DayPlanLeftoverRow", missed.id);
  QWidget* trayRow = rowOf("DayPlanTrayRow", idea.id);
  // The database loses its tasks table under the open sheet: every write fails.
  ASSERT_TRUE(container().read(databaseProvider)->execute("DROP TABLE task_blocks"));
  const std::pair<QWidget*, const char*> cases[] = {
      {leftoverRow, "Today"}, {leftoverRow, "Let go"}, {trayRow, "Schedule"}};
  // Matched to the cases by index, so both arrays have to keep the same order. The three sentences
  // differ, so a message left from the previous click cannot satisfy the next check.
  const char* sentences[] = {"Could not bring that task to today.", "Could not let that task go.",
                             "Could not schedule that task."};
  for (int i = 0; i < 3; ++i) {
    clickButton(cases[i].first, cases[i].second);
    ASSERT_TRUE(sheet<DayPlanSheet>()) << cases[i].second;
    EXPECT_EQ(windowSnackBar(container(), &window()).message(), sentences[i]);
  }
}

TEST_F(DayPlanSheetTest, PlanTodayInThePaletteOpensTheDayPlan) {
  showCommandPalette(container(), &window());
  drainEvents();
  sheet<CommandPalette>()->queryChanged("Plan today");
  sheet<CommandPalette>()->runHighlighted();
  // The command closes the palette first and opens the plan with the events that follow.
  drainEvents();
  EXPECT_TRUE(sheet<DayPlanSheet>());
}

TEST_F(DayPlanSheetTest, CtrlPInTheAppOpensTheDayPlan) {
  // Builds the whole app with a window of its own, so the sheet is searched for under the app and
  // not through the fixture's helper.
  TarpinApp app(container());
  app.resize(1200, 800);
  app.show();
  drainEvents();
  auto* home = app.findChild<HomeScreen*>();
  ASSERT_TRUE(home);
  // The key goes straight to the home screen, so the test does not depend on which widget has the
  // focus.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
  QApplication::sendEvent(home, &press);
  drainEvents();
  EXPECT_TRUE(app.findChild<DayPlanSheet*>());
}

}  // namespace
}  // namespace nolvex
