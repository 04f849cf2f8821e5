/*
 * Opens the whole home screen on the fixture's container and checks the toolbar strip and the view
 * switcher in it. Widgets are found by type, and a switch is made by triggering the menu action
 * with the wanted label and draining events before the bottom pane's view is examined. The screen
 * has to be open before a choice is made.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "WorkspaceFixture.h"
#include "screens/HomeScreen.h"
#include "state/shell/WorkspaceCells.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/PlaceholderPane.h"
#include "widgets/home/TimelineArea.h"
#include "widgets/month/MonthView.h"
#include "widgets/table/TaskTableView.h"
#include "widgets/toolbar/TimelineToolbar.h"
#include "widgets/toolbar/WorkspaceViewSwitcher.h"

namespace nolvex {
namespace {

class ToolbarViewSwitchTest : public testing::WorkspaceFixture {
 protected:
  void open() {
    screen = std::make_unique<HomeScreen>(container());
    screen->resize(1360, 860);
    screen->show();
    testing::drainEvents();
  }

  void choose(const QString& label) {
    auto* switcher = screen->findChild<WorkspaceViewSwitcher*>();
    ASSERT_TRUE(switcher);
    QMenu* menu = switcher->buildMenu();
    // A label that matches no action triggers nothing, and the caller's check of the pane is what
    // fails.
    for (QAction* action : menu->actions()) {
      if (action->text() == label) action->trigger();
    }
    // The menu belongs to this helper once built, so it is deleted after its action has run.
    delete menu;
    testing::drainEvents();
  }

  std::unique_ptr<HomeScreen> screen;
};

TEST_F(ToolbarViewSwitchTest, TheStripStandsBetweenThePanesInPlaceOfThePlaceholder) {
  open();
  auto* toolbar = screen->findChild<TimelineToolbar*>();
  ASSERT_TRUE(toolbar);
  EXPECT_TRUE(toolbar->isVisible());
  for (PlaceholderPane* pane : screen->findChildren<PlaceholderPane*>()) {
    EXPECT_NE(pane->viewName(), "Timeline toolbar");
    EXPECT_FALSE(toolbar->isAncestorOf(pane));
  }
}

TEST_F(ToolbarViewSwitchTest, ChoosingMonthOrTableSwitchesTheBottomPane) {
  open();
  choose("Month");
  EXPECT_TRUE(qobject_cast<MonthView*>(screen->bottomPane()->view()));
  choose("Table");
  EXPECT_TRUE(qobject_cast<TaskTableView*>(screen->bottomPane()->view()));
  choose("Timeline");
  EXPECT_TRUE(qobject_cast<TimelineArea*>(screen->bottomPane()->view()));
}

}  // namespace
}  // namespace nolvex
