/*
 * Drives the dodge engine with scripted random numbers and hand-placed blocks, then reads its
 * public fields to pin down a run: when blocks appear, where they hit, when they score and what
 * freezes the run. Blocks pushed straight into pieces are judged by the next tick, and a tick of
 * zero time judges them without moving them, so exact boundary distances can be checked. The heart
 * and coat rules are checked on their own, without an engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameTestSupport.h"
#include "models/game/GameCoat.h"
#include "models/game/GameHearts.h"
#include "models/game/LaneFallerEngine.h"

namespace nolvex {
namespace {

using testing::ScriptedRandom;

// At a score of 0 the spawn interval is 0.85, so seventeen of these steps (17 × 0.05) bring one
// block.
constexpr double kStep = 0.05;

// An engine whose blocks all come in lane 0 unless the script says otherwise.
std::unique_ptr<DodgeGameEngine> engineWith(std::deque<int> ints = {}) {
  // A new block draws its lane first and its colour second: {3, 6} gives lane 3 and colorIndex 6.
  return std::make_unique<DodgeGameEngine>(
      std::make_unique<ScriptedRandom>(std::move(ints), std::deque<double>{}));
}

// The last value is appear. At 1 the block is fully faded in, while a newly made one starts from
// 0.
FallingPiece pieceAt(const QString& id, int lane, double distance) {
  return FallingPiece{id, lane, 3, distance, 1};
}

TEST(GameHearts, DamageTakesAWholeHeartAndStopsAtNone) {
  struct Case {
    int halves;
    int left;
  };
  // A whole heart is two halves, so 6 goes to 4, while a lone half goes to 0 and not to -1.
  for (const Case& c : {Case{6, 4}, Case{2, 0}, Case{1, 0}, Case{0, 0}}) {
    GameHearts hearts;
    hearts.halves = c.halves;
    hearts.damage();
    EXPECT_EQ(hearts.halves, c.left) << c.halves;
  }
  GameHearts hearts;
  hearts.halves = 5;
  EXPECT_TRUE(hearts.hasHalfHeart());
  hearts.reset();
  EXPECT_EQ(hearts.halves, 6);
}

TEST(GameCoat, TintFollowsTheHighestMilestoneReached) {
  EXPECT_EQ(GameCoat::tintFor(24), std::nullopt);
  EXPECT_EQ(GameCoat::tintFor(25), QRgb(0xFF8FD9A8));
  // 99 has another tint than 25, so a further milestone lies between them, and its tint holds
  // until 100.
  EXPECT_EQ(GameCoat::tintFor(99), QRgb(0xFF8EC5FF));
  EXPECT_EQ(GameCoat::tintFor(100), QRgb(0xFFB9A2FF));
  EXPECT_EQ(GameCoat::tintFor(250), QRgb(0xFFFFD36B));
}

TEST(DodgeEngine, FirstBlockComesOnTheSeventeenthStepAtTheFarEnd) {
  auto engine = engineWith({3, 6});
  for (int step = 1; step <= 16; ++step) engine->tick(kStep);
  EXPECT_TRUE(engine->pieces.empty());
  engine->tick(kStep);
  ASSERT_EQ(engine->pieces.size(), 1u);
  const FallingPiece& piece = engine->pieces.front();
  EXPECT_EQ(piece.id, QStringLiteral("0"));
  EXPECT_EQ(piece.lane, 3);
  EXPECT_EQ(piece.colorIndex, 6);
  // Made, then moved and faded in within the same step.
  EXPECT_DOUBLE_EQ(piece.distance, -40 + 140 * kStep);
  // The fade lasts 0.18, so one step of 0.05 brings appear to about 0.28. The same step moved the
  // block by 7, from -40 to -33.
  EXPECT_DOUBLE_EQ(piece.appear, kStep / 0.18);
  EXPECT_DOUBLE_EQ(engine->spawnTimer, 0);
}

TEST(DodgeEngine, HitZoneBoundsAreExcluded) {
  struct Case {
    double distance;  // before a step of zero time
    bool hits;
  };
  // The zone reaches 26 to either side of 530 and leaves out both ends. The blocks stand in the
  // bunny's own lane, so the distance alone decides.
  for (const Case& c : {Case{504, false}, Case{556, false}, Case{504.1, true}, Case{555.9, true}}) {
    auto engine = engineWith();
    engine->pieces.push_back(pieceAt(QStringLiteral("x"), engine->playerLane, c.distance));
    engine->tick(0);
    EXPECT_EQ(engine->hearts.halves, c.hits ? 4 : 6) << c.distance;
    EXPECT_EQ(engine->pieces.empty(), c.hits) << c.distance;
    EXPECT_EQ(engine->bursts.size(), c.hits ? 1u : 0u) << c.distance;
    EXPECT_TRUE(engine->hitIds.isEmpty());
    EXPECT_EQ(engine->score, 0);
  }
}

TEST(DodgeEngine, BlocksBeyondTheEndLeaveAndScore) {
  auto engine = engineWith();
  engine->pieces.push_back(pieceAt(QStringLiteral("a"), 0, 640));
  // The bunny starts in lane 2, clear of both blocks. Exactly 640 is still on the board; only a
  // distance above it leaves and scores.
  engine->pieces.push_back(pieceAt(QStringLiteral("b"), 1, 640.01));
  engine->tick(0);
  ASSERT_EQ(engine->pieces.size(), 1u);
  EXPECT_EQ(engine->pieces.front().id, QStringLiteral("a"));
  EXPECT_EQ(engine->score, 1);
}

TEST(DodgeEngine, ThreeHitsEndTheRunAndFreezeIt) {
  auto engine = engineWith();
  for (int hit = 0; hit < 3; ++hit) {
    engine->pieces.push_back(pieceAt(QString::number(100 + hit), engine->playerLane, 530));
    engine->tick(0);
  }
  EXPECT_TRUE(engine->over);
  EXPECT_EQ(engine->hearts.halves, 0);
  EXPECT_EQ(engine->lastReaction(), GameReaction::bad);
  EXPECT_EQ(engine->reactionCount(), 3);

  // Added after the end, so a step that still ran would show: 0.5 at speed 140 would carry this
  // block 70 further.
  engine->pieces.push_back(pieceAt(QStringLiteral("late"), 0, 100));
  const int lane = engine->playerLane;
  engine->tick(0.5);
  engine->moveLeft();
  engine->moveRight();
  engine->togglePause();
  EXPECT_DOUBLE_EQ(engine->pieces.back().distance, 100);
  EXPECT_EQ(engine->playerLane, lane);
  EXPECT_FALSE(engine->paused);
  EXPECT_DOUBLE_EQ(engine->speed, 140);  // the step that ended the run skipped the tuning
}

TEST(DodgeEngine, EveryTwentyFifthDodgeReactsGreat) {
  auto engine = engineWith();
  engine->score = 24;
  // 650 is past the end at 640, so a step of zero time already counts the dodge and takes the
  // score from 24 to 25.
  engine->pieces.push_back(pieceAt(QStringLiteral("a"), 0, 650));
  engine->tick(0);
  EXPECT_EQ(engine->score, 25);
  EXPECT_EQ(engine->lastReaction(), GameReaction::great);
  EXPECT_EQ(engine->reactionCount(), 1);
  // The 26th dodge scores without a reaction, so the count stays at 1.
  engine->pieces.push_back(pieceAt(QStringLiteral("b"), 0, 650));
  engine->tick(0);
  EXPECT_EQ(engine->reactionCount(), 1);
}

TEST(DodgeEngine, RestartKeepsCountingBlockIds) {
  auto engine = engineWith();
  // Two spawn intervals use up the ids 0 and 1. The restart empties the board but not the id
  // counter, so the next block is 2.
  for (int step = 0; step < 17 * 2; ++step) engine->tick(kStep);
  ASSERT_EQ(engine->pieces.size(), 2u);
  engine->playerLane = 4;
  engine->score = 9;
  engine->restart();
  EXPECT_TRUE(engine->pieces.empty());
  EXPECT_EQ(engine->playerLane, 2);
  EXPECT_EQ(engine->score, 0);
  EXPECT_EQ(engine->reactionCount(), 0);
  EXPECT_EQ(engine->hearts.halves, 6);
  for (int step = 0; step < 17; ++step) engine->tick(kStep);
  ASSERT_EQ(engine->pieces.size(), 1u);
  EXPECT_EQ(engine->pieces.front().id, QStringLiteral("2"));
}

TEST(DodgeEngine, SpeedAndIntervalFollowTheScore) {
  struct Case {
    int score;
    double speed;
    double interval;
  };
  // Speed is 140 plus 3 a point, capped at 460: 50 gives 290, and 107 would give 461. The interval
  // is 0.85 less 0.007 a point, held at 0.32: 50 gives 0.5, and 76 would give 0.318.
  for (const Case& c : {Case{0, 140, 0.85}, Case{50, 290, 0.5}, Case{76, 368, 0.32},
                        Case{107, 460, 0.32}, Case{500, 460, 0.32}}) {
    auto engine = engineWith();
    engine->score = c.score;
    // The score sets both values during a step, so one has to run before they are read.
    engine->tick(0.001);
    EXPECT_DOUBLE_EQ(engine->speed, c.speed) << c.score;
    EXPECT_NEAR(engine->spawnInterval, c.interval, 1e-12) << c.score;
  }
}

TEST(DodgeEngine, LaneMovesStopAtTheEdgesAndWhilePaused) {
  auto engine = engineWith();
  engine->playerLane = 0;
  engine->moveLeft();
  EXPECT_EQ(engine->playerLane, 0);
  engine->playerLane = 4;
  engine->moveRight();
  EXPECT_EQ(engine->playerLane, 4);
  engine->togglePause();
  engine->moveLeft();
  EXPECT_EQ(engine->playerLane, 4);
  engine->tick(1);
  EXPECT_DOUBLE_EQ(engine->spawnTimer, 0);
}

TEST(DodgeEngine, ABlockAlreadyInTheZoneHitsWhenTheBunnyMovesIntoItsLane) {
  auto engine = engineWith();
  engine->pieces.push_back(pieceAt(QStringLiteral("a"), 1, 520));
  engine->tick(0);
  EXPECT_EQ(engine->hearts.halves, 6);
  // The block has not moved since the first step. The hit comes from comparing lanes again on the
  // next step, not from the moment a block enters the zone.
  engine->moveLeft();
  engine->tick(0);
  EXPECT_EQ(engine->hearts.halves, 4);
}

}  // namespace
}  // namespace nolvex
