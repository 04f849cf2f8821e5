/*
 * Feeds pointer events by hand to the rules that tell taps, double taps and carries apart, and
 * checks the gesture each event yields, if any. No timer runs: the tests call longPressElapsed or
 * doubleTapWindowEnded where one would fire, and wait() names the one that is due.
 */
#include <gtest/gtest.h>

#include "widgets/hero/TileGestures.h"

namespace nolvex {
namespace {

using Kind = TileGesture::Kind;
using Phase = TilePointer::Phase;

TilePointer at(Phase phase, double x, double y = 0) { return {phase, QPointF(x, y)}; }

TEST(TileGesturesTest, TapIsAtOnceWithoutDoubleTapAndAfterTheWindowWithIt) {
  // The first argument is the travel still allowed for a tap, the second whether double taps
  // count. Going from 10 to 11 stays within 4, so the release is a tap at once.
  TileGestureRules plain(4, false);
  EXPECT_FALSE(plain.feed(at(Phase::down, 10)));
  EXPECT_EQ(plain.wait(), TileGestureRules::Wait::longPress);
  EXPECT_EQ(plain.feed(at(Phase::up, 11)), (TileGesture{Kind::tap, {}}));

  TileGestureRules opener(4, true);
  opener.feed(at(Phase::down, 10));
  EXPECT_FALSE(opener.feed(at(Phase::up, 10)));
  EXPECT_EQ(opener.wait(), TileGestureRules::Wait::doubleTapWindow);
  EXPECT_EQ(opener.doubleTapWindowEnded(), (TileGesture{Kind::tap, {}}));
  // The held-back tap is handed out once; a second call finds nothing pending.
  EXPECT_FALSE(opener.doubleTapWindowEnded());
}

TEST(TileGesturesTest, SecondPressInTheWindowIsADoubleTapAndNoTap) {
  TileGestureRules rules(4, true);
  rules.feed(at(Phase::down, 10));
  rules.feed(at(Phase::up, 10));
  rules.feed(at(Phase::down, 12));
  EXPECT_EQ(rules.feed(at(Phase::up, 12)), (TileGesture{Kind::doubleTap, {}}));
  // The double tap used up the first tap, so the end of the window must not deliver it late.
  EXPECT_FALSE(rules.doubleTapWindowEnded());
}

TEST(TileGesturesTest, LongPressCarriesFollowsAndDrops) {
  TileGestureRules rules(4, false);
  rules.feed(at(Phase::down, 10, 10));
  rules.feed(at(Phase::move, 12, 11));
  EXPECT_EQ(rules.longPressElapsed(), (TileGesture{Kind::moveStart, {}}));
  // The offset counts from the press at (10, 10), not from (12, 11) where the carry began: 40 - 10
  // = 30 and 30 - 10 = 20.
  EXPECT_EQ(rules.feed(at(Phase::move, 40, 30)), (TileGesture{Kind::moveUpdate, {30, 20}}));
  EXPECT_EQ(rules.feed(at(Phase::up, 40, 30)), (TileGesture{Kind::moveEnd, {}}));
  EXPECT_FALSE(rules.carrying());

  // Released without moving: the move still ends, and no tap follows.
  rules.feed(at(Phase::down, 0));
  rules.longPressElapsed();
  EXPECT_EQ(rules.feed(at(Phase::up, 0)), (TileGesture{Kind::moveEnd, {}}));
  EXPECT_FALSE(rules.doubleTapWindowEnded());
}

TEST(TileGesturesTest, TravelBeyondTheSlopIsNeitherTapNorLongPress) {
  TileGestureRules rules(4, true);
  rules.feed(at(Phase::down, 0));
  // Travel of 10 exceeds the 4 allowed and rules out both gestures for this press. Its release
  // opens no double-tap window either, so nothing is left to wait for.
  rules.feed(at(Phase::move, 10));
  EXPECT_FALSE(rules.longPressElapsed());
  EXPECT_FALSE(rules.feed(at(Phase::up, 10)));
  EXPECT_EQ(rules.wait(), TileGestureRules::Wait::none);
}

TEST(TileGesturesTest, CancelEndsACarryWithoutATap) {
  TileGestureRules rules(4, false);
  rules.feed(at(Phase::down, 0));
  rules.longPressElapsed();
  // A cancelled carry still ends, so that each moveStart gets its moveEnd. Cancelled before the
  // long press, a press yields nothing, and a release after it has no press to belong to.
  EXPECT_EQ(rules.feed(at(Phase::cancel, 0)), (TileGesture{Kind::moveEnd, {}}));
  rules.feed(at(Phase::down, 0));
  EXPECT_FALSE(rules.feed(at(Phase::cancel, 0)));
  EXPECT_FALSE(rules.feed(at(Phase::up, 0)));
}

}  // namespace
}  // namespace nolvex
