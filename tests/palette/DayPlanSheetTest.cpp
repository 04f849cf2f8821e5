#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>

#include "PaletteFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "screens/HomeScreen.h"
#include "screens/TarpinApp.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/shell/ShellRequests.h"
#include "state/timeline/TimelineViewportNotifier.h"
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
    EXPECT_TRUE(repo().tasks().markMissed(task.id));
    return task;
  }
  QWidget* rowOf(const QString& objectName, const QString& id) {
    for (QWidget* row : sheet<DayPlanSheet>()->findChildren<QWidget*>(objectName)) {
      if (row->isVisibleTo(sheet<DayPlanSheet>()) && row->property(kDayPlanRowTaskId) == id)
        return row;
    }
    return nullptr;
  }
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
  void clickButton(QWidget* row, const QString& label) {
    ASSERT_TRUE(row);
    for (auto* button : row->findChildren<SheetMiniButton*>()) {
      if (button->text() == label) {
        button->click();
        return;
      }
    }
    FAIL() << "no button " << label.toStdString();
  }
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

TEST_F(DayPlanSheetTest, ShowsTheThreeSectionsAndAtMostEightTrayRows) {
  leftover("Call the bank", 15);
  const TaskBlock done = createTask("Stand-up", onJune(10, 9), 30);
  ASSERT_TRUE(repo().tasks().complete(done.id));
  createTask("Write report", onJune(10, 14), 90);
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(repo().tasks().createUnscheduled(QString("Idea %1").arg(i)));
  drainEvents();
  DayPlanSheet* plan = open();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->headline(), "1 thing didn't happen yesterday.");
  EXPECT_EQ(plan->booked(), "2h booked");
  EXPECT_EQ(visibleTexts("DayPlanSection"),
            (QStringList{"DIDN'T HAPPEN YESTERDAY", "ON TODAY", "COULD PULL IN"}));
  EXPECT_EQ(visibleRows("DayPlanLeftoverRow"), 1);
  EXPECT_EQ(visibleRows("DayPlanTodayRow"), 2);
  EXPECT_EQ(visibleRows("DayPlanTrayRow"), 8);
  EXPECT_EQ(visibleTexts("DayPlanMore"), QStringList{"+ 4 more in the tray"});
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
  EXPECT_EQ((*repo().tasks().getBlock(missed.id))->state, "cancelled");
  EXPECT_FALSE(rowOf("DayPlanLeftoverRow", missed.id));
  EXPECT_EQ(sheet<DayPlanSheet>()->headline(), "Nothing planned, nothing waiting. A blank day.");
}

TEST_F(DayPlanSheetTest, ScheduleAtTenPastTenPlacesTheTrayTaskAtHalfPastAndSelectsIt) {
  clock().set(onJune(10, 10, 10));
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
  ASSERT_TRUE(repo().tasks().deleteBlock(missed.id));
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
  QWidget* leftoverRow = rowOf("DayPlanLeftoverRow", missed.id);
  QWidget* trayRow = rowOf("DayPlanTrayRow", idea.id);
  // The database loses its tasks table under the open sheet: every write fails.
  ASSERT_TRUE(container().read(databaseProvider)->execute("DROP TABLE task_blocks"));
  const std::pair<QWidget*, const char*> cases[] = {
      {leftoverRow, "Today"}, {leftoverRow, "Let go"}, {trayRow, "Schedule"}};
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
  drainEvents();
  EXPECT_TRUE(sheet<DayPlanSheet>());
}

TEST_F(DayPlanSheetTest, CtrlPInTheAppOpensTheDayPlan) {
  TarpinApp app(container());
  app.resize(1200, 800);
  app.show();
  drainEvents();
  auto* home = app.findChild<HomeScreen*>();
  ASSERT_TRUE(home);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
  QApplication::sendEvent(home, &press);
  drainEvents();
  EXPECT_TRUE(app.findChild<DayPlanSheet*>());
}

}  // namespace
}  // namespace nolvex
