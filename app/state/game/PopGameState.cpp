/*
 * Keeps score and streak from the times the caller passes in, and tells listeners after each
 * change.
 */
#include "state/game/PopGameState.h"

#include <algorithm>

#include "core/cells/Container.h"
#include "state/game/GameScores.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

int PopGameState::pop(int points, double t) {
  // Pops at 1.0, 1.5 and 2.4 give streaks of 1, 2 and 1, as the last gap of 0.9 exceeds 0.8.
  combo_ = t - lastPop_ > kStreakGap ? 1 : combo_ + 1;
  lastPop_ = t;
  bestCombo_ = std::max(bestCombo_, combo_);
  score_ += points;
  emit changed();
  return combo_;
}

void PopGameState::settle(double t) {
  if (combo_ > 0 && t - lastPop_ > kStreakGap) {
    combo_ = 0;
    emit changed();
  }
}

void PopGameState::reset() {
  score_ = 0;
  combo_ = 0;
  bestCombo_ = 0;
  lastPop_ = -10;
  emit changed();
}

bool PopGameState::finish() {
  // Copied first, because reset() zeroes score_.
  const int taken = score_;
  reset();
  return recordGameScore(*container_.read(taskRepositoryProvider), GameKind::pop, taken);
}

}  // namespace nolvex
