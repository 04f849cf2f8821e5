// The gap finder's cell over the live tasks, and taking one of its offers.

#include "LanesFixture.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/timeline/GapCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/timeline/gaps/GapAcceptance.h"

namespace nolvex::testing {
namespace {

// Sets up a window from 08:10 to 12:00 with one busy hour at 09:00, and a 30-minute task at 14:00,
// outside the window, to find room for. Tests pick tool and selection, then compare the start
// times of the offers.
class GapCellsTest : public LanesFixture {
 protected:
  GapCellsTest() {
    addTask("busy", "default", at(9, 0), at(10, 0));
    addTask("mine", "default", at(14, 0), at(14, 30));
    TimelineViewportNotifier& viewport = container().read(timelineViewportProvider);
    viewport.setViewportWidth(1000);
    viewport.setVisibleRange(instantFrom(at(8, 10)), instantFrom(at(12, 0)));
    // Keeps the cell observed for the length of the test. The callback ignores the values because
    // the tests read them from the cell.
    watch_ = container().subscribe(gapCandidatesProvider, [](const auto&) {});
  }

  std::vector<QDateTime> offers() {
    // Lets pending changes reach the cell before it is read.
    drainEvents();
    std::vector<QDateTime> starts;
    for (const GapCandidate& c : container().read(gapCandidatesProvider)) {
      starts.push_back(toLocalDateTime(c.start));
    }
    return starts;
  }

  // Offers need both parts: the gap finder tool and exactly one selected task.
  void useGapFinderOn(const QString& id) {
    container().set(timelineToolProvider, TimelineTool::gapFinder);
    container().read(selectionProvider).selectOnly(id);
  }

  Subscription watch_;
};

TEST_F(GapCellsTest, OffersFreeTimeOfTheWindowForTheSelectedTask) {
  EXPECT_TRUE(offers().empty());  // select tool
  useGapFinderOn("mine");
  // The window opens at 08:10, and the first offer is moved up to 08:15; 30 minutes from there end
  // at 08:45, before the busy hour. The next free stretch starts at 10:00. A stretch gives one
  // offer at its beginning, not one for each slot that would fit.
  EXPECT_EQ(offers(), (std::vector<QDateTime>{at(8, 15), at(10, 0)}));

  // With two tasks selected there is no single length to look for, and the unknown id below has no
  // length at all.
  container().read(selectionProvider).selectMany({"mine", "busy"});
  EXPECT_TRUE(offers().empty());
  container().read(selectionProvider).selectOnly("gone");
  EXPECT_TRUE(offers().empty());
}

// The offers read from the window equal those read from every task, over windows swept across
// a day holding a task longer than any other, tasks ending exactly where a window starts, and
// trashed and tray tasks.
TEST_F(GapCellsTest, WindowedOffersEqualOffersOverEveryTask) {
  addTask("long", "default", at(0, 0).addDays(-5), at(8, 30));
  addTask("ends-at-ten", "default", at(9, 30), at(10, 0));
  addTask("late", "default", at(19, 0), at(21, 0));
  addTask("trashed", "default", at(11, 0), at(12, 0), std::nullopt, true);
  addTask("tray", "default", at(12, 0), at(13, 0));
  // The task is stored as a scheduled one first, then read back, marked unscheduled and written
  // again.
  TaskBlock tray = db().getBlock(QStringLiteral("tray")).value().value();
  tray.unscheduled = true;
  ASSERT_TRUE(db().upsertBlock(tray.toCompanion()));
  useGapFinderOn("mine");
  TimelineViewportNotifier& viewport = container().read(timelineViewportProvider);
  for (int hour = 0; hour < 22; ++hour) {
    // The 22 start hours with three lengths give 66 windows, from ones lying wholly inside the
    // long task to ones reaching past midnight.
    for (const int length : {1, 3, 10}) {
      const QDateTime from = at(0, 0).addSecs(hour * 3600LL);
      viewport.setVisibleRange(instantFrom(from), instantFrom(from.addSecs(length * 3600LL)));
      const std::vector<QDateTime> windowed = offers();
      const TaskBlock mine = db().getBlock(QStringLiteral("mine")).value().value();
      // The bounds are read back from the viewport, so both sides search the same range even if it
      // differs from the one requested.
      const TimelineViewport& view = viewport.state();
      std::vector<QDateTime> straight;
      // The reference result: the same search, fed with the spans of all stored tasks except the
      // one being placed instead of those the window query finds.
      for (const GapCandidate& c :
           findGaps(instantFrom(mine.end) - instantFrom(mine.start), view.viewStart,
                    view.viewEnd(),
                    busySpansExcept(db().getAllBlocks().value(), QStringLiteral("mine")))) {
        straight.push_back(toLocalDateTime(c.start));
      }
      EXPECT_EQ(windowed, straight) << hour << " " << length;
    }
  }
}

// The window still has free time around the busy hour, so the empty result comes from the length
// alone: zero for one task, minus one hour for the other.
TEST_F(GapCellsTest, ZeroOrNegativeLengthsGetNoOffers) {
  addTask("point", "default", at(15, 0), at(15, 0));
  addTask("backwards", "default", at(16, 0), at(15, 0));
  useGapFinderOn("point");
  EXPECT_TRUE(offers().empty());
  container().read(selectionProvider).selectOnly("backwards");
  EXPECT_TRUE(offers().empty());
}

TEST_F(GapCellsTest, AcceptingSchedulesTheTaskAndReturnsToSelect) {
  useGapFinderOn("mine");
  // A copy, because accepting changes the tool and with it the contents of the cell.
  const std::vector<GapCandidate> candidates = container().read(gapCandidatesProvider);
  ASSERT_EQ(candidates.size(), 2u);
  // The second offer starts at 10:00. The task keeps its 30 minutes and so moves from 14:00-14:30
  // to 10:00-10:30.
  ASSERT_TRUE(acceptGapCandidate(container(), candidates[1]).ok());

  const auto moved = db().getBlock("mine");
  ASSERT_TRUE(moved.ok() && moved.value());
  EXPECT_EQ(moved.value()->start, at(10, 0));
  EXPECT_EQ(moved.value()->end, at(10, 30));
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::select);
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, QString("Schedule task"));
  // The tool is back at select, so the cell offers nothing even though the task is still selected.
  EXPECT_TRUE(offers().empty());
}

