// Dragging, resizing, cutting, splitting and tapping task blocks, through the repository.

#include "GestureFixture.h"
#include "state/companion/CompanionController.h"
#include "state/shell/Selection.h"
#include "state/timeline/GapCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "theme/UiMetrics.h"

namespace nolvex::testing {
namespace {

using Mode = BlockDragMode;

// Runs the block drag and tool controllers against stored tasks: each test places tasks, plays a
// gesture and reads the rows, the undo label and the selection back. One hour is 70 px wide and
// times snap to whole hours.
class BlockGesturesTest : public GestureFixture {
 protected:
  BlockDragController& drag() { return gestures.blockDrag; }
  BlockToolController& tools() { return gestures.blockTools; }
  SelectionNotifier& selection() { return container().read(selectionProvider); }
  QString remark() { return container().read(companionControllerProvider).state().text; }

  // Presses the block at its middle and drags it by (dx, dy) pixels.
  void dragBy(const QString& id, Mode mode, double dx, double dy = 0, GestureModifiers mods = {}) {
    // The press lands 20 px right of the stored start, at the height of the first lane. The start
    // is read anew on each call, so several drags in a row each begin from the last saved
    // position. The mode is passed in and does not depend on the press point.
    const QPointF press(xAt(stored(id).start) + 20, laneY(0));
    drag().start(scene(), id, mode, press, mods);
    // One update carries the whole distance, and nothing is written before the end call.
    drag().update(scene(), press + QPointF(dx, dy), mods);
    drag().end(scene());
  }
};

TEST_F(BlockGesturesTest, HitZonesFollowTheSizePreset) {
  EXPECT_EQ(UiMetrics::desktop().blockEdgeWidth, 9);
  // Windows narrower than 700 px get the wider 16 px edges; 700 itself counts as wide.
  EXPECT_EQ(UiMetrics::forWindowWidth(699).blockEdgeWidth, 16);
  EXPECT_EQ(UiMetrics::forWindowWidth(700).blockEdgeWidth, 9);
  struct Case {
    double x, width, edge;
    Mode mode;
  };
  // The edge zones include their limit, and in a block narrower than two edges they overlap. With
  // width 10 and edge 9 both zones contain x = 9, and the left one wins; 9.5 is past it and
  // belongs to the right.
  for (const Case& c : {Case{5, 200, 9, Mode::resizeLeft}, Case{5, 200, 16, Mode::resizeLeft},
                        Case{12, 200, 9, Mode::move}, Case{12, 200, 16, Mode::resizeLeft},
                        Case{195, 200, 9, Mode::resizeRight}, Case{100, 200, 9, Mode::move},
                        Case{9, 10, 9, Mode::resizeLeft}, Case{9.5, 10, 9, Mode::resizeRight}}) {
    EXPECT_EQ(BlockDragController::modeForLocalX(c.x, c.width, c.edge), c.mode)
        << c.x << " in " << c.width << " with edge " << c.edge;
  }
}

// A drag of one hour's width moves start and end together and selects the task. The drag state and
// the snap guide must be gone afterwards, or the canvas would go on drawing them.
TEST_F(BlockGesturesTest, MovingATaskShiftsItOnceWithOneUndoStep) {
  addTask("a", "default", at(12), at(13));
  dragBy("a", Mode::move, kPixelsPerHour);
  EXPECT_EQ(stored("a").start, at(13));
  EXPECT_EQ(stored("a").end, at(14));
  EXPECT_EQ(undoLabel(), "Move block");
  EXPECT_EQ(selection().state().ids(), QStringList{"a"});
  EXPECT_FALSE(gestures.state.drag);
  EXPECT_FALSE(gestures.state.snapGuideTime);
}

TEST_F(BlockGesturesTest, PastLockedOrOtherToolsStartNoDrag) {
  addTask("past", "default", at(8), at(9));
  addTask("a", "default", at(12), at(13));
  // A task that has ended cannot be picked up, and the refused press leaves the selection as it
  // was.
  drag().start(scene(), "past", Mode::move, {}, {});
  EXPECT_FALSE(gestures.state.drag);
  EXPECT_FALSE(selection().state().hasSelection());

  // "a" could be dragged, so here the lock alone stops it, and below the split tool alone.
  container().set(timelineLockedProvider, true);
  drag().start(scene(), "a", Mode::move, {}, {});
  EXPECT_FALSE(gestures.state.drag);
  container().set(timelineLockedProvider, false);

  container().set(timelineToolProvider, TimelineTool::split);
  drag().start(scene(), "a", Mode::move, {}, {});
  EXPECT_FALSE(gestures.state.drag);
}

TEST_F(BlockGesturesTest, DraggingOneOfASelectionMovesTheCurrentOnesTogether) {
  addTask("past", "default", at(8), at(9));
  addTask("a", "default", at(12), at(13));
  addTask("b", "lane-2", at(15), at(16));
  selection().selectMany({"past", "a", "b"});
  // With several tasks selected, Shift moves the selection and does not ripple. The ended task
  // stays where it is and is not counted in the label, yet it remains selected.
  dragBy("a", Mode::move, kPixelsPerHour, 0, {.shift = true});
  EXPECT_EQ(undoLabel(), "Move 2 blocks");
  EXPECT_EQ(stored("a").start, at(13));
  EXPECT_EQ(stored("b").start, at(16));
  EXPECT_EQ(stored("b").trackId, "lane-2");
  EXPECT_EQ(stored("past").start, at(8));
  EXPECT_EQ(selection().state().ids().size(), 3);
}

// With one task, Shift carries the later tasks of the same lane along by the same distance.
// "other" starts later too but lies in another lane, so it stays.
TEST_F(BlockGesturesTest, ShiftDragRipplesTheLaterTasksOfTheLane) {
  addTask("a", "default", at(12), at(13));
  addTask("b", "default", at(14), at(15));
  addTask("other", "lane-2", at(16), at(17));
  dragBy("a", Mode::move, kPixelsPerHour, 0, {.shift = true});
  EXPECT_EQ(undoLabel(), "Ripple 2 blocks");
  EXPECT_EQ(stored("b").start, at(15));
  EXPECT_EQ(stored("other").start, at(16));

  addTask("last", "lane-2", at(20), at(21));
  // Nothing follows "last" in its lane, so the Shift drag becomes an ordinary move with the
  // ordinary label.
  dragBy("last", Mode::move, kPixelsPerHour, 0, {.shift = true});
  EXPECT_EQ(undoLabel(), "Move block");
  EXPECT_EQ(stored("last").start, at(21));
}

TEST_F(BlockGesturesTest, ARefusedRippleMovesNothingAndTheCompanionSaysSo) {
  addTask("early", "default", at(10, 20), at(10, 40));
  addTask("a", "default", at(11), at(12));
  addTask("b", "default", at(12, 30), at(13));
  // One hour back would put "a" at 10:00 – 11:00, over "early". A ripple is all or nothing, so "b"
  // stays as well.
  dragBy("a", Mode::move, -kPixelsPerHour, 0, {.shift = true});
  EXPECT_EQ(stored("a").start, at(11));
  EXPECT_EQ(stored("b").start, at(12, 30));
  EXPECT_EQ(remark(), "no room there. pick an open time, or add a lane from the lane names.");
}

TEST_F(BlockGesturesTest, DraggingDownALaneRelocatesTheTaskThere) {
  addTask("a", "default", at(12), at(13));
  // Straight down by one lane height: the lane changes and the times stay.
  dragBy("a", Mode::move, 0, UiMetrics::desktop().laneHeight);
  EXPECT_EQ(stored("a").trackId, "lane-2");
  EXPECT_EQ(stored("a").start, at(12));
  EXPECT_EQ(undoLabel(), "Move block");
}

TEST_F(BlockGesturesTest, DroppingBetweenTwoTasksOfAGroupJoinsIt) {
  addTask("first", "default", at(12), at(13));
  addTask("second", "default", at(16), at(17));
  // The group is written straight into the rows, so no undo step is recorded for it.
  for (const char* id : {"first", "second"}) {
    TaskBlock row = stored(id);
    row.groupId = QStringLiteral("g");
    ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  }
  addTask("loose", "default", at(18), at(19));
  // The gaps between group members must be known before the drop, so they are subscribed to and
  // pending events are handled first.
  auto gaps = container().subscribe(groupGapsProvider, [](const auto&) {});
  testing::drainEvents();

  // Four hours back from 18:00 is 14:00, inside the free stretch from 13:00 to 16:00 between the
  // two members. The move and the joining share one undo label.
  dragBy("loose", Mode::move, -4 * kPixelsPerHour, 0);
  EXPECT_EQ(stored("loose").start, at(14));
  EXPECT_EQ(stored("loose").groupId, QStringLiteral("g"));
  EXPECT_EQ(undoLabel(), "Join group");
}

TEST_F(BlockGesturesTest, ResizingSnapsKeepsOneUnitAndFindsAFreeLane) {
  addTask("a", "default", at(12), at(13));
  addTask("next", "default", at(14), at(15));
  dragBy("a", Mode::resizeRight, 0.4 * kPixelsPerHour);  // 13:24 rounds back to 13:00
  EXPECT_EQ(stored("a").end, at(13));
  // Just the start moves, from 12:00 to 11:00. The task is now 11:00 – 13:00, which the next drags
  // build on.
  dragBy("a", Mode::resizeLeft, -kPixelsPerHour);
  EXPECT_EQ(stored("a").start, at(11));
  EXPECT_EQ(undoLabel(), "Resize block");
  // 13:00 less three hours is 10:00, before the start at 11:00. The end stops one unit after the
  // start, at 12:00.
  dragBy("a", Mode::resizeRight, -3 * kPixelsPerHour);  // before the start: one unit long
  EXPECT_EQ(stored("a").end, at(12));
  // The end keeps the wanted 15:00 and the task gives up its lane instead, which is why the label
  // speaks of a move.
  dragBy("a", Mode::resizeRight, 3 * kPixelsPerHour);  // 15:00 overlaps "next"
  EXPECT_EQ(stored("a").trackId, "lane-2");
  EXPECT_EQ(stored("a").end, at(15));
  EXPECT_EQ(undoLabel(), "Move block");
}

TEST_F(BlockGesturesTest, AMovedEdgeCatchesANearbyTaskEdgeUnlessAltIsHeld) {
  addTask("a", "default", at(12), at(13));
  addTask("b", "lane-2", at(14, 6), at(15));
  const QPointF press(xAt(at(12, 30)), laneY(0));
  // Takes the end from 13:00 to 14:04. The hour grid alone would give 14:00, but the start of "b"
  // at 14:06 is just over 2 px away and wins, although it lies in another lane.
  const double toNear = xAt(at(14, 4)) - xAt(at(13));
  drag().start(scene(), "a", Mode::resizeRight, press, {});
  drag().update(scene(), press + QPointF(toNear, 0), {});
  EXPECT_EQ(gestures.state.drag->previewEnd, instantFrom(at(14, 6)));
  EXPECT_EQ(gestures.state.snapGuideTime, instantFrom(at(14, 6)));
  // Alt turns off catching edges but not the grid, so the same point now gives 14:00 and no guide.
  drag().update(scene(), press + QPointF(toNear, 0), {.alt = true});
  EXPECT_EQ(gestures.state.drag->previewEnd, instantFrom(at(14)));
  EXPECT_FALSE(gestures.state.snapGuideTime);
  // Cancelling drops the preview, and the stored end is still 13:00.
  drag().cancel();
  EXPECT_EQ(stored("a").end, at(13));
}

TEST_F(BlockGesturesTest, CutsOfAMinuteOrMoreInsideTheTaskCutIt) {
  addTask("a", "default", at(12), at(14));
  container().set(timelineToolProvider, TimelineTool::cut);
  const double left = scene().rectOf("a")->left();
  const double perMinute = kPixelsPerHour / 60;
  // The start takes the position twice: measured from the block's left edge, and as a point in the
  // lane area like the updates.
  tools().cutStart(scene(), "a", 30 * perMinute, {left + 30 * perMinute, 0});
  // 59 seconds is just under the minimum. Nothing is cut, and the tool stays chosen for another
  // try.
  tools().cutUpdate({left + 30 * perMinute + 59.0 / 60 * perMinute, 0});
  tools().cutEnd(scene());
  EXPECT_EQ(stored("a").end, at(14));
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::cut);

