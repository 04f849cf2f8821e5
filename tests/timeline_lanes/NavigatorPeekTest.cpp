// When the navigator shows: poked by scrolling, held by a pointer, hidden after a quiet spell.

#include <QElapsedTimer>

#include "state/timeline/NavigatorPeek.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

constexpr int kQuickHideMs = 20;

void waitFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) testing::drainEvents();
}

TEST(NavigatorPeekTest, StartsHiddenAndHidesFiveSecondsAfterAPoke) {
  NavigatorPeek peek;
  EXPECT_FALSE(peek.state());
  peek.poke();
  EXPECT_TRUE(peek.state());
  EXPECT_TRUE(peek.hidePending());
  EXPECT_EQ(peek.hideDelayMs(), 5000);
}

TEST(NavigatorPeekTest, HiddenAfterTheQuietSpell) {
  NavigatorPeek peek(kQuickHideMs);
  peek.poke();
  waitFor(3 * kQuickHideMs);
  EXPECT_FALSE(peek.state());
}

TEST(NavigatorPeekTest, NeverHidesWhileHeld) {
  NavigatorPeek peek(kQuickHideMs);
  peek.hold();
  EXPECT_TRUE(peek.state());
  peek.poke();  // a wheel turn meanwhile arms nothing
  EXPECT_FALSE(peek.hidePending());
  waitFor(3 * kQuickHideMs);
  EXPECT_TRUE(peek.state());

  peek.hold();
  peek.release();
  EXPECT_FALSE(peek.hidePending());  // one pointer still down
  peek.release();
  EXPECT_EQ(peek.heldPointers(), 0);
  EXPECT_TRUE(peek.hidePending());  // the last release starts the countdown
  EXPECT_TRUE(peek.state());
  waitFor(3 * kQuickHideMs);
  EXPECT_FALSE(peek.state());

  peek.release();  // never below zero
  EXPECT_EQ(peek.heldPointers(), 0);
}

}  // namespace
}  // namespace nolvex
