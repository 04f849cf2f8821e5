/*
 * Checks how the pane around the canvas reflects the open board and what its one button leaves
 * behind. The open board and the task selection live in the shared container, so tests change them
 * there, drain the event loop and read either the pane's texts or the container again. Closing a
 * task's board moves the selection to that task, while closing the global one leaves the selection
 * alone.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "BoardFixture.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "widgets/board/MoodboardPane.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class MoodboardPaneTest : public testing::BoardFixture {};

TEST_F(MoodboardPaneTest, TitleAndButtonFollowTheOpenBoard) {
  auto named = repo().tasks().createUnscheduled(QStringLiteral("  Launch plan "));
  auto blank = repo().tasks().createUnscheduled(QStringLiteral("   "));
  ASSERT_TRUE(named && blank);
  // The pane is built once, before any task board is opened, so the later titles show that it
  // follows changes and does not just read the board at construction.
  MoodboardPane pane(container());
  pane.resize(1200, 800);
  drainEvents();
  EXPECT_EQ(pane.titleText(), QStringLiteral("Visual Board"));
  EXPECT_EQ(pane.closeButton()->text(), QStringLiteral("Close"));

  openBoard(container(), named.value().id);
  drainEvents();
  // The spaces around the task's name are trimmed. A name made only of spaces has nothing left to
  // show and falls back to "Task Board" below.
  EXPECT_EQ(pane.titleText(), QStringLiteral("Launch plan · Board"));
  EXPECT_EQ(pane.closeButton()->text(), QStringLiteral("Done"));

  openBoard(container(), blank.value().id);
  drainEvents();
  EXPECT_EQ(pane.titleText(), QStringLiteral("Task Board"));
}

TEST_F(MoodboardPaneTest, DoneClosesTheBoardAndSelectsItsTaskAlone) {
  auto task = repo().tasks().createUnscheduled(QStringLiteral("Trip"));
  auto other = repo().tasks().createUnscheduled(QStringLiteral("Other"));
  ASSERT_TRUE(task && other);
  // Another task is selected first, so the final check shows that it was replaced and not merely
  // joined by the board's task.
  container().read(selectionProvider).selectOnly(other.value().id);
  openBoard(container(), task.value().id);
  MoodboardPane pane(container());
  drainEvents();
  pane.closeButton()->click();
  drainEvents();
  EXPECT_EQ(container().read(openBoardBlockProvider), std::nullopt);
  EXPECT_EQ(container().read(selectionProvider).state().ids(),
            QStringList({task.value().id}));
}

TEST_F(MoodboardPaneTest, CloseOnTheGlobalBoardSelectsNothingNew) {
  auto other = repo().tasks().createUnscheduled(QStringLiteral("Other"));
  ASSERT_TRUE(other);
  container().read(selectionProvider).selectOnly(other.value().id);
  openBoard(container());
  MoodboardPane pane(container());
  drainEvents();
  pane.closeButton()->click();
  drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList({other.value().id}));
}

}  // namespace
}  // namespace nolvex
