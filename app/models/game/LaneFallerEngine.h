#pragma once
// The rules of a lane game: blocks travel along five lanes towards the bunny's spot; one that
// reaches it in the bunny's lane costs a heart, one that passes in another lane scores a point.
// A plain object without a clock: each step is given its time.

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "models/game/GameHearts.h"
#include "models/game/GameRandom.h"
#include "models/game/GameReactions.h"

namespace nolvex {

struct FallingPiece {
  QString id;
  int lane = 0;
  int colorIndex = 0;
  double distance = 0;  // along the lane from its far end, in track units
  double appear = 0;    // 0 … 1, how far it has faded in
};

// The mark a block leaves where it hit the bunny.
struct PieceBurst {
  int lane = 0;
  int colorIndex = 0;
  double distance = 0;
  bool good = false;
  double life = 1;  // falls from 1 to 0
};

class LaneFallerEngine : public PlayableGame, public GameReactions {
 public:
  static constexpr int kLaneCount = 5;
  static constexpr int kTrackLength = 600;
  static constexpr double kEntryDistance = -40;
  static constexpr double kHitZoneStart = 504;
  static constexpr double kHitZoneEnd = 556;
  static constexpr double kExitDistance = 640;
  static constexpr double kAppearSeconds = 0.18;
  static constexpr double kBurstSeconds = 0.28;
  static constexpr int kGreatEvery = 25;

  // Unseeded unless a random source is given; the source is kept across restarts.
  explicit LaneFallerEngine(std::unique_ptr<GameRandom> random = nullptr);

  int laneCount = kLaneCount;
  int trackLength = kTrackLength;
  int playerLane = 2;
  GameHearts hearts;
  int score = 0;
  double speed = 140;
  double baseSpeed = 140;
  bool paused = false;
  bool over = false;
  std::vector<FallingPiece> pieces;
  std::vector<PieceBurst> bursts;
  QSet<QString> hitIds;
  double spawnTimer = 0;
  double spawnInterval = 0.85;
  double baseSpawnInterval = 0.85;

  // One step of dt seconds; nothing while paused or over.
  void tick(double dt);
  // One lane up (towards lane 0) / down, while playing.
  void moveLeft();
  void moveRight();
  // Unless over, flips paused.
  void togglePause();
  // Back to the start state; block ids and the random source carry on.
  void restart();
  // The next block id: "0", "1", …
  QString nextId();

  GameRandom& random() { return *random_; }

 protected:
  virtual FallingPiece spawnPiece() = 0;
  virtual void onTickEnd() = 0;

 private:
  bool playing() const { return !paused && !over; }

  std::unique_ptr<GameRandom> random_;
  int idCounter_ = 0;
};

// "Dodge Work": random blocks, faster and more often as the score grows.
class DodgeGameEngine final : public LaneFallerEngine {
 public:
  explicit DodgeGameEngine(std::unique_ptr<GameRandom> random = nullptr)
      : LaneFallerEngine(std::move(random)) {}

 protected:
  FallingPiece spawnPiece() override;
  void onTickEnd() override;
};

}  // namespace nolvex
