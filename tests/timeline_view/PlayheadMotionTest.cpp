// The pill's motion on its own: hidden at once, popping in again when it comes back into view,
// its width easing to a new text's and the old text fading out.

#include <gtest/gtest.h>

#include "widgets/timeline/PlayheadMotion.h"

namespace nolvex {
namespace {

using std::chrono::milliseconds;

TEST(PlayheadMotionTest, HidesAtOnceAndPopsInAgainWhenBackInView) {
  PlayheadMotion motion;
  motion.showPill(PillKind::nudge, QStringLiteral("Started"), 50, true, milliseconds(0), true);
  EXPECT_TRUE(motion.movingAt(milliseconds(100)));
  EXPECT_DOUBLE_EQ(motion.pill(milliseconds(260)).opacity, 1);
  EXPECT_FALSE(motion.movingAt(milliseconds(260)));

  // Scrolled out of reach: gone at once, no frames needed.
  motion.showPill(PillKind::nudge, QStringLiteral("Started"), 50, false, milliseconds(300), true);
  EXPECT_FALSE(motion.pill(milliseconds(300)).shown);
  EXPECT_FALSE(motion.movingAt(milliseconds(300)));

  motion.showPill(PillKind::nudge, QStringLiteral("Started"), 50, true, milliseconds(400), true);
  const PillLook back = motion.pill(milliseconds(400));
  EXPECT_DOUBLE_EQ(back.opacity, 0);
  EXPECT_FALSE(back.outgoing.has_value());  // popping in, not cross-fading
}

TEST(PlayheadMotionTest, ANewKindCrossFadesAndTheWidthEasesToTheNewText) {
  PlayheadMotion motion;
  motion.showPill(PillKind::open, QStringLiteral("10:00:07"), 60, true, milliseconds(0), true);
  motion.showPill(PillKind::held, QStringLiteral("10:00:07.4"), 70, true, milliseconds(1000), true);
  const PillLook mid = motion.pill(milliseconds(1100));
  ASSERT_TRUE(mid.outgoing.has_value());
  EXPECT_EQ(mid.outgoing->text, QStringLiteral("10:00:07"));
  EXPECT_GT(mid.incoming.opacity, 0.5);  // eases out: quick at first
  EXPECT_LT(mid.outgoing->opacity, 0.5);
  EXPECT_GT(mid.width, 60);
  EXPECT_LT(mid.width, 70);
  const PillLook end = motion.pill(milliseconds(1220));
  EXPECT_FALSE(end.outgoing.has_value());
  EXPECT_DOUBLE_EQ(end.width, 70);

  // The same kind and text again changes nothing.
  motion.showPill(PillKind::held, QStringLiteral("10:00:07.4"), 70, true, milliseconds(2000), true);
  EXPECT_FALSE(motion.movingAt(milliseconds(2000)));
}

}  // namespace
}  // namespace nolvex
