/*
 * Passes a score to the settings store and folds two kinds of failure, an error result and a
 * thrown exception, into a printed diagnostic and false. Callers therefore cannot tell a failed
 * write from a score that missed the best.
 */
#include "state/game/GameScores.h"

#include <exception>

#include "core/Diagnostics.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

bool recordGameScore(TaskRepository& repository, GameKind kind, int score) {
  try {
    const Result<bool> recorded = repository.settings().recordGameScore(gameKeyOf(kind), score);
    if (!recorded.ok()) {
      printDiagnostic(QStringLiteral("could not keep the best game score"), recorded.error());
      return false;
    }
    return recorded.value();
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not keep the best game score"),
                    QString::fromUtf8(error.what()));
    return false;
  }
}

}  // namespace nolvex