TEST_F(GapCellsTest, AcceptingWithoutASingleSelectionDoesNothing) {
  container().set(timelineToolProvider, TimelineTool::gapFinder);
  // Without a selected task the call still reports success, but leaves the task, the tool and the
  // undo history as they were.
  ASSERT_TRUE(
      acceptGapCandidate(container(), {instantFrom(at(10, 0)), instantFrom(at(10, 30))}).ok());
  EXPECT_EQ(db().getBlock("mine").value()->start, at(14, 0));
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::gapFinder);
  EXPECT_EQ(undoSteps(), 0);
}

TEST_F(GapCellsTest, GroupCellsFollowTheLiveTasks) {
  addTask("g1", "default", at(6, 0), at(7, 0), QStringLiteral("grp"));
  addTask("g2", "default", at(7, 30), at(8, 0), QStringLiteral("grp"));
  addTask("g3", "default", at(8, 0), at(8, 30), QStringLiteral("grp"), /*deleted=*/true);
  auto gapsWatch = container().subscribe(groupGapsProvider, [](const auto&) {});
  auto siblingsWatch = container().subscribe(groupSiblingsProvider("grp"), [](const auto&) {});
  drainEvents();
  const std::vector<GroupGap>& gaps = container().read(groupGapsProvider);
  // The gap is the half hour from 07:00 to 07:30 between g1 and g2. The trashed g3 counts neither
  // here nor among the siblings.
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].from, instantFrom(at(7, 0)));
  const TaskBlocks& siblings = container().read(groupSiblingsProvider("grp"));
  ASSERT_EQ(siblings.size(), 2u);
  EXPECT_EQ(siblings[0].id, QString("g1"));
  // A null group id gives an empty list, not the tasks that have no group.
  EXPECT_TRUE(container().read(groupSiblingsProvider(QString())).empty());
}

}  // namespace
}  // namespace nolvex::testing
