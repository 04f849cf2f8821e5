/*
 * Checks the task table from outside: tests write tasks through the fixture, open the view, send
 * it mouse taps and compare what the header and body show with what the container's providers
 * hold. The providers outlive a view, so sort and selection can be checked apart from the widget.
 * The tasks start in June 2025, and the day number gives a task's place in the default order.
 */
#include <gtest/gtest.h>

#include "ViewInput.h"
#include "WorkspaceFixture.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/table/TableBody.h"
#include "widgets/table/TableHeaderRow.h"
#include "widgets/table/TaskTableView.h"

namespace nolvex {
namespace {

using testing::drainEvents;

QDateTime june(int day, int hour = 9) {
  return QDateTime(QDate(2025, 6, day), QTime(hour, 0));
}

class TableViewTest : public testing::WorkspaceFixture {
 protected:
  std::unique_ptr<TaskTableView> openView() {
    // Set before the view exists, because the row test checks that this value stays on Table after
    // one tap and leaves it after another.
    container().set(workspaceViewProvider, WorkspaceView::Table);
    auto view = std::make_unique<TaskTableView>(container());
    view->resize(1000, 500);
    drainEvents();
    return view;
  }

  QStringList shownTitles(const TaskTableView& view) {
    QStringList titles;
    for (const TaskBlock& task : view.body()->rows()) titles.append(task.title);
    return titles;
  }

  // Taps the header of the column at that position.
  void tapHeader(TaskTableView& view, int column) {
    testing::tap(view.header(), *view.header()->centreOf(column));
    drainEvents();
  }
};

TEST_F(TableViewTest, EmptyTableShowsTheHeaderOverAMessage) {
  auto view = openView();
  EXPECT_EQ(view->header()->texts(),
            (QStringList{"TITLE", "SCHEDULED ▲", "DUE", "PRIORITY", "STATUS", ""}));
  EXPECT_TRUE(view->isEmptyShown());
  EXPECT_TRUE(view->body()->rows().empty());
}

TEST_F(TableViewTest, HeaderTapsSortAndTheSortOutlivesTheView) {
  // Two of the four tasks get a due date. The property on the fourth adds an HOURS column, which
  // moves the blank tags column from index 5 to 6.
  addTask("second", june(11), [](TaskBlock& t) { t.dueAt = june(20); });
  addTask("first", june(10));
  addTask("third", june(12), [](TaskBlock& t) { t.dueAt = june(25); });
  addTask("fourth", june(13), [](TaskBlock& t) {
    t.propertiesJson = R"([{"name":"hours","value":"3"}])";
    t.priority = "high";
  });
  auto view = openView();
  EXPECT_FALSE(view->isEmptyShown());
  EXPECT_EQ(shownTitles(*view), (QStringList{"first", "second", "third", "fourth"}));
  EXPECT_EQ(view->header()->texts(),
            (QStringList{"TITLE", "SCHEDULED ▲", "DUE", "PRIORITY", "STATUS", "HOURS", ""}));

  tapHeader(*view, 2);
  // Undated tasks stay last in both directions, first before fourth; only the dated pair turns
  // round.
  EXPECT_EQ(shownTitles(*view), (QStringList{"second", "third", "first", "fourth"}));
  tapHeader(*view, 2);
  EXPECT_EQ(view->header()->texts()[2], "DUE ▼");
  EXPECT_EQ(shownTitles(*view), (QStringList{"third", "second", "first", "fourth"}));

  // Two taps leave the title column descending, so the next expectation shows that a new column
  // starts ascending again.
  tapHeader(*view, 0);
  tapHeader(*view, 0);
  tapHeader(*view, 3);
  EXPECT_EQ(container().read(tableSortProvider), (TableSort{"priority", true}));
  EXPECT_EQ(shownTitles(*view).last(), "fourth");

  tapHeader(*view, 6);  // the tags column does not sort
  EXPECT_EQ(container().read(tableSortProvider), (TableSort{"priority", true}));
  view.reset();
  EXPECT_EQ(openView()->header()->texts()[3], "PRIORITY ▲");
}

TEST_F(TableViewTest, RowTapsSelectAndGoToScheduledTasksOnly) {
  // An unscheduled task still has a start, here 9 June, and that puts it in row 0.
  const TaskBlock tray = addTask("tray", june(9), [](TaskBlock& t) { t.unscheduled = true; });
  const TaskBlock planned = addTask("planned", june(14, 15));
  auto view = openView();
  ASSERT_EQ(shownTitles(*view), (QStringList{"tray", "planned"}));

  testing::tap(view->body(), *view->body()->centreOfRow(0));
  drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().soleId(), tray.id);
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Table);

  testing::tap(view->body(), *view->body()->centreOfRow(1));
  EXPECT_EQ(container().read(selectionProvider).state().soleId(), planned.id);
  // Read before the events are drained: the viewport has already moved by then, while the view
  // switch is checked only after draining.
  const Micros offBy =
      container().read(timelineViewportProvider).state().centerTime() - instantFrom(planned.start);
  EXPECT_LE(std::abs(offBy.count()), 1000);
  drainEvents();
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Timeline);
}

TEST_F(TableViewTest, SealedTaskTitlesNeverReachTheScreen) {
  addSealedTask("Secret plans", june(9));
  addTask("Visible", june(10));
  auto view = openView();
  // The sealed task keeps its row and loses just its title; the size check guards the two lookups.
  ASSERT_EQ(view->body()->rows().size(), 2u);
  EXPECT_TRUE(view->body()->rows()[0].title.isEmpty());
  EXPECT_EQ(view->body()->rows()[1].title, "Visible");
}

}  // namespace
}  // namespace nolvex
