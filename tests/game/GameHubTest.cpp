/*
 * Walks the game hub through opening, choosing, playing and closing, and checks what it shows at
 * each stage. Two providers steer it: gameHubOpenProvider opens the hub and activeGameProvider
 * picks between the title card and the scoreboard of the running game. The two ways out differ:
 * the close button pauses a dodge run, while leaveGames leaves it unpaused, and both keep a new
 * best in bubble pop. The content widget is replaced along the way, so it is fetched again after
 * each change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "core/cells/Container.h"
#include "game/GameTestSupport.h"
#include "state/game/GameCells.h"
#include "state/game/GameHubActions.h"
#include "state/shell/HomeSurfaceCells.h"
#include "support/AppFixture.h"
#include "theme/ColorMath.h"
#include "widgets/game/DodgeGameView.h"
#include "widgets/game/GameHubOverlay.h"
#include "widgets/game/GameHubParts.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::storeBestScores;

// Opens the hub before building the overlay, so each test begins with the hub open and no game
// chosen.
class GameHub : public testing::AppFixture {
 protected:
  GameHub() {
    container().set(gameHubOpenProvider, true);
    hub = std::make_unique<GameHubOverlay>(container());
    hub->resize(520, 320);
    hub->show();
    drainEvents();
  }
  // The cast gives null when the hub shows something else, so these accessors also tell which
  // content is up.
  TitleCard* titleCard() { return qobject_cast<TitleCard*>(hub->content()); }
  PopHud* popHud() { return qobject_cast<PopHud*>(hub->content()); }
  CompactHud* compactHud() { return qobject_cast<CompactHud*>(hub->content()); }
  void closeWithButton() {
    auto* close = hub->content()->findChild<CloseButton*>();
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
    close->click();
    drainEvents();
  }
  void choose(GameKind kind) {
    playGame(container(), kind);
    drainEvents();
  }

  std::unique_ptr<GameHubOverlay> hub;
};

TEST_F(GameHub, CardsShowTheirHintsUntilABestIsKept) {
  ASSERT_NE(titleCard(), nullptr);
  EXPECT_EQ(titleCard()->cardOf(GameKind::pop)->footerText(),
            QStringLiteral("click, drag or space to pop"));
  EXPECT_EQ(titleCard()->cardOf(GameKind::dodge)->footerText(),
            QStringLiteral("↑ ↓ to move · space to pause"));
  EXPECT_NE(titleCard()->findChild<QLabel*>(QStringLiteral("asmrBadge")), nullptr);
  EXPECT_EQ(titleCard()->cardOf(GameKind::pop)->width(), 190);

  choose(GameKind::pop);
  ASSERT_NE(popHud(), nullptr);
  // Pops 2 s apart never join into a streak. Twelve of them at one point each make the 12 shown as
  // the best further down.
  for (int i = 0; i < 12; ++i) container().read(popGameProvider).pop(1, i * 2.0);
  closeWithButton();
  EXPECT_FALSE(container().read(gameHubOpenProvider));
  EXPECT_EQ(container().read(activeGameProvider), std::nullopt);

  container().set(gameHubOpenProvider, true);
  drainEvents();
  ASSERT_NE(titleCard(), nullptr);
  QLabel* footer = titleCard()->cardOf(GameKind::pop)->footer();
  EXPECT_EQ(footer->text(), QStringLiteral("Best 12"));
  EXPECT_TRUE(footer->styleSheet().contains(styleSheetColor(0xFFFFD93D)));
}

TEST_F(GameHub, EnterRightAfterOpeningStartsBubblePop) {
  // focusWidget only reports a widget in the active window, so the hub has to be activated first.
  QApplication::setActiveWindow(hub.get());
  drainEvents();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_EQ(focused, titleCard()->cardOf(GameKind::pop));
  // Leaves 3 points behind, so that the score of 0 after Enter proves a new game and not an
  // untouched one.
  container().read(popGameProvider).pop(3, 0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(focused, &enter);
  drainEvents();
  EXPECT_EQ(container().read(activeGameProvider), GameKind::pop);
  EXPECT_EQ(container().read(popGameProvider).score(), 0);  // a new game
}

TEST_F(GameHub, ClosingMidRunPausesDodgeWorkAndKeepsIt) {
  choose(GameKind::dodge);
  ASSERT_NE(compactHud(), nullptr);
  DodgeSession& session = gameSessionOf(container());
  session.tick(0.3);
  EXPECT_EQ(compactHud()->pauseButton()->toolTip(), QStringLiteral("Pause"));
  closeWithButton();
  // The session outlives the hub's content. Closing pauses the run and does not end it, so
  // choosing dodge again finds the same run still paused.
  EXPECT_TRUE(session.engine().paused);

  container().set(gameHubOpenProvider, true);
  choose(GameKind::dodge);
  ASSERT_NE(compactHud(), nullptr);
  EXPECT_EQ(compactHud()->pauseButton()->toolTip(), QStringLiteral("Resume"));
  EXPECT_EQ(compactHud()->pauseButton()->text(), QStringLiteral("play_arrow"));
  // A second view on the same container opens with the paused cover, so the cover follows the
  // session's state and not the key press that usually brings it.
  DodgeGameView board(container());
  board.resize(500, 200);
  board.show();
  drainEvents();
  EXPECT_NE(board.pausedBanner(), nullptr);

  // The click resumes the run, and the button's text follows without events being drained.
  compactHud()->pauseButton()->click();
  EXPECT_FALSE(session.engine().paused);
  EXPECT_EQ(compactHud()->pauseButton()->toolTip(), QStringLiteral("Pause"));
}

TEST_F(GameHub, ThePauseButtonIsOffOnceTheRunIsOver) {
  choose(GameKind::dodge);
  DodgeSession& session = gameSessionOf(container());
  session.engine().score = 2;
  // Three blocks in the middle of the hit zone take all six halves, so the last step ends the run
  // and records the 2 as the best.
  for (int hit = 0; hit < 3; ++hit) {
    session.engine().pieces.push_back(
        FallingPiece{QStringLiteral("h%1").arg(hit), session.engine().playerLane, 0, 530, 1});
    session.tick(0);
  }
  drainEvents();
  ASSERT_NE(compactHud(), nullptr);
  EXPECT_FALSE(compactHud()->pauseButton()->isEnabled());
  EXPECT_EQ(compactHud()->scoreText(), QStringLiteral("2"));
  EXPECT_EQ(compactHud()->bestLine(), QStringLiteral("best 2"));
}

TEST_F(GameHub, CompactScoreboardRebuildsOnlyOnTheValuesItShows) {
  choose(GameKind::dodge);
  const int before = compactHud()->rebuilds();
  // These steps add up to 0.05, well before the first block at 0.85, so score, hearts and pause
  // state stay as they were.
  for (int i = 0; i < 5; ++i) gameSessionOf(container()).tick(0.01);
  EXPECT_EQ(compactHud()->rebuilds(), before);
}

TEST_F(GameHub, EscapeScoresBubblePopAndLeavesDodgeWorkUnpaused) {
  storeBestScores(container(), {{QStringLiteral("pop"), 5}});
  choose(GameKind::pop);
  container().read(popGameProvider).pop(1, 0);
  // With the pop at time 0 these make nine single points, enough to replace the stored 5.
  for (int i = 1; i < 9; ++i) container().read(popGameProvider).pop(1, i * 2.0);
  leaveGames(container());
  drainEvents();
  EXPECT_EQ(container().read(gameHighScoresProvider).at(QStringLiteral("pop")), 9);
  EXPECT_FALSE(container().read(gameHubOpenProvider));

  container().set(gameHubOpenProvider, true);
  choose(GameKind::dodge);
  leaveGames(container());
  // Leaving this way does not pause the run, unlike the close button.
  EXPECT_FALSE(gameSessionOf(container()).engine().paused);
  EXPECT_EQ(container().read(activeGameProvider), std::nullopt);
}

TEST_F(GameHub, PopScoreboardLinesFollowTheGame) {
  choose(GameKind::pop);
  ASSERT_NE(popHud(), nullptr);
  EXPECT_EQ(popHud()->bestLine(), QString());
  PopGameState& pop = container().read(popGameProvider);
  pop.pop(1, 0);
  // A single pop is no combo yet, so the target stays at 0 until the second pop joins it.
  EXPECT_EQ(popHud()->comboTarget(), 0);
  pop.pop(1, 0.5);
  EXPECT_EQ(popHud()->comboTarget(), 1);
  EXPECT_EQ(popHud()->findChild<QLabel*>(QStringLiteral("comboLine"))->text(),
            QStringLiteral("×2 combo"));
  EXPECT_EQ(popHud()->scoreText(), QStringLiteral("2"));
  // The last pop was at 0.5, so at time 2 the streak has run out.
  pop.settle(2);
  EXPECT_EQ(popHud()->comboTarget(), 0);

  pop.pop(1, 4);
  pop.pop(1, 4.1);
  pop.pop(1, 4.2);
  pop.pop(1, 4.3);
  storeBestScores(container(), {{QStringLiteral("pop"), 30}});
  // The best comes from the stored scores, but the longest run comes from the game in progress:
  // the four pops from 4 to 4.3.
  EXPECT_EQ(popHud()->bestLine(), QStringLiteral("best 30  ·  longest run ×4"));
}

}  // namespace
}  // namespace nolvex
