/*
 * Runs the dodge game's widget against a real session and checks both directions: keys, taps and
 * frames must reach the engine, and engine changes must reach the board, the bunny and the covers.
 * Input events are sent straight to a widget and take effect at once, while covers are looked up
 * after drainEvents. Finished runs are produced by placing blocks on the bunny and stepping the
 * session by zero time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <chrono>

#include "core/cells/Container.h"
#include "game/GameTestSupport.h"
#include "state/game/GameCells.h"
#include "support/AppFixture.h"
#include "widgets/game/DodgeGameView.h"
#include "widgets/game/GameCovers.h"
#include "widgets/game/GameLoop.h"
#include "widgets/game/LaneBoard.h"
#include "widgets/game/RunningBunny.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using namespace std::chrono_literals;

// The repeat flag marks the press as one the keyboard generates while a key is held. The event
// goes directly to the target, so no focus is needed.
void pressKey(QWidget* target, int key, bool repeat = false) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
  QApplication::sendEvent(target, &press);
}

// The release reports no buttons still held, as a real one does, because the left button is
// already up by then.
void tapAt(QWidget* target, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// A missing root, a missing label and a hidden label all give an empty string, so a comparison
// with the expected text fails instead of crashing.
QString labelText(QWidget* root, const char* name) {
  auto* label = root ? root->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
  return label && !label->isHidden() ? label->text() : QString();
}

// Shows a 600 × 300 view over the fixture's container. The five lanes are then 60 high, and the
// bunny starts in lane 2.
class DodgeView : public testing::AppFixture {
 protected:
  DodgeView() {
    view = std::make_unique<DodgeGameView>(container());
    view->resize(600, 300);
    view->show();
    drainEvents();
  }
  DodgeSession& session() { return gameSessionOf(container()); }
  LaneFallerEngine& engine() { return session().engine(); }
  // Ends the run with the given score by three hits in the bunny's lane.
  void loseWithScore(int score) {
    // Set before the hits, because the third one ends the run and the score is recorded then. Hits
    // add nothing to it.
    engine().score = score;
    for (int hit = 0; hit < 3; ++hit) {
      engine().pieces.push_back(
          FallingPiece{QStringLiteral("hit%1").arg(hit), engine().playerLane, 0, 530, 1});
      // Goes through the session and not the engine alone, so that the end of the run is also
      // recorded. Three hits need a run with full hearts that is not paused, since a paused run
      // ignores steps.
      session().tick(0);
    }
  }

  std::unique_ptr<DodgeGameView> view;
};

TEST_F(DodgeView, LoopPassesNothingForARepeatedTimeAndCapsAGap) {
  GameLoop* loop = view->loop();
  ASSERT_TRUE(loop->isRunning());
  EXPECT_DOUBLE_EQ(*loop->_onTick(FrameTime(5s)), 0.05);  // no smoothed value yet
  EXPECT_DOUBLE_EQ(*loop->smoothedDt(), 0.05);
  // Each new gap moves the smoothed value a quarter of the way: 0.05 + (0.016 - 0.05) × 0.25 =
  // 0.0415.
  EXPECT_NEAR(*loop->_onTick(FrameTime(5s) + 16000us), 0.05 + (0.016 - 0.05) * 0.25, 1e-12);
  const double smoothed = *loop->smoothedDt();
  // A repeated time yields no step and must leave the smoothed value alone, or a duplicate frame
  // would pull it towards zero.
  EXPECT_EQ(loop->_onTick(loop->lastElapsed()), std::nullopt);
  EXPECT_DOUBLE_EQ(*loop->smoothedDt(), smoothed);
  // The 3 s gap counts as 0.05, so the value only rises from 0.0415 to 0.043625.
  EXPECT_NEAR(*loop->_onTick(loop->lastElapsed() + 3s), smoothed + (0.05 - smoothed) * 0.25,
              1e-12);
}

TEST_F(DodgeView, FramesStepTheRunOnlyWhileShown) {
  frames().run(1s);
  // The timer goes back to 0 when a block is made, so the timer alone could read 0 in a run that
  // moves. Adding the number of blocks covers that moment.
  EXPECT_GT(engine().spawnTimer + engine().pieces.size(), 0.0);
  view->hide();
  const double timer = engine().spawnTimer;
  const std::size_t pieces = engine().pieces.size();
  frames().run(1s);
  EXPECT_DOUBLE_EQ(engine().spawnTimer, timer);
  EXPECT_EQ(engine().pieces.size(), pieces);
}

TEST_F(DodgeView, AHeldKeyMovesOneLane) {
  pressKey(view.get(), Qt::Key_Up);
  // Auto-repeated presses are ignored: from lane 2 the first press gives lane 1, and the two
  // repeats leave it there.
  pressKey(view.get(), Qt::Key_Up, true);
  pressKey(view.get(), Qt::Key_Up, true);
  EXPECT_EQ(engine().playerLane, 1);
  // S and Down both add one to the lane, from 1 to 3, and W takes one off like Up.
  pressKey(view.get(), Qt::Key_S);
  pressKey(view.get(), Qt::Key_Down);
  EXPECT_EQ(engine().playerLane, 3);
  pressKey(view.get(), Qt::Key_W);
  EXPECT_EQ(engine().playerLane, 2);
}

TEST_F(DodgeView, EnterRestartsOnlyAFinishedRun) {
  engine().score = 4;
  pressKey(view.get(), Qt::Key_Return);
  EXPECT_EQ(engine().score, 4);
  loseWithScore(4);
  ASSERT_TRUE(engine().over);
  pressKey(view.get(), Qt::Key_Return);
  EXPECT_FALSE(engine().over);
  EXPECT_EQ(engine().score, 0);
  EXPECT_EQ(engine().hearts.halves, 6);
}

TEST_F(DodgeView, SpaceTogglesThePausedCover) {
  pressKey(view.get(), Qt::Key_Space);
  drainEvents();
  ASSERT_NE(view->pausedBanner(), nullptr);
  EXPECT_EQ(labelText(view->pausedBanner(), "pausedTitle"), QStringLiteral("Paused"));
  EXPECT_EQ(labelText(view->pausedBanner(), "pausedHint"), QStringLiteral("Space to resume"));
  pressKey(view.get(), Qt::Key_Space);
  drainEvents();
  EXPECT_EQ(view->pausedBanner(), nullptr);
}

TEST_F(DodgeView, TapsMoveByHalfOfTheBoardAndNotWhilePaused) {
  LaneBoard* board = view->board();
  engine().playerLane = 0;
  // 40 lies in the upper half and asks for a move up, which lane 0 has no room for.
  tapAt(board, QPointF(300, 40));
  EXPECT_EQ(engine().playerLane, 0);
  tapAt(board, QPointF(300, 150));  // exactly half way counts as down
  EXPECT_EQ(engine().playerLane, 1);
  session().togglePause();
  drainEvents();
  tapAt(board, QPointF(300, 250));
  tapAt(board, QPointF(300, 20));
  EXPECT_EQ(engine().playerLane, 1);
}

TEST_F(DodgeView, LanesAndBunnyFollowTheBoardHeight) {
  struct Case {
    int height;
    double lane;
    double bunny;
  };
  // A lane is a fifth of the height. The bunny fills a lane of 60, but is held at 28 in a lane of
  // 20 and at 90 in a lane of 120.
  for (const Case& c : {Case{300, 60, 60}, Case{100, 20, 28}, Case{600, 120, 90}}) {
    view->resize(600, c.height);
    drainEvents();
    EXPECT_DOUBLE_EQ(view->board()->laneHeight(), c.lane) << c.height;
    EXPECT_DOUBLE_EQ(view->board()->bunnySize(), c.bunny) << c.height;
    EXPECT_EQ(view->board()->bunny()->width(), static_cast<int>(c.bunny)) << c.height;
  }
}

TEST_F(DodgeView, BunnyRebuildsOnlyOnLaneReactionOrRunningChanges) {
  RunningBunny* bunny = view->board()->bunny();
  const int before = bunny->rebuilds();
  // Steps that change neither lane, reaction nor running state must not rebuild the bunny,
  // although the session notifies after each of them.
  for (int i = 0; i < 5; ++i) session().tick(0.01);
  EXPECT_EQ(bunny->rebuilds(), before);
  session().moveLeft();
  EXPECT_EQ(bunny->rebuilds(), before + 1);
  EXPECT_EQ(bunny->snapshot().playerLane, 1);
  session().togglePause();
  EXPECT_EQ(bunny->rebuilds(), before + 2);
  EXPECT_FALSE(bunny->snapshot().live);
  // Lane 1 starts at 60; half a lane down and half a bunny back up gives a top edge of 60 again.
  EXPECT_EQ(bunny->restingPos(), QPoint(60, 60 + 30 - 30));
}

TEST_F(DodgeView, FirstFinishedRunShowsTheCoverWithANewBest) {
  const int coversBefore = view->rebuilds();
  for (int i = 0; i < 4; ++i) session().tick(0.01);
  EXPECT_EQ(view->rebuilds(), coversBefore);
  loseWithScore(3);
  drainEvents();
  GameOverBanner* cover = view->gameOverBanner();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(labelText(cover, "overTitle"), QStringLiteral("Out of hearts"));
  EXPECT_EQ(labelText(cover, "overScore"), QStringLiteral("3"));
  EXPECT_EQ(labelText(cover, "overScoreLabel"), QStringLiteral("SCORE"));
  EXPECT_EQ(cover->playAgain()->text(), QStringLiteral("Play again"));
  EXPECT_EQ(cover->bestText(), QStringLiteral("NEW BEST"));

  cover->playAgain()->click();
  drainEvents();
  EXPECT_EQ(view->gameOverBanner(), nullptr);
  // A score of 2 does not beat the 3 just kept, so the cover names the old best.
  loseWithScore(2);
  drainEvents();
  ASSERT_NE(view->gameOverBanner(), nullptr);
  EXPECT_EQ(view->gameOverBanner()->bestText(), QStringLiteral("Best 3"));
}

// Taps reach the board through the paused cover, never through the game-over one.
TEST_F(DodgeView, OnlyTheGameOverCoverTakesTaps) {
  const QPoint spot(300, 10);
  session().togglePause();
  drainEvents();
  ASSERT_NE(view->pausedBanner(), nullptr);
  // childAt passes over widgets that are transparent to the mouse, so getting the board back shows
  // that the cover lets the tap through.
  EXPECT_EQ(view->childAt(spot), view->board());
  // Resumed first, because a paused run would ignore the steps that bring the three hits.
  session().togglePause();
  loseWithScore(1);
  drainEvents();
  ASSERT_NE(view->gameOverBanner(), nullptr);
  QWidget* hit = view->childAt(spot);
  EXPECT_TRUE(hit == view->gameOverBanner() || view->gameOverBanner()->isAncestorOf(hit));
}

}  // namespace
}  // namespace nolvex
