/*
 * Advances a lane game step by step and sets the pace of its dodge variant. Each tick spawns,
 * moves, fades bursts, settles hits and passes, and then, unless the game just ended, calls
 * onTickEnd to set the speed and spawn interval for the next tick. The base class owns the shared
 * state, and subclasses supply the pieces and the pace.
 */
#include "models/game/LaneFallerEngine.h"

#include <algorithm>

namespace nolvex {

namespace {

constexpr double kDodgeSpeedPerPoint = 3;
constexpr double kDodgeMostExtraSpeed = 320;
constexpr double kDodgeIntervalPerPoint = 0.007;
constexpr double kDodgeShortestInterval = 0.32;
constexpr int kDodgeColorCount = 8;

}  // namespace

// A null source is replaced by a self-seeded one, so random() has an object to refer to.
LaneFallerEngine::LaneFallerEngine(std::unique_ptr<GameRandom> random)
    : random_(random ? std::move(random) : std::make_unique<SeededGameRandom>()) {}

void LaneFallerEngine::tick(double dt) {
  if (!playing()) return;
  spawnTimer += dt;
  if (spawnTimer >= spawnInterval) {
    // The overshoot is dropped, so a tick spawns at most one piece however long dt is.
    spawnTimer = 0;
    pieces.push_back(spawnPiece());
  }
  for (FallingPiece& piece : pieces) {
    piece.distance += speed * dt;
    if (piece.appear < 1) piece.appear = std::clamp(piece.appear + dt / kAppearSeconds, 0.0, 1.0);
  }
  for (PieceBurst& burst : bursts) burst.life -= dt / kBurstSeconds;
  std::erase_if(bursts, [](const PieceBurst& burst) { return burst.life <= 0; });

  // Ids are gathered first and the pieces erased afterwards, since erasing inside the loop would
  // invalidate its iterator.
  std::vector<QString> marked;
  for (const FallingPiece& piece : pieces) {
    const bool inZone = piece.distance > kHitZoneStart && piece.distance < kHitZoneEnd;
    if (inZone && piece.lane == playerLane && !hitIds.contains(piece.id)) {
      hitIds.insert(piece.id);
      hearts.damage();
      react(GameReaction::bad);
      bursts.push_back(PieceBurst{piece.lane, piece.colorIndex, piece.distance, false, 1});
      // Six half hearts at two a hit make the third hit the last.
      if (hearts.halves < 1) over = true;
      marked.push_back(piece.id);
    } else if (piece.distance > kExitDistance) {
      marked.push_back(piece.id);
    }
  }
  for (const QString& id : marked) {
    std::erase_if(pieces, [&id](const FallingPiece& piece) { return piece.id == id; });
    // An id still in hitIds belongs to a piece that struck the player, so it is forgotten without
    // a point; only a piece that passed scores.
    if (!hitIds.remove(id)) {
      ++score;
      if (score % kGreatEvery == 0) react(GameReaction::great);
    }
  }
  if (!over) onTickEnd();
}

void LaneFallerEngine::moveLeft() {
  if (playing() && playerLane > 0) --playerLane;
}

void LaneFallerEngine::moveRight() {
  if (playing() && playerLane < laneCount - 1) ++playerLane;
}

void LaneFallerEngine::togglePause() {
  if (!over) paused = !paused;
}

void LaneFallerEngine::restart() {
  pieces.clear();
  bursts.clear();
  hitIds.clear();
  clearReactions();
  hearts.reset();
  score = 0;
  over = false;
  paused = false;
  speed = baseSpeed;
  spawnInterval = baseSpawnInterval;
  spawnTimer = 0;
  playerLane = 2;
}

QString LaneFallerEngine::nextId() {
  return QString::number(idCounter_++);
}

FallingPiece DodgeGameEngine::spawnPiece() {
  FallingPiece piece;
  piece.id = nextId();
  piece.lane = random().nextInt(laneCount);
  piece.colorIndex = random().nextInt(kDodgeColorCount);
  piece.distance = kEntryDistance;
  piece.appear = 0;
  return piece;
}

// Both values are worked out afresh from the score, so nothing builds up between ticks. Score 50
// gives speed 290 and interval 0.5; from 76 points the interval stays at 0.32, and from 107 the
// speed stays at 460.
void DodgeGameEngine::onTickEnd() {
  speed = baseSpeed + std::clamp(kDodgeSpeedPerPoint * score, 0.0, kDodgeMostExtraSpeed);
  spawnInterval = std::clamp(baseSpawnInterval - kDodgeIntervalPerPoint * score,
                             kDodgeShortestInterval, baseSpawnInterval);
}

}  // namespace nolvex
