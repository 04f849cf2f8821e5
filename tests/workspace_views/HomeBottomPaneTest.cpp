#include <gtest/gtest.h>

#include "ViewInput.h"
#include "WorkspaceFixture.h"
#include "screens/HomeScreen.h"
#include "state/shell/VisibleMonth.h"
#include "state/shell/WorkspaceCells.h"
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
  void open() {
    screen = std::make_unique<HomeScreen>(container());
    screen->resize(1360, 860);
    screen->show();
    drainEvents();
  }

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
  testing::tap(month->grid(), *month->grid()->centreOf(QDate(2025, 6, 20)));
  drainEvents();
  EXPECT_TRUE(bottomView<TimelineArea>());

  container().set(workspaceViewProvider, WorkspaceView::Table);
  drainEvents();
  auto* table = bottomView<TaskTableView>();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->body()->rows().size(), 1u);
  testing::tap(table->body(), *table->body()->centreOfRow(0));
  drainEvents();
  EXPECT_TRUE(bottomView<TimelineArea>());
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Timeline);
}

}  // namespace
}  // namespace nolvex
