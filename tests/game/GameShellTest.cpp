/*
 * Checks that the home screen hands its lower pane to a running game and gives it back to the
 * timeline afterwards. activeGameProvider drives the swap, which shows once drainEvents has run.
 * Escape goes to the screen itself and has to end the game, keep its score and close the hub.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "core/cells/Container.h"
#include "game/GameTestSupport.h"
#include "screens/HomeScreen.h"
#include "state/game/GameCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "support/AppFixture.h"
#include "widgets/common/DeferredView.h"
#include "widgets/game/DodgeGameView.h"
#include "widgets/game/GameCanvas.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/TimelineArea.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class GameShell : public testing::AppFixture {
 protected:
  GameShell() {
    screen = std::make_unique<HomeScreen>(container());
    screen->resize(1360, 860);
    screen->show();
    drainEvents();
  }
  // Read afresh on each call, because the pane replaces its view when a game starts or ends and a
  // kept pointer would go stale.
  QWidget* bottomView() const { return screen->bottomPane()->view(); }
  GameCanvas* gameCanvas() const { return bottomView()->findChild<GameCanvas*>(); }
  void escape() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(screen.get(), &press);
    drainEvents();
  }

  std::unique_ptr<HomeScreen> screen;
};

TEST_F(GameShell, ARunningGameTakesTheLowerPaneFromTheTimeline) {
  ASSERT_TRUE(qobject_cast<TimelineArea*>(bottomView()));
  container().set(activeGameProvider, std::optional<GameKind>(GameKind::dodge));
  drainEvents();
  ASSERT_NE(gameCanvas(), nullptr);
  EXPECT_EQ(gameCanvas()->kind(), GameKind::dodge);
  EXPECT_NE(qobject_cast<DodgeGameView*>(gameCanvas()->board()), nullptr);
  // The timeline has left the screen's widget tree and is not merely hidden behind the game.
  EXPECT_EQ(screen->findChild<TimelineArea*>(), nullptr);
}

TEST_F(GameShell, EscapeDuringBubblePopScoresItAndBringsTheTimelineBack) {
  // Puts a dodge run under way first, so that the last check can show that Escape leaves it
  // unpaused.
  gameSessionOf(container()).tick(0.01);
  container().set(gameHubOpenProvider, true);
  container().set(activeGameProvider, std::optional<GameKind>(GameKind::pop));
  drainEvents();
  ASSERT_NE(gameCanvas(), nullptr);
  container().read(popGameProvider).pop(5, 0);
  // The streak earns nothing extra: 5 + 1 gives the 6 kept as the best.
  container().read(popGameProvider).pop(1, 0.1);
  escape();
  EXPECT_EQ(container().read(activeGameProvider), std::nullopt);
  EXPECT_FALSE(container().read(gameHubOpenProvider));
  EXPECT_EQ(container().read(gameHighScoresProvider).at(QStringLiteral("pop")), 6);
  EXPECT_TRUE(qobject_cast<TimelineArea*>(bottomView()));
  EXPECT_FALSE(gameSessionOf(container()).engine().paused);
}

}  // namespace
}  // namespace nolvex
