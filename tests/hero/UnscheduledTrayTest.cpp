/*
 * Works the tray of tasks without a set time through its own buttons, then checks the rows shown,
 * the selection and what the repository has stored. Tray and tests share the fixture's container,
 * so a task made through the repository shows up in the tray. Updates arrive through the event
 * loop, so events are drained after building the tray or clicking and before reading it. The
 * fixture's clock supplies the present moment.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>

#include "core/Clock.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/shell/TitleTyping.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/hero/HeroIconButton.h"
#include "widgets/hero/UnscheduledTray.h"

namespace nolvex {
namespace {

class UnscheduledTrays : public testing::AppFixture {
 protected:
  // The repository stays owned by the container; this is the same one the tray uses.
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
};

TEST_F(UnscheduledTrays, EmptyThenAddedAndSelected) {
  UnscheduledTray tray(container());
  testing::drainEvents();
  EXPECT_EQ(tray.width(), 300);
  EXPECT_EQ(tray.headerText(), "Nothing waiting");
  EXPECT_FALSE(tray.hint().isHidden());
  EXPECT_EQ(tray.addButton().toolTip(), "Add something without picking a time");
  EXPECT_EQ(Tooltips::waitOf(&tray.addButton()), 400);
  tray.addButton().click();
  testing::drainEvents();
  EXPECT_EQ(tray.headerText(), "1 unscheduled");
  EXPECT_EQ(tray.rowTitles(), QStringList{"Untitled"});
  // Adding also selects the new task, which is how the test learns its id. With nothing selected,
  // value(0) gives an empty string where plain indexing would go out of range.
  const QString id = container().read(selectionProvider).state().ids().value(0);
  const HeroIconButton* place = tray.placeButton(id);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->toolTip(), "Put this on the timeline");
  EXPECT_EQ(Tooltips::waitOf(place), 400);
  EXPECT_TRUE(tray.hint().isHidden());
  ASSERT_EQ(container().read(selectionProvider).state().ids().size(), 1);
  // Opened for the user to name it: its inspector puts the keyboard in the title.
  EXPECT_EQ(container().read(titleTypingRequestProvider), std::optional<QString>(id));
}

TEST_F(UnscheduledTrays, TwentyTasksScrollOldestFirst) {
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(repo().tasks().createUnscheduled(QStringLiteral("Task %1").arg(i)).ok());
    // Gives each task its own moment of creation. With one shared moment, oldest first would not
    // decide the order.
    clock().advanceSeconds(1);
  }
  UnscheduledTray tray(container());
  testing::drainEvents();
  ASSERT_EQ(tray.rowTitles().size(), 20);
  EXPECT_EQ(tray.rowTitles().front(), "Task 0");
  // Twenty rows in a height of 150 would leave 7.5 each, so the area has to stay at this height
  // and scroll.
  EXPECT_EQ(tray.rows().height(), 150);
}

TEST_F(UnscheduledTrays, PuttingOnTheTimelineTakesTheComingHalfHour) {
  struct Case {
    QTime now;
    QTime start;
  };
  int day = 0;
  // The start is the next half-hour mark after now: 10:10 goes to 10:30, and 10:40 passes into the
  // next hour at 11:00.
  for (const Case& c : std::vector<Case>{{QTime(10, 10), QTime(10, 30)},
                                         {QTime(10, 40), QTime(11, 0)}}) {
    // Each case on a day of its own, so the lane is free.
    clock().set(QDateTime(testing::defaultTestNow().date().addDays(day++), c.now));
    auto made = repo().tasks().createUnscheduled(QStringLiteral("Walk"));
    ASSERT_TRUE(made.ok());
    // A task without a set time still has a start and an end. Their distance is noted before
    // placing, because placing must move the task without changing its length.
    const qint64 length = made.value().start.secsTo(made.value().end);
    UnscheduledTray tray(container());
    testing::drainEvents();
    HeroIconButton* place = tray.placeButton(made.value().id);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->toolTip(), "Put this on the timeline");
    place->click();
    testing::drainEvents();
    // Read again from the store, since the block returned at creation still holds the old start.
    auto stored = repo().tasks().getBlock(made.value().id);
    // Two things are checked: that the read succeeded, and that it found a block.
    ASSERT_TRUE(stored.ok() && stored.value());
    EXPECT_EQ(stored.value()->start.time(), c.start);
    EXPECT_EQ(stored.value()->start.secsTo(stored.value()->end), length);
    EXPECT_EQ(container().read(selectionProvider).state().ids(),
              QStringList{made.value().id});
    // The newest undo step must be the placing, not the creation that came before it.
    EXPECT_EQ(container().read(taskRepositoryProvider)->undoManager().state().undoLabel,
              QStringLiteral("Schedule task"));
    // Once it has a time, the task leaves the tray without the tray being rebuilt.
    EXPECT_TRUE(tray.rowTitles().isEmpty());
  }
}

}  // namespace
}  // namespace nolvex
