/*
 * Checks the bubble game by sending mouse and key events to its view and advancing time in chosen
 * steps. A recording sound fake and a scripted random source make spawning, sounds, score and
 * streaks comparable with exact values. A test that needs known bubbles builds the board, clears
 * it and puts in bubbles that don't move. Score and combo are then read from the container's game
 * state, bubbles and bursts from the view itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>

#include "core/cells/Container.h"
#include "game/GameTestSupport.h"
#include "state/game/GameCells.h"
#include "support/AppFixture.h"
#include "widgets/game/PopGameView.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::RecordingGameSfx;
using testing::ScriptedRandom;
using namespace std::chrono_literals;

// A bubble that stays where it is put: no rise, and no sway at age 0 with phase 0.
PopBubble still(double x, double y, double radius, bool golden = false) {
  return PopBubble{x, y, radius, 0, 0, 90, golden, 0};
}

class PopGame : public testing::AppFixture {
 protected:
  PopGame() {
    sfx = std::make_shared<RecordingGameSfx>();
    // Replaced before a test can create its view, so the view and the test share one recorder.
    container().overrideWith(asmrSfxProvider, std::shared_ptr<AsmrSfx>(sfx));
  }
  // A board 400 × 300 after its first frame.
  void makeBoard(std::deque<double> draws = {}) {
    view = std::make_unique<PopGameView>(
        container(), std::make_unique<ScriptedRandom>(std::deque<int>{}, std::move(draws)));
    view->resize(400, 300);
    view->show();
    drainEvents();
    frame(0);
  }
  void clearBoard() { view->bubbles().clear(); }
  // A frame dt seconds after the last one.
  void frame(double dt) {
    // The view is given the total time, not the step, so steps add up here in microseconds: 0.05
    // becomes 50000.
    elapsed_ += FrameTime(static_cast<qint64>(dt * 1e6));
    view->_tick(elapsed_);
  }
  void press(QPointF at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &event);
  }
  void drag(QPointF at) {
    QMouseEvent event(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.get(), &event);
  }
  bool key(int code, bool repeat = false) {
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, QString(), repeat);
    // Qt creates events as accepted. Ignoring this one first means that an accepted result shows a
    // handler took the key.
    event.ignore();
    QApplication::sendEvent(view.get(), &event);
    return event.isAccepted();
  }
  PopGameState& state() { return container().read(popGameProvider); }

  std::shared_ptr<RecordingGameSfx> sfx;
  std::unique_ptr<PopGameView> view;

 private:
  FrameTime elapsed_{0};
};

TEST_F(PopGame, FirstLayoutFillsTheBoardWithTwelveBubbles) {
  // Each bubble: its height, then golden, radius, x, speed, phase and hue.
  makeBoard({0.5, 0.9, 0.0, 0.5, 0.5, 0.0, 0.25});
  // Twelve over the board, then the first frame's own from below.
  ASSERT_EQ(view->bubbles().size(), 13u);
  EXPECT_GT(view->bubbles().back().y, 300);
  // The draws in order: 0.5 gives the height 300 × 0.55 = 165, 0.9 is too high for golden, 0.0
  // gives the smallest radius 13.5, 0.5 gives x = 186.5 + 13.5 = 200, and the last, 0.25 of a full
  // circle, the hue 90.
  const PopBubble& first = view->bubbles().front();
  EXPECT_DOUBLE_EQ(first.y, 300 * (0.15 + 0.5 * 0.8));
  EXPECT_FALSE(first.golden);
  EXPECT_DOUBLE_EQ(first.radius, 0.045 * 300);
  EXPECT_DOUBLE_EQ(first.x, 0.5 * (400 - 2 * 13.5) + 13.5);
  EXPECT_DOUBLE_EQ(first.hue, 90);
  view->resize(500, 300);
  frame(0.01);
  EXPECT_EQ(view->bubbles().size(), 13u);  // only an empty board fills again
}

TEST_F(PopGame, SpawningStopsAtTwentySixAndResumesOnTheNextFrame) {
  makeBoard();
  clearBoard();
  while (view->bubbles().size() < 26) view->bubbles().push_back(still(200, 150, 10));
  for (int i = 0; i < 10; ++i) frame(0.05);  // the countdown runs out while the board is full
  frame(1.0);
  EXPECT_EQ(view->bubbles().size(), 26u);
  press(QPointF(200, 150));
  EXPECT_EQ(view->bubbles().size(), 25u);
  // The countdown has already run out, so even a frame of 0.01 s brings the new bubble.
  frame(0.01);
  EXPECT_EQ(view->bubbles().size(), 26u);
}

TEST_F(PopGame, GoldenBubblesAndEveryTenthPopChime) {
  makeBoard();
  clearBoard();
  view->bubbles().push_back(still(100, 100, 30));
  view->bubbles().push_back(still(300, 100, 21, true));
  press(QPointF(100, 100));
  frame(0.05);
  press(QPointF(300, 100));
  // One point for the plain bubble leaves five for the golden one.
  EXPECT_EQ(state().score(), 6);
  EXPECT_EQ(state().combo(), 2);
  EXPECT_EQ(sfx->families(), (std::vector<QString>{"pop", "chime"}));

  sfx->played.clear();
  for (int i = 0; i < 18; ++i) {
    // Short enough to keep the streak going, long enough for each pop to have its own sound.
    frame(0.05);
    view->bubbles().push_back(still(200, 200, 30));
    press(QPointF(200, 200));
  }
  ASSERT_EQ(state().combo(), 20);
  const auto families = sfx->families();
  ASSERT_EQ(families.size(), 18u);
  for (std::size_t i = 0; i < families.size(); ++i) {
    // The list was cleared at combo 2, so index 0 is combo 3, and the chimes fall at indexes 7 and
    // 17.
    const int combo = static_cast<int>(i) + 3;
    EXPECT_EQ(families[i], combo % 10 == 0 ? "chime" : "pop") << combo;
  }
}

TEST_F(PopGame, SmallBubblesDripAndQuickPopsShareOneSound) {
  makeBoard();
  clearBoard();
  // 0.06 × 300 = 18: at least that pops, smaller drips.
  view->bubbles().push_back(still(100, 100, 18));
  view->bubbles().push_back(still(300, 100, 17.9));
  view->bubbles().push_back(still(300, 250, 17.9));
  press(QPointF(100, 100));
  frame(0.046);
  press(QPointF(300, 100));
  // Too soon after the last sound for another one, yet the third pop still scores.
  frame(0.03);
  press(QPointF(300, 250));
  EXPECT_EQ(sfx->families(), (std::vector<QString>{"pop", "drip"}));
  EXPECT_EQ(state().score(), 3);
}

TEST_F(PopGame, StreaksEndOnTheFirstFrameAfterTheGap) {
  makeBoard();
  clearBoard();
  for (int i = 0; i < 3; ++i) view->bubbles().push_back(still(60 + 100 * i, 100, 20));
  press(QPointF(60, 100));
  frame(0.05);
  press(QPointF(160, 100));
  EXPECT_EQ(state().combo(), 2);
  for (int i = 0; i < 15; ++i) frame(0.05);
  // 15 × 0.05 + 0.04 = 0.79 keeps the streak; the next frame reaches 0.81 and ends it without a
  // pop.
  frame(0.04);  // 0.79 s after the pop
  EXPECT_EQ(state().combo(), 2);
  frame(0.02);
  EXPECT_EQ(state().combo(), 0);
}

TEST_F(PopGame, KeysPopTheHighestBubbleAndAreAlwaysTaken) {
  makeBoard();
  clearBoard();
  // Taken even with nothing to pop; an ignored key would go on to the parent widget.
  EXPECT_TRUE(key(Qt::Key_Space));
  EXPECT_EQ(state().score(), 0);
  view->bubbles().push_back(still(100, 200, 20));
  view->bubbles().push_back(still(200, 80, 20));
  view->bubbles().push_back(still(300, 80, 20));
  // The smallest y is the highest, so the two at 80 go before the one at 200. A key held down pops
  // too.
  EXPECT_TRUE(key(Qt::Key_Return, true));
  ASSERT_EQ(view->bubbles().size(), 2u);
  EXPECT_DOUBLE_EQ(view->bubbles().back().x, 200);  // of two at one height, the later went
  EXPECT_TRUE(key(Qt::Key_Enter));
  EXPECT_EQ(view->bubbles().size(), 1u);
  EXPECT_FALSE(key(Qt::Key_A));
}

TEST_F(PopGame, AClickPopsOnlyTheNewerOfTwoAndADragPopsBoth) {
  makeBoard();
  clearBoard();
  view->bubbles().push_back(still(100, 100, 30));
  view->bubbles().push_back(still(120, 100, 30));
  press(QPointF(110, 100));
  ASSERT_EQ(view->bubbles().size(), 1u);
  EXPECT_DOUBLE_EQ(view->bubbles().front().x, 100);
  ASSERT_EQ(view->bursts().size(), 1u);
  // The burst sits at the bubble's centre, not where the press was.
  EXPECT_EQ(view->bursts().front().at, QPointF(120, 100));

  view->bubbles().push_back(still(120, 100, 30));
  // This move is 5 from the newer centre and the next is 30 from the older one, both within reach.
  drag(QPointF(125, 100));
  drag(QPointF(70, 100));
  EXPECT_TRUE(view->bubbles().empty());
  // Within the radius and six more, not beyond.
  view->bubbles().push_back(still(100, 100, 30));
  // Radius 30 plus 6 gives a reach of 36, so 36.1 misses and 35.9 hits.
  press(QPointF(136.1, 100));
  EXPECT_EQ(view->bubbles().size(), 1u);
  press(QPointF(135.9, 100));
  EXPECT_TRUE(view->bubbles().empty());
}

TEST_F(PopGame, TheTickerDrivesTheFrameCounter) {
  makeBoard();
  // Building the board has already ticked once, so only the increase is compared.
  const int before = view->frameCounter();
  int counted = 0;
  QObject::connect(view.get(), &PopGameView::frameChanged, [&counted] { ++counted; });
  frames().run(200ms);
  EXPECT_GT(counted, 0);
  EXPECT_EQ(view->frameCounter(), before + counted);
}

}  // namespace
}  // namespace nolvex
