/*
 * Drives the whole home screen to check which view fills its bottom pane. A test sets the
 * workspace view in the container, drains events so the pane swaps its widget, and then taps
 * inside the new widget. Month and table answer a tap by returning the pane to the timeline, while
 * board and gallery stay and change the selection instead.
 */
#include <gtest/gtest.h>

#include "ViewInput.h"
#include "WorkspaceFixture.h"
#include "screens/HomeScreen.h"
#include "state/shell/Selection.h"
#include "state/shell/VisibleMonth.h"
#include "state/shell/WorkspaceCells.h"
#include "widgets/board/BoardView.h"
#include "widgets/board/GalleryTiles.h"
#include "widgets/board/GalleryView.h"
#include "widgets/board/KanbanColumn.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/TimelineArea.h"
#include "widgets/month/MonthGridView.h"
#include "widgets/month/MonthView.h"
#include "widgets/table/TableBody.h"
#include "widgets/table/TaskTableView.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class HomeBottomPaneTest : public testing::WorkspaceFixture {
 protected:
  // Tests add their tasks before calling this, and the drain lets the first bottom view load.
  void open() {
    screen = std::make_unique<HomeScreen>(container());
    screen->resize(1360, 860);
    screen->show();
    drainEvents();
  }

  // Gives null when the pane currently holds another kind of view, so the result doubles as a type
  // check. The pointer is borrowed from the pane and must be fetched again after a switch.
  template <class View>
  View* bottomView() const {
    return qobject_cast<View*>(screen->bottomPane()->view());
  }

  std::unique_ptr<HomeScreen> screen;
};

// The tapped view is replaced by the timeline it asked for, after its own tap has returned.
TEST_F(HomeBottomPaneTest, MonthAndTableTakeTheBottomPaneAndHandItBackOnATap) {
  addTask("planned", QDateTime(QDate(2025, 6, 12), QTime(14, 0)));
  open();
  EXPECT_TRUE(bottomView<TimelineArea>());

  container().set(workspaceViewProvider, WorkspaceView::Month);
  drainEvents();
  auto* month = bottomView<MonthView>();
  ASSERT_TRUE(month);
  // The month view opens on June 2025, so the 20th has a cell and centreOf() has a value to
  // dereference.
  testing::tap(month->grid(), *month->grid()->centreOf(QDate(2025, 6, 20)));
  drainEvents();
  EXPECT_TRUE(bottomView<TimelineArea>());

  container().set(workspaceViewProvider, WorkspaceView::Table);
  drainEvents();
  auto* table = bottomView<TaskTableView>();
  ASSERT_TRUE(table);
  // The row must be loaded before its centre is asked for, hence the fatal check.
  ASSERT_EQ(table->body()->rows().size(), 1u);
  testing::tap(table->body(), *table->body()->centreOfRow(0));
  drainEvents();
  EXPECT_TRUE(bottomView<TimelineArea>());
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Timeline);
}

// Board and gallery keep the bottom pane on a tap: the task comes up in the top pane instead.
TEST_F(HomeBottomPaneTest, BoardAndGalleryTakeTheBottomPaneAndKeepItOnATap) {
  const TaskBlock task = addTask("planned", QDateTime(QDate(2025, 6, 10), QTime(14, 0)));
  open();

  container().set(workspaceViewProvider, WorkspaceView::Board);
  drainEvents();
  auto* board = bottomView<BoardView>();
  ASSERT_TRUE(board);
  ASSERT_EQ(board->columnCount(), 1);
  KanbanColumn* column = board->columnAt(0);
  QWidget* cards = column->list()->viewport();
  // cardCentre() answers in the column's coordinates, but the tap goes to the list's viewport, so
  // the point is mapped across first.
  testing::tap(cards, cards->mapFrom(column, *column->cardCentre(task.id)));
  drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{task.id});
  // Comparing with the earlier pointer shows that the pane kept the same board, not merely a view
  // of the same type.
  EXPECT_EQ(bottomView<BoardView>(), board);

  // The board's tap left this task selected. Without clearing it, the gallery check would pass
  // even if its tap did nothing.
  container().read(selectionProvider).clear();
  container().set(workspaceViewProvider, WorkspaceView::Gallery);
  drainEvents();
  auto* gallery = bottomView<GalleryView>();
  ASSERT_TRUE(gallery);
  GalleryTiles* tiles = gallery->tiles();
  testing::tap(tiles->viewport(), tiles->tileInView(0).center().toPoint());
  drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{task.id});
  EXPECT_EQ(bottomView<GalleryView>(), gallery);
}

}  // namespace
}  // namespace nolvex
