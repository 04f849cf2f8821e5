/*
 * Keeps the best score of each game inside the companion settings, reading, comparing and storing
 * within one write step.
 */
#include "state/repository/SettingsStore.h"

namespace nolvex {

Result<bool> SettingsStore::recordGameScore(const QString& gameKey, std::int64_t score) {
  if (score <= 0) return Result<bool>::success(false);
  return inStep(QString(), [&](WriteStep&) -> Result<bool> {
    auto known = companionSettings();
    if (!known) return Result<bool>::failure(known.error());
    const GameHighScores& scores = known.value().gameHighScores;
    const auto found = scores.find(gameKey);
    // A tie writes nothing: with 500 stored, a score of 500 answers false and 501 goes on to be
    // stored. A game without an entry takes its first positive score.
    if (found != scores.end() && found->second >= score) return Result<bool>::success(false);
    CompanionSettings next = known.value();
    next.gameHighScores[gameKey] = score;
    if (const Status stored = setCompanionSettings(next); !stored) {
      return Result<bool>::failure(stored.error());
    }
    return Result<bool>::success(true);
  });
}

}  // namespace nolvex
