#pragma once
// The observable wrapper of a game engine for the views: it steps the engine, notifies after
// every change and hands a finished run's score to the best-score store once.

#include <memory>

#include "core/cells/Notifier.h"
#include "models/game/LaneFallerEngine.h"

namespace nolvex {

class Container;

class GameSession : public Notifier {
 public:
  bool recorded() const { return recorded_; }
  bool newBest() const { return newBest_; }
  LaneFallerEngine& engine() { return *engine_; }
  const LaneFallerEngine& engine() const { return *engine_; }

  void togglePause();
  // Pauses a run that is neither paused nor over; otherwise nothing, and nobody is told.
  void pauseIfRunning();
  void restart();

 protected:
  GameSession(Container& container, std::unique_ptr<LaneFallerEngine> engine);
  // After every step: records a finished run's score once, then notifies.
  void _settle();

 private:
  Container& container_;
  std::unique_ptr<LaneFallerEngine> engine_;
  bool recorded_ = false;
  bool newBest_ = false;
};

// The one kind of session: a run of Dodge Work.
class DodgeSession final : public GameSession {
 public:
  explicit DodgeSession(Container& container, std::unique_ptr<GameRandom> random = nullptr);

  // One engine step of dt seconds.
  void tick(double dt);
  void moveLeft();
  void moveRight();
};

}  // namespace nolvex
