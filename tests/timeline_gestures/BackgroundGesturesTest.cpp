// Drawing new tasks, marquees, pans, pinches and taps on the empty timeline.

#include <cmath>

#include "GestureFixture.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"

namespace nolvex::testing {
namespace {

// Drives the background gesture controller directly with made-up scale events and checks the
// stored tasks, the selection and the viewport. The lane area shows 70 px per hour, at which times
// snap to whole hours. A gesture is always start, updates, end; what was drawn is saved at the
// end.
class BackgroundGesturesTest : public GestureFixture {
 protected:
  BackgroundGestureController& background() { return gestures.background; }
  SelectionNotifier& selection() { return container().read(selectionProvider); }

  ScaleEvent focal(QPointF local, GestureModifiers modifiers = {}) {
    ScaleEvent event;
    // Both focal points are the same. Tests fill in the movement, finger count or scale themselves
    // when a gesture needs them.
    event.localFocal = event.globalFocal = local;
    event.modifiers = modifiers;
    return event;
  }
  // A mouse drag on the background through the given points, released at the last.
  void dragThrough(std::initializer_list<QPointF> points, GestureModifiers modifiers = {}) {
    // Needs at least one point. The press position is written into the shared state before the
    // start, because no canvas does it here. The first update repeats that point, so it has no
    // distance yet.
    const QPointF first = *points.begin();
    gestures.state.pointerDownAt = first;
    background().scaleStart(scene(), focal(first, modifiers));
    for (const QPointF& point : points) background().scaleUpdate(scene(), focal(point, modifiers));
    background().scaleEnd(scene(), {});
  }
  int taskCount() { return static_cast<int>(liveTasks().size()); }
};

// The first six pixels sideways settle what the drag becomes: to the right a new task, to the left
// a marquee.
TEST_F(BackgroundGesturesTest, SixPixelsSidewaysDecideBetweenDrawingAndAMarquee) {
  const QPointF anchor(xAt(at(13)), laneY(0));
  gestures.state.pointerDownAt = anchor;
  background().scaleStart(scene(), focal(anchor));
  // 30 px down but 5 px sideways: vertical distance does not count, so nothing is decided and the
  // release creates nothing.
  background().scaleUpdate(scene(), focal(anchor + QPointF(5, 30)));
  background().scaleUpdate(scene(), focal(anchor));
  EXPECT_FALSE(gestures.state.creation);
  EXPECT_FALSE(gestures.state.marquee);
  background().scaleEnd(scene(), {});
  EXPECT_EQ(taskCount(), 0);

  background().scaleStart(scene(), focal(anchor));
  background().scaleUpdate(scene(), focal(anchor + QPointF(6, 0)));
  EXPECT_TRUE(gestures.state.creation);
  background().scaleEnd(scene(), {});

  background().scaleStart(scene(), focal(anchor));
  background().scaleUpdate(scene(), focal(anchor - QPointF(6, 0)));
  EXPECT_TRUE(gestures.state.marquee);
  EXPECT_FALSE(gestures.state.creation);
  background().scaleEnd(scene(), {});
}

TEST_F(BackgroundGesturesTest, DrawingSnapsToTheZoomUnitAndSelectsTheNewTask) {
  // Puts the current time before the drawn hours, so that the start is not moved up to it.
  clock().set(at(9, 30));
  const QPointF from(xAt(at(10, 7)), laneY(1));
  const QPointF to(xAt(at(10, 52)), laneY(1));
  dragThrough({from, to});
  ASSERT_EQ(taskCount(), 1);
  const TaskBlock task = liveTasks().front();
  // With hourly snapping 10:07 goes back to 10:00 and 10:52 goes on to 11:00.
  EXPECT_EQ(task.start, at(10));
  EXPECT_EQ(task.end, at(11));
  EXPECT_EQ(task.trackId, "lane-2");
  EXPECT_EQ(task.title, "");
  EXPECT_EQ(undoLabel(), "Create block");
  EXPECT_EQ(selection().state().ids(), QStringList{task.id});
  EXPECT_FALSE(gestures.state.creation);

  // Starting rightwards from 10:52 and coming back to 10:07 draws the same task.
  ASSERT_TRUE(repo().undoManager().undo().ok());
  // The direction counts just once. After the 6 px to the right it stays a drawing, and the box
  // may then extend to the left of the press point.
  dragThrough({to, to + QPointF(6, 0), from});
  ASSERT_EQ(taskCount(), 1);
  EXPECT_EQ(liveTasks().front().start, at(10));
  EXPECT_EQ(liveTasks().front().end, at(11));

  // Starting leftwards from 10:52 draws a marquee instead.
  ASSERT_TRUE(repo().undoManager().undo().ok());
  dragThrough({to, to - QPointF(6, 0), from});
  EXPECT_EQ(taskCount(), 0);
}

TEST_F(BackgroundGesturesTest, ABoxAcrossNowStartsNowAndOneInThePastCreatesNothing) {
  clock().set(at(10, 15, 30));
  // The box snaps to 9:00 – 12:00. Its start has already passed, so it becomes the current time to
  // the second, without rounding to the unit.
  dragThrough({{xAt(at(9, 10)), laneY(0)}, {xAt(at(11, 50)), laneY(0)}});
  ASSERT_EQ(taskCount(), 1);
  EXPECT_EQ(liveTasks().front().start, at(10, 15, 30));
  EXPECT_EQ(liveTasks().front().end, at(12));

  // This box ends before the current time, so nothing of it is left to create and the count stays
  // at 1.
  dragThrough({{xAt(at(7)), laneY(1)}, {xAt(at(9)), laneY(1)}});
  EXPECT_EQ(taskCount(), 1);
}

TEST_F(BackgroundGesturesTest, LockedOrOtherToolsDrawNothingButShiftStillDrawsAMarquee) {
  container().set(timelineLockedProvider, true);
  dragThrough({{xAt(at(12)), laneY(0)}, {xAt(at(14)), laneY(0)}});
  container().set(timelineLockedProvider, false);
  container().set(timelineToolProvider, TimelineTool::cut);
  dragThrough({{xAt(at(12)), laneY(0)}, {xAt(at(14)), laneY(0)}});
  EXPECT_EQ(taskCount(), 0);

  addTask("a", "default", at(12), at(13));
  // The cut tool is still chosen. Shift asks for a marquee whatever the direction, so this drag to
  // the right selects.
  dragThrough({{xAt(at(11)), 0}, {xAt(at(14)), laneY(1)}}, {.shift = true});
  EXPECT_EQ(selection().state().ids(), QStringList{"a"});
}

TEST_F(BackgroundGesturesTest, MarqueesReplaceOrAddToTheSelection) {
  addTask("a", "default", at(12), at(13));
  addTask("b", "lane-2", at(12), at(13));
  addTask("c", "default", at(15), at(16));
  selection().selectOnly("c");
  const QRectF a = *scene().rectOf("a");
  // Ctrl adds to what is selected, and the earlier "c" stays first in the order; without it, as in
  // the second drag, the old selection is replaced even when nothing is hit.
  dragThrough({{a.left() - 10, a.top() + 5}, {a.right() + 10, a.bottom() - 5}},
              {.shift = true, .ctrl = true});
  EXPECT_EQ(selection().state().ids(), (QStringList{"c", "a"}));
  // Touching an edge selects nothing: the marquee ends where "b" begins.
  const QRectF b = *scene().rectOf("b");
  dragThrough({{b.left() - 30, b.top() + 5}, {b.left(), b.bottom()}}, {.shift = true});
  EXPECT_FALSE(selection().state().hasSelection());
}

TEST_F(BackgroundGesturesTest, TouchPansScrollsAndPinchesZoom) {
  gestures.state.pointerKind = PointerKind::touch;
  // Gives the lanes room to scroll, so the vertical part of the pan can show.
  gestures.state.laneScrollMax = 100;
  const Instant start = viewport().state().viewStart;
  background().scaleStart(scene(), focal({500, 50}));
  ScaleEvent move = focal({530, 40});
  // 30 px to the right at 70 px per hour moves the start about 25.7 minutes back; 10 px up scrolls
  // the lanes down by 10.
  move.focalDelta = {30, -10};
  background().scaleUpdate(scene(), move);
  EXPECT_EQ(viewport().state().viewStart,
            start - std::chrono::milliseconds(std::lround(30 / (70.0 / 3600) * 1000)));
  EXPECT_EQ(gestures.state.laneScroll, 10);

  // A second finger turns the pan into a pinch; pinching apart zooms in.
  const double zoom = viewport().state().pixelsPerSecond;
  ScaleEvent pinch = focal({530, 40});
  pinch.pointers = 2;
  // This update just switches from pan to pinch. The scales that follow are totals since the pinch
  // began, not factors per event.
  background().scaleUpdate(scene(), pinch);
  EXPECT_TRUE(background().pinching());
  EXPECT_FALSE(background().panning());
  for (double scale : {1.0, 1.2, 1.5}) {
    pinch.scale = scale;
    background().scaleUpdate(scene(), pinch);
  }
  EXPECT_GT(viewport().state().pixelsPerSecond, zoom * 1.1);
  // The release is fast enough for a fling, but lifting the fingers after a pinch must not set the
  // timeline moving.
  background().scaleEnd(scene(), {QPointF(3000, 0)});
  EXPECT_FALSE(gestures.motion.flinging());
}

TEST_F(BackgroundGesturesTest, ATouchLongPressDrawsOneSnapUnit) {
  viewport().zoomToPps(40.0 / 60);  // one minute per snap unit
  gestures.state.pointerKind = PointerKind::touch;
  const Instant t = instantFrom(at(13, 20));
  viewport().centerOn(t);
  // Worked out after zooming and centring, since both change where a time lies on screen.
  const QPointF point(viewport().state().xFor(t), laneY(0));
  // The long press opens a box one unit wide under the finger, and the end of the gesture saves
  // it, without any movement.
  background().longPressStart(scene(), {point, point}, {});
  background().scaleEnd(scene(), {});
  ASSERT_EQ(taskCount(), 1);
  const TaskBlock task = liveTasks().front();
  EXPECT_EQ(task.start.secsTo(task.end), 60);

  gestures.state.pointerKind = PointerKind::mouse;
  // The same calls with a mouse draw nothing, so the count stays at 1.
  background().longPressStart(scene(), {point, point}, {});
  background().scaleEnd(scene(), {});
  EXPECT_EQ(taskCount(), 1);
}

TEST_F(BackgroundGesturesTest, TapsClearTheSelectionOrDropAPing) {
  addTask("a", "default", at(12), at(13));
  selection().selectOnly("a");
  container().set(selectedPingIdProvider, std::optional<QString>("old"));
  // With the select tool, a tap on empty space clears both the selected tasks and the selected
  // ping.
  background().tap({{xAt(at(14)), laneY(1)}, {}});
  EXPECT_FALSE(selection().state().hasSelection());
  EXPECT_FALSE(container().read(selectedPingIdProvider));

  container().set(timelineToolProvider, TimelineTool::ping);
  // The ping keeps the tapped 14:30 instead of snapping to an hour. It is selected at once, the
  // tool returns to select, and no undo step is recorded.
  background().tap({{xAt(at(14, 30)), laneY(1)}, {}});
  const auto markers = db().getAllMarkers().value();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers.front().label, "");
  EXPECT_TRUE(markers.front().notify);
  EXPECT_EQ(markers.front().time, at(14, 30));
  EXPECT_EQ(container().read(selectedPingIdProvider), markers.front().id);
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::select);
  EXPECT_FALSE(undoLabel());
}

}  // namespace
}  // namespace nolvex::testing
