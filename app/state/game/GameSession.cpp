/*
 * Forwards play to the engine and emits changed afterwards, so views redraw from the engine's new
 * state. A tick also passes through _settle, which hands over the score once the engine reports
 * the run over.
 */
#include "state/game/GameSession.h"

#include "core/cells/Container.h"
#include "state/game/GameScores.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

GameSession::GameSession(Container& container, std::unique_ptr<LaneFallerEngine> engine)
    : container_(container), engine_(std::move(engine)) {}

void GameSession::togglePause() {
  engine_->togglePause();
  emit changed();
}

void GameSession::pauseIfRunning() {
  if (engine_->paused || engine_->over) return;
  engine_->togglePause();
  emit changed();
}

void GameSession::restart() {
  engine_->restart();
  // Both marks belong to one run: left raised, recorded_ would keep the next run's score from
  // being stored.
  recorded_ = false;
  newBest_ = false;
  emit changed();
}

void GameSession::_settle() {
  if (engine_->over && !recorded_) {
    // Raised before the write, so later ticks of a finished run do not write again, even when the
    // write failed.
    recorded_ = true;
    // The write answers at once; the cover shows the mark from the frame that ended the run.
    if (recordGameScore(*container_.read(taskRepositoryProvider), GameKind::dodge,
                        engine_->score)) {
      newBest_ = true;
    }
  }
  emit changed();
}

DodgeSession::DodgeSession(Container& container, std::unique_ptr<GameRandom> random)
    : GameSession(container, std::make_unique<DodgeGameEngine>(std::move(random))) {}

void DodgeSession::tick(double dt) {
  engine().tick(dt);
  _settle();
}

void DodgeSession::moveLeft() {
  engine().moveLeft();
  emit changed();
}

void DodgeSession::moveRight() {
  engine().moveRight();
  emit changed();
}

}  // namespace nolvex
