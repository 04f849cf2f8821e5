// The wheel, the middle button and the fling move the time axis and the lanes.

#include <cmath>

#include "GestureFixture.h"
#include "core/motion/MotionCells.h"

namespace nolvex::testing {
namespace {

// Calls the motion controller directly with deltas, velocities and elapsed seconds, so distances
// can be checked without a widget. Only the ticker test lets frames drive the fling.
class ViewportMotionTest : public GestureFixture {
 protected:
  ViewportMotion& motion() { return gestures.motion; }
  // How far the view moved, in pixels at the current zoom (positive: later times).
  double movedPixels(Instant before) {
    const TimelineViewport& v = viewport().state();
    // Valid only while the zoom stays the same between the two readings. At 70 px per hour, a
    // start that is one hour later gives 70.
    return secondsOf(v.viewStart - before) * v.pixelsPerSecond;
  }
};

TEST_F(ViewportMotionTest, TheWheelPansByTheLargerDeltaAndZoomsWithCtrl) {
  struct Case {
    QPointF delta;
    double moved;
  };
  // The larger of the two deltas wins, and on a tie such as 10 against -10 the vertical one does.
  // The view is not reset between cases, so each measures from its own start.
  for (const Case& c : {Case{{30, 10}, 30}, Case{{10, -10}, -10}, Case{{0, 100}, 100}}) {
    const Instant before = viewport().state().viewStart;
    motion().wheel({{400, 0}, c.delta, false});
    EXPECT_NEAR(movedPixels(before), c.moved, 0.01) << c.delta.x() << "," << c.delta.y();
  }
  // A copy, because the zoom below changes the state it is compared with.
  const TimelineViewport before = viewport().state();
  const Instant under = before.timeForX(400);
  motion().wheel({{400, 0}, {0, 100}, true});
  // A positive delta zooms out: 70 px per hour becomes about 58.5.
  EXPECT_NEAR(viewport().state().pixelsPerSecond / before.pixelsPerSecond, 0.83527, 1e-5);
  // The time under the pointer stays where it was, so the zoom is anchored at x = 400.
  EXPECT_NEAR(secondsOf(viewport().state().timeForX(400) - under), 0, 0.01);
  EXPECT_FALSE(viewport().state().autoFollow);
}

TEST_F(ViewportMotionTest, FlingRules) {
  EXPECT_FALSE(TimelineFling::shouldFling({49, 0}));
  // The length of the velocity counts, not its parts: 40 and 40 make about 56.6, which passes,
  // while 49 does not.
  EXPECT_TRUE(TimelineFling::shouldFling({40, 40}));
  EXPECT_FALSE(TimelineFling::glide(40));
  EXPECT_EQ(TimelineFling::clampVelocity(9000), 8000);
  EXPECT_EQ(TimelineFling::clampVelocity(-9000), -8000);
  const auto glide = TimelineFling::glide(1000);
  ASSERT_TRUE(glide);
  EXPECT_NEAR(glide->offsetAt(60), 499.4, 0.1);
  EXPECT_TRUE(glide->finishedAt(60));
  EXPECT_FALSE(glide->finishedAt(1));
  EXPECT_NEAR(TimelineFling::glide(9000)->velocityAt(0), 8000, 1e-9);

  motion().startFling(scene(), {49, 0});
  EXPECT_FALSE(motion().flinging());
  // Fast enough as a whole, but at 40 neither axis gets a glide of its own, so no fling starts.
  motion().startFling(scene(), {40, 40});
  EXPECT_FALSE(motion().flinging());
}

TEST_F(ViewportMotionTest, AFlingGlidesUntilItStopsAndAPressStopsIt) {
  const Instant before = viewport().state().viewStart;
  // A leftward velocity moves the view towards later times, hence the positive distance below.
  motion().startFling(scene(), {-1000, 0});
  EXPECT_TRUE(motion().flinging());
  motion().flingTick(scene(), 0.5);
  const double half = movedPixels(before);
  EXPECT_GT(half, 200);
  motion().pointerDown({});
  EXPECT_FALSE(motion().flinging());

  motion().startFling(scene(), {-1000, 0});
  motion().flingTick(scene(), 60);
  EXPECT_FALSE(motion().flinging());
  // The press keeps the distance already covered, and the second fling adds its full 499.4 px to
  // it.
  EXPECT_NEAR(movedPixels(before), half + 499.4, 1);
}

TEST_F(ViewportMotionTest, AFlingRunsOnTheFrameTickerUntilItRests) {
  const Instant before = viewport().state().viewStart;
  FrameTicker& ticker = *container().read(frameTickerProvider);
  motion().startFling(scene(), {-1000, 0});
  // The ticker runs only as long as the fling needs it; once the glide rests, both are expected to
  // be stopped.
  EXPECT_TRUE(ticker.running());
  frames().run(std::chrono::milliseconds(500));
  EXPECT_NEAR(movedPixels(before), TimelineFling::glide(1000)->offsetAt(0.5), 20);
  frames().run(std::chrono::seconds(10));
  EXPECT_FALSE(motion().flinging());
  EXPECT_FALSE(ticker.running());
  EXPECT_NEAR(movedPixels(before), 499.4, 1);
}

TEST_F(ViewportMotionTest, AFlingIntoTheHistoryFloorStopsAtOnce) {
  // The floor is put exactly at the current start, and a positive velocity heads for earlier
  // times. The view has no room to move, so the first tick ends the fling instead of letting it
  // run out.
  viewport().setHistoryFloor(viewport().state().viewStart);
  motion().startFling(scene(), {3000, 0});
  motion().flingTick(scene(), 0.1);
  EXPECT_FALSE(motion().flinging());
}

TEST_F(ViewportMotionTest, TheMiddleButtonDragsTimeAndLanes) {
  // Gives the lanes room to scroll, so the 20 px below lie within the range.
  gestures.state.laneScrollMax = 50;
  const Instant before = viewport().state().viewStart;
  motion().pointerDown({{100, 100}, {100, 100}, PointerKind::mouse, true});
  EXPECT_TRUE(motion().middlePanning());
  // From (100, 100) to (60, 80) is 40 px left and 20 px up: the view moves 40 px later and the
  // lanes scroll by 20.
  motion().pointerMove(scene(), {{}, {60, 80}});
  EXPECT_NEAR(movedPixels(before), 40, 0.01);
  EXPECT_EQ(gestures.state.laneScroll, 20);
  // Going 120 px down would take the scroll from 20 to -100, so it stops at 0.
  motion().pointerMove(scene(), {{}, {60, 200}});
  EXPECT_EQ(gestures.state.laneScroll, 0);
  motion().pointerUp();
  EXPECT_FALSE(motion().middlePanning());
}

}  // namespace
}  // namespace nolvex::testing
