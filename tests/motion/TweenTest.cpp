// A tween eases between values over frame time and jumps when motion is off.

#include <gtest/gtest.h>

#include "core/motion/Tween.h"

namespace nolvex {
namespace {

using std::chrono::milliseconds;

TEST(TweenTest, EasesToItsTargetAndRetargetsFromWhereItStands) {
  Tween tween(1);
  EXPECT_FALSE(tween.movingAt(milliseconds(0)));
  // Runs from 1 at 100 ms to 2 at 300 ms, so 200 ms is halfway.
  tween.retarget(2, milliseconds(100), milliseconds(200), QEasingCurve::Linear);
  EXPECT_DOUBLE_EQ(tween.valueAt(milliseconds(100)), 1);
  EXPECT_DOUBLE_EQ(tween.valueAt(milliseconds(200)), 1.5);
  EXPECT_TRUE(tween.movingAt(milliseconds(299)));
  EXPECT_DOUBLE_EQ(tween.valueAt(milliseconds(300)), 2);
  EXPECT_FALSE(tween.movingAt(milliseconds(300)));

  tween.retarget(0, milliseconds(400), milliseconds(200), QEasingCurve::Linear);
  // The move from 2 to 0 began at 400 ms and stands at 1 by 500 ms. Restarting it here from 1.5
  // would give 1.125 instead.
  tween.retarget(0, milliseconds(450), milliseconds(200), QEasingCurve::Linear);  // same target
  EXPECT_DOUBLE_EQ(tween.valueAt(milliseconds(500)), 1);
  // Starts from the current value 1, not from the old target 0, so halfway to 2 is 1.5.
  tween.retarget(2, milliseconds(500), milliseconds(100), QEasingCurve::Linear);  // turns back
  EXPECT_DOUBLE_EQ(tween.valueAt(milliseconds(550)), 1.5);
}

TEST(TweenTest, AnOvershootingCurvePassesItsTargetAndMotionOffJumps) {
  Tween tween(1);
  tween.retarget(1.08, milliseconds(0), milliseconds(220), QEasingCurve::OutBack);
  double highest = 0;
  // The curve comes back to 1.08 at its end, so the overshoot can be seen only by sampling on the
  // way.
  for (int ms = 0; ms <= 220; ms += 5) highest = std::max(highest, tween.valueAt(milliseconds(ms)));
  EXPECT_GT(highest, 1.08);

  Tween still(1);
  // With motion off the span leaves no time to ease: the target already holds at the start time.
  still.retarget(1.08, milliseconds(0), motionSpan(false, milliseconds(220)),
                 QEasingCurve::OutBack);
  EXPECT_DOUBLE_EQ(still.valueAt(milliseconds(0)), 1.08);
  EXPECT_FALSE(still.movingAt(milliseconds(0)));
}

}  // namespace
}  // namespace nolvex
