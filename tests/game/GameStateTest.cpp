/*
 * Checks the state beneath the games, with no widgets involved: recording best scores in the
 * settings, the dodge session around its engine, and the streaks and score of bubble pop. Scores
 * go through recordGameScore, which writes only a new best, and the session and bubble pop record
 * theirs when a run or game ends. Stored values are read back through the repository, so the
 * checks cover what was kept and not only what was returned.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "game/GameTestSupport.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/game/GameCells.h"
#include "state/game/GameScores.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::storeBestScores;

class GameState : public testing::AppFixture {
 protected:
  TaskRepository& repository() { return *container().read(taskRepositoryProvider); }
  // Gives nothing both when the settings cannot be read and when the game has no score yet.
  std::optional<std::int64_t> storedBest(const QString& key) {
    auto settings = repository().settings().companionSettings();
    if (!settings.ok()) return std::nullopt;
    const auto found = settings.value().gameHighScores.find(key);
    if (found == settings.value().gameHighScores.end()) return std::nullopt;
    return found->second;
  }
  // Counts the writes of the app-wide row by watching it.
  int rowWrites() { return writes_; }
  void watchRow() {
    watch_ = repository().settings().watchAppStats([this](auto) { ++writes_; });
    drainEvents();
    // Starts counting from 0 after the drain, so a call made on registering the watch is not taken
    // for a write.
    writes_ = 0;
  }

 private:
  DatabaseWatch watch_;
  int writes_ = 0;
};

TEST_F(GameState, RecordGameScoreKeepsOnlyANewBest) {
  watchRow();
  EXPECT_TRUE(recordGameScore(repository(), GameKind::dodge, 7));
  drainEvents();
  EXPECT_EQ(storedBest(QStringLiteral("dodge")), 7);
  EXPECT_EQ(rowWrites(), 1);

  // Neither an equal score nor 0 nor a negative one is a new best, not even for a game with
  // nothing stored. None of them may cause a write.
  EXPECT_FALSE(recordGameScore(repository(), GameKind::dodge, 7));
  EXPECT_FALSE(recordGameScore(repository(), GameKind::dodge, 0));
  EXPECT_FALSE(recordGameScore(repository(), GameKind::pop, -3));
  drainEvents();
  EXPECT_EQ(rowWrites(), 1);
  EXPECT_EQ(storedBest(QStringLiteral("pop")), std::nullopt);
  // Keeping a score adds no undo step, so undo never takes back a best.
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), 0);

  EXPECT_TRUE(recordGameScore(repository(), GameKind::dodge, 8));
  drainEvents();
  EXPECT_EQ(container().read(gameHighScoresProvider),
            (GameHighScores{{QStringLiteral("dodge"), 8}}));
}

// A score kept before the settings were ever read must not replace the stored preferences with
// the defaults.
TEST_F(GameState, RecordGameScoreBeforeTheSettingsAreKnownKeepsTheOtherPreferences) {
  CompanionSettings stored;
  stored.bunnyChat = 2;
  stored.gameHighScores[QStringLiteral("pop")] = 40;
  ASSERT_TRUE(repository().settings().setCompanionSettings(stored).ok());
  repository().settings().forgetCompanionSettings();

  EXPECT_TRUE(recordGameScore(repository(), GameKind::dodge, 3));
  // Forgets the settings again, so the check reads what was stored and not a remembered copy.
  repository().settings().forgetCompanionSettings();
  auto settings = repository().settings().companionSettings();
  ASSERT_TRUE(settings.ok());
  EXPECT_EQ(settings.value().bunnyChat, 2);
  EXPECT_EQ(settings.value().gameHighScores,
            (GameHighScores{{QStringLiteral("dodge"), 3}, {QStringLiteral("pop"), 40}}));
}

TEST_F(GameState, SessionNotifiesAfterEveryStepAndPausesOnlyARunningRun) {
  DodgeSession& session = gameSessionOf(container());
  int notes = 0;
  QObject receiver;
  container().listen(dodgeSessionProvider, &receiver, [&](const auto&) { ++notes; });
  session.tick(0.01);
  // Listeners run within the call itself, so the count can be read without draining events.
  EXPECT_EQ(notes, 1);
  session.pauseIfRunning();
  EXPECT_TRUE(session.engine().paused);
  EXPECT_EQ(notes, 2);
  // Already paused, so nothing changes and no one is notified. A plain toggle here would have
  // resumed the run.
  session.pauseIfRunning();
  EXPECT_TRUE(session.engine().paused);
  EXPECT_EQ(notes, 2);
  session.togglePause();
  EXPECT_FALSE(session.engine().paused);
  EXPECT_EQ(notes, 3);
}

TEST_F(GameState, FinishedRunIsRecordedOnceAndRestartClearsTheMarks) {
  DodgeSession& session = gameSessionOf(container());
  LaneFallerEngine& engine = session.engine();
  engine.score = 3;
  for (int hit = 0; hit < 3; ++hit) {
    engine.pieces.push_back(FallingPiece{QStringLiteral("h%1").arg(hit), engine.playerLane, 0,
                                         530, 1});
    // The third hit ends the run, and the same step records the score, so nothing else has to be
    // called.
    session.tick(0);
  }
  ASSERT_TRUE(engine.over);
  EXPECT_TRUE(session.recorded());
  EXPECT_TRUE(session.newBest());
  EXPECT_EQ(storedBest(QStringLiteral("dodge")), 3);

  // 5 would beat the stored 3, so only the mark that this run was already recorded keeps it out.
  engine.score = 5;  // a later step of the same finished run records nothing more
  session.tick(0.1);
  EXPECT_EQ(storedBest(QStringLiteral("dodge")), 3);

  session.restart();
  EXPECT_FALSE(session.recorded());
  EXPECT_FALSE(session.newBest());
  EXPECT_FALSE(engine.over);
}

TEST_F(GameState, StreaksJoinPopsWithinTheGap) {
  PopGameState& pop = container().read(popGameProvider);
  EXPECT_EQ(pop.pop(1, 0.0), 1);
  EXPECT_EQ(pop.pop(1, 0.5), 2);
  EXPECT_EQ(pop.pop(1, 1.0), 3);
  // 0.81 after the last pop is too late to join, while the gaps of 0.5 before it were not, so the
  // streak starts over at 1.
  EXPECT_EQ(pop.pop(1, 1.81), 1);
  EXPECT_EQ(pop.bestCombo(), 3);
  // One point for each of the four pops; the streak adds nothing to the score.
  EXPECT_EQ(pop.score(), 4);
  // 0.79 after the last pop the streak still stands, and at 0.81 it is dropped. Settling ends a
  // streak without waiting for another pop.
  pop.settle(2.6);
  EXPECT_EQ(pop.combo(), 1);
  pop.settle(2.62);
  EXPECT_EQ(pop.combo(), 0);
}

TEST_F(GameState, FinishKeepsTheBestAndStartsAfresh) {
  storeBestScores(container(), {{QStringLiteral("pop"), 12}});
  PopGameState& pop = container().read(popGameProvider);
  // Eight pops of 5 points give 40, which beats the stored 12, so finish reports a new best.
  for (int i = 0; i < 8; ++i) pop.pop(5, i * 0.1);
  ASSERT_EQ(pop.score(), 40);
  EXPECT_TRUE(pop.finish());
  EXPECT_EQ(storedBest(QStringLiteral("pop")), 40);
  EXPECT_EQ(pop.score(), 0);
  EXPECT_EQ(pop.combo(), 0);
  EXPECT_EQ(pop.bestCombo(), 0);
  // Lies far enough before time 0 that a first pop at 0 starts a new streak instead of joining
  // one.
  EXPECT_DOUBLE_EQ(pop.lastPop(), -10);
}

}  // namespace
}  // namespace nolvex