  tools().cutStart(scene(), "a", 30 * perMinute, {left + 30 * perMinute, 0});
  // Sweeps from 12:30 to 13:30. "a" keeps the part before the sweep, and a successful cut returns
  // to the select tool.
  tools().cutUpdate({left + 90 * perMinute, 0});
  EXPECT_TRUE(gestures.state.cut);
  tools().cutEnd(scene());
  EXPECT_FALSE(gestures.state.cut);
  EXPECT_EQ(stored("a").end, at(12, 30));
  EXPECT_EQ(undoLabel(), "Cut block");
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::select);
}

TEST_F(BlockGesturesTest, TapsActByTool) {
  addTask("a", "default", at(12), at(14));
  addTask("b", "lane-2", at(12), at(14));
  // A plain tap selects one task; with Ctrl a tap toggles, adding "b" and then taking "a" out
  // again.
  tools().tap(scene(), "a", 10, {});
  tools().tap(scene(), "b", 10, {.ctrl = true});
  EXPECT_EQ(selection().state().ids(), (QStringList{"a", "b"}));
  tools().tap(scene(), "a", 10, {.ctrl = true});
  EXPECT_EQ(selection().state().ids(), QStringList{"b"});

  container().set(timelineToolProvider, TimelineTool::split);
  tools().tap(scene(), "a", 0, {});  // the very first pixel is the task's start
  EXPECT_EQ(stored("a").end, at(14));
  // One hour's width into a task that starts at 12:00 is 13:00, so "a" now ends there. Unlike a
  // cut, a split keeps its tool, ready for the next one.
  tools().tap(scene(), "a", kPixelsPerHour, {});
  EXPECT_EQ(stored("a").end, at(13));
  EXPECT_EQ(undoLabel(), "Split block");
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::split);

  container().set(timelineToolProvider, TimelineTool::ping);
  // The count is compared because the label of the earlier split would still be there: a ping must
  // add no undo step, even when it is dropped on a task.
  const int steps = container().read(undoManagerProvider).undoCount();
  tools().tap(scene(), "b", kPixelsPerHour / 2, {});
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), steps);
  EXPECT_TRUE(container().read(selectedPingIdProvider));
  EXPECT_FALSE(selection().state().hasSelection());
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::select);
}

}  // namespace
}  // namespace nolvex::testing
