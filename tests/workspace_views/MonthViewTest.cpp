/*
 * Covers the month view from its task data to its taps. Tasks are counted by the local day they
 * start on, so tests that depend on day boundaries pin the time zone first. The shown month, the
 * workspace view and the timeline's viewport live in the container, where the view reads and
 * writes them, and tests look there for the effect of a click. Task lists load asynchronously: a
 * test subscribes to the list, drains events and then reads its value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "ViewInput.h"
#include "WorkspaceFixture.h"
#include "support/ScopedTimeZone.h"
#include "data/tables/Tracks.h"
#include "state/repository/MonthTaskCells.h"
#include "state/repository/TaskCells.h"
#include "state/shell/VisibleMonth.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/month/MonthDayCounts.h"
#include "widgets/month/MonthGridView.h"
#include "widgets/month/MonthNavButton.h"
#include "widgets/month/MonthView.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::taskValue;


class MonthViewTest : public testing::WorkspaceFixture {
 protected:
  // The view is resized but not shown; draining lets the pending layout and data arrive before a
  // test measures or taps it.
  std::unique_ptr<MonthView> openView(QSize size = {840, 560}) {
    auto view = std::make_unique<MonthView>(container());
    view->resize(size);
    drainEvents();
    return view;
  }

  // The instant in the middle of the timeline, which is what a tap on a day moves.
  Instant viewportCentre() {
    return container().read(timelineViewportProvider).state().centerTime();
  }

  // A lane of a shared space, "shared-lane", whose tasks stay out of the personal list.
  void addSharedLane() {
    Track shared;
    shared.id = "shared-lane";
    shared.name = "Team";
    shared.position = 1;
    shared.createdAt = testing::defaultTestNow();
    shared.cospaceId = "space-1";
    // A fatal assertion needs a void function and leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(db().upsertTrack(shared.toCompanion()));
  }
};

// Covers what counts towards a day and what does not: completed tasks do, unscheduled and deleted
// ones do not.
TEST_F(MonthViewTest, CountsScheduledTasksOnTheLocalDayTheyStart) {
  const testing::ScopedTimeZone zone("Europe/Berlin");
  const QDate june3(2025, 6, 3);
  std::vector<TaskBlock> tasks;
  // Five tasks start from 8:00 to 12:00, and the first two are completed, which gives the "2/5"
  // below.
  for (int i = 0; i < 5; ++i) {
    TaskBlock task = taskValue("t", QDateTime(june3, QTime(8 + i, 0)));
    if (i < 2) task.state = "completed";
    tasks.push_back(task);
  }
  for (int i = 0; i < 3; ++i) {
    TaskBlock task = taskValue("done", QDateTime(QDate(2025, 6, 4), QTime(9, 0)));
    task.state = "completed";
    tasks.push_back(task);
  }
  TaskBlock unscheduled = taskValue("tray", QDateTime(QDate(2025, 6, 5), QTime(9, 0)));
  unscheduled.unscheduled = true;
  TaskBlock deleted = taskValue("gone", QDateTime(QDate(2025, 6, 5), QTime(10, 0)));
  deleted.deleted = true;
  // Runs past midnight: counted on the day it starts only.
  TaskBlock late = taskValue("late", QDateTime(QDate(2025, 6, 6), QTime(23, 30)));
  // It ends at 02:30 on the 7th, which must still get no entry.
  late.end = late.start.addSecs(3 * 3600);
  tasks.insert(tasks.end(), {unscheduled, deleted, late});

  const auto counts = dayCountsByDate(tasks);
  EXPECT_EQ(dayCountText(counts.value(june3)), "2/5");
  EXPECT_EQ(dayCountText(counts.value(QDate(2025, 6, 4))), "3");
  // A day whose tasks are all left out has no key at all, rather than an entry with a total of
  // zero.
  EXPECT_FALSE(counts.contains(QDate(2025, 6, 5)));
  EXPECT_EQ(counts.value(QDate(2025, 6, 6)).total, 1);
  EXPECT_FALSE(counts.contains(QDate(2025, 6, 7)));
  // Completed tasks weigh in too: the intensity comes from the total of five, not from the three
  // still open.
  EXPECT_DOUBLE_EQ(counts.value(june3).intensity(), 5.0 / 6);
}

TEST_F(MonthViewTest, TappingADayCentresItsMiddleAndSwitchesToTheTimeline) {
  const testing::ScopedTimeZone zone("Europe/Berlin");
  container().set(workspaceViewProvider, WorkspaceView::Month);
  container().set(visibleMonthProvider, QDate(2025, 3, 1));
  auto view = openView();
  MonthGridView* grid = view->grid();

  struct Case {
    QDate day;
    QDateTime expected;
  };
  // The last Sunday of March 2025 is 23 hours long: 12 hours after midnight is 13:00.
  const std::vector<Case> cases{
      {QDate(2025, 3, 12), QDateTime(QDate(2025, 3, 12), QTime(12, 0))},
      {QDate(2025, 3, 30), QDateTime(QDate(2025, 3, 30), QTime(13, 0))},
  };
  // Events are not drained inside the loop, so both days are tapped on the same grid before the
  // switch to the timeline is checked.
  for (const Case& c : cases) {
    const auto centre = grid->centreOf(c.day);
    ASSERT_TRUE(centre);
    testing::tap(grid, *centre);
    const Micros offBy = viewportCentre() - instantFrom(c.expected);
    // The difference is in microseconds, so the centre may be off by at most one millisecond.
    EXPECT_LE(std::abs(offBy.count()), 1000) << c.day.toString(Qt::ISODate).toStdString();
    // A viewport that kept following the present would drift away from the day just picked.
    EXPECT_FALSE(container().read(timelineViewportProvider).state().autoFollow);
  }
  // Choosing a day leaves the shown month alone, so the month view can come back to it.
  EXPECT_EQ(container().read(visibleMonthProvider), QDate(2025, 3, 1));
  drainEvents();
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Timeline);
}

TEST_F(MonthViewTest, BlankCellsDoNothing) {
  container().set(workspaceViewProvider, WorkspaceView::Month);
  container().set(visibleMonthProvider, QDate(2025, 6, 1));  // six blanks before day 1
  auto view = openView();
  const Instant before = viewportCentre();
  // centreOf() works from a date and a blank has none, so the point comes from the layout, which
  // has a rectangle for blank cells too. Cell 2 is among the six blanks.
  testing::tap(view->grid(), view->grid()->layout().cellRect(2).center().toPoint());
  drainEvents();
  EXPECT_EQ(viewportCentre(), before);
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Month);
}

TEST_F(MonthViewTest, HeaderButtonsMoveTheShownMonthWhichOutlivesTheView) {
  auto view = openView();
  EXPECT_EQ(view->monthTitle(), "June 2025");
  EXPECT_EQ(view->previousButton()->toolTip(), "Previous month");
  EXPECT_EQ(view->nextButton()->toolTip(), "Next month");
  EXPECT_EQ(view->todayButton()->toolTip(), "Jump to this month");

  // Setting the month in the container stands in for earlier navigation; January makes the next
  // click cross a year boundary.
  container().set(visibleMonthProvider, QDate(2025, 1, 1));
  view->previousButton()->click();
  EXPECT_EQ(view->monthTitle(), "December 2024");
  view->nextButton()->click();
  view->nextButton()->click();
  EXPECT_EQ(view->monthTitle(), "February 2025");
  // February 2025 begins on a Saturday: 5 blanks + 28 days = 33 cells, hence five rows.
  EXPECT_EQ(view->grid()->grid().rowCount(), 5);

  // The first view is destroyed before the second opens, so the month can only have survived in
  // the container.
  view.reset();
  auto again = openView();
  EXPECT_EQ(again->monthTitle(), "February 2025");
  // The test clock stands in June 2025, so this leads to June whatever month was shown.
  again->todayButton()->click();
  EXPECT_EQ(container().read(visibleMonthProvider), QDate(2025, 6, 1));
}

TEST_F(MonthViewTest, ShortViewsScrollAsOneColumn) {
  auto tall = openView({840, 560});
  EXPECT_TRUE(tall->gridScrollsAlone());
  auto shortView = openView({840, 220});
  EXPECT_FALSE(shortView->gridScrollsAlone());
  // When the whole view scrolls together, the grid must be as tall as its content. Rounding up
  // keeps the last row from losing a fraction of a pixel.
  EXPECT_EQ(shortView->grid()->height(),
            static_cast<int>(std::ceil(shortView->grid()->layout().height())));
}

TEST_F(MonthViewTest, TasksOfSharedSpacesStayOutOfThePersonalList) {
  addSharedLane();
  const TaskBlock mine = addTask("mine", testing::defaultTestNow());
  addTask("theirs", testing::defaultTestNow(), [](TaskBlock& row) { row.trackId = "shared-lane"; });
  // The subscription is held for the rest of the test so that the list stays live while it loads
  // and is read.
  auto held = container().subscribe(personalBlocksProvider, [](const auto&) {});
  drainEvents();
  const auto& personal = container().read(personalBlocksProvider);
  ASSERT_TRUE(personal.hasValue());
  ASSERT_EQ(personal.value().size(), 1u);
  EXPECT_EQ(personal.value()[0].id, mine.id);
}

// The month view reads its month alone; it must count what the whole personal list counts for
// that month: tasks at both edges of the month, across the clocks' changes, long ones, one
// ending before it starts, and none from the trash, the tray or a shared space.
TEST_F(MonthViewTest, TheMonthsTasksAreThoseTheWholePersonalListStartsInIt) {
  const testing::ScopedTimeZone zone("Europe/Berlin");
  addSharedLane();
  // Returns a row edit that keeps its own copy of the end, since it runs after this call.
  const auto endingAt = [](const QDateTime& end) {
    return [end](TaskBlock& row) { row.end = end; };
  };
  // In Berlin the clocks change within March and October; June is the plain month to compare with.
  const QDate months[] = {QDate(2025, 3, 1), QDate(2025, 6, 1), QDate(2025, 10, 1)};
  for (const QDate& month : months) {
    const QDateTime first = month.startOfDay();
    const QDateTime next = month.addMonths(1).startOfDay();
    // Of the ten tasks added for a month, four belong to it: the first instant, the last second,
    // the one ending before it starts, and the completed one. Merely reaching into the month does
    // not count.
    addTask("at the first instant", first);
    addTask("a second before, ending inside", first.addSecs(-1), endingAt(first.addSecs(3600)));
    addTask("a week long, ending inside", first.addDays(-7), endingAt(first.addDays(1)));
    addTask("the last second", next.addSecs(-1));
    addTask("at the next month's first instant", next);
    addTask("ending before it starts", first.addDays(3), endingAt(first.addDays(2)));
    addTask("completed", first.addDays(4), [](TaskBlock& row) { row.state = "completed"; });
    addTask("in the trash", first.addDays(5), [](TaskBlock& row) { row.deleted = true; });
    addTask("in the tray", first.addDays(5), [](TaskBlock& row) { row.unscheduled = true; });
    addTask("a shared space's", first.addDays(6),
            [](TaskBlock& row) { row.trackId = "shared-lane"; });
  }
  // Around both clock changes: the night before, the missing and the repeated hour, the day after.
  for (const QDate& day : {QDate(2025, 3, 30), QDate(2025, 10, 26)}) {
    addTask("the night before", QDateTime(day.addDays(-1), QTime(23, 30)));
    addTask("over the change", QDateTime(day, QTime(1, 30)));
    addTask("after the change", QDateTime(day, QTime(3, 30)));
    addTask("the day after", QDateTime(day.addDays(1), QTime(0, 0)));
  }
  auto heldAll = container().subscribe(personalBlocksProvider, [](const auto&) {});
  drainEvents();
  const auto& personal = container().read(personalBlocksProvider);
  ASSERT_TRUE(personal.hasValue());

  for (const QDate& month : months) {
    SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
    // The subscription lasts for one pass of the loop, so months are loaded one at a time.
    auto held = container().subscribe(personalMonthBlocksProvider(month), [](const auto&) {});
    drainEvents();
    const auto& read = container().read(personalMonthBlocksProvider(month));
    ASSERT_TRUE(read.hasValue());
    QStringList expected;
    for (const TaskBlock& task : personal.value()) {
      // Membership goes by the local date. The first instant of June in Berlin is still 31 May in
      // UTC, so a UTC date would put it in the wrong month.
      const QDate day = task.start.toLocalTime().date();
      if (!task.deleted && !task.unscheduled && day.year() == month.year() &&
          day.month() == month.month()) {
        expected.append(task.id);
      }
    }
    QStringList got;
    for (const TaskBlock& task : read.value()) got.append(task.id);
    // Comparing the id lists checks the order as well as the members.
    EXPECT_EQ(got, expected);

    QHash<QDate, DayDensity> wholeCounts = dayCountsByDate(personal.value().copied());
    // erase() returns the following entry, so the loop moves on exactly once whether a day is kept
    // or dropped.
    for (auto day = wholeCounts.begin(); day != wholeCounts.end();) {
      const bool inMonth = day.key().year() == month.year() && day.key().month() == month.month();
      day = inMonth ? std::next(day) : wholeCounts.erase(day);
    }
    const QHash<QDate, DayDensity> monthCounts = dayCountsByDate(read.value());
    // Equal sizes here and the contains() check below together show that both hashes hold the same
    // days.
    ASSERT_EQ(monthCounts.keys().size(), wholeCounts.keys().size());
    for (auto day = wholeCounts.cbegin(); day != wholeCounts.cend(); ++day) {
      ASSERT_TRUE(monthCounts.contains(day.key())) << day.key().toString().toStdString();
      EXPECT_EQ(monthCounts.value(day.key()).total, day->total);
      EXPECT_EQ(monthCounts.value(day.key()).completed, day->completed);
    }
  }
  // A write in the shown month reaches the month's cell.
  auto held = container().subscribe(personalMonthBlocksProvider(months[1]), [](const auto&) {});
  drainEvents();
  // The size is copied out before the write because the list behind it is about to change.
  const size_t before = container().read(personalMonthBlocksProvider(months[1])).value().size();
  addTask("written later", months[1].addDays(9).startOfDay().addSecs(9 * 3600));
  drainEvents();
  EXPECT_EQ(container().read(personalMonthBlocksProvider(months[1])).value().size(), before + 1);
}

}  // namespace
}  // namespace nolvex
