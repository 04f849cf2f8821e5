/*
 * Reduces recorded sound names to the part before the first underscore, and writes best scores
 * through the settings store so that a game reads them like saved ones.
 */
#include "game/GameTestSupport.h"

#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

std::vector<QString> RecordingGameSfx::families() const {
  std::vector<QString> names;
  for (const QString& name : played) names.push_back(name.section(u'_', 0, 0));
  return names;
}

void storeBestScores(Container& container, const std::vector<std::pair<QString, int>>& scores) {
  SettingsStore& store = container.read(taskRepositoryProvider)->settings();
  // Starts from a copy of the current settings, so other fields and other games' scores survive
  // the write.
  CompanionSettings next = container.read(companionSettingsProvider);
  for (const auto& [key, score] : scores) next.gameHighScores[key] = score;
  ASSERT_TRUE(store.setCompanionSettings(next).ok());
  drainEvents();
}

}  // namespace nolvex::testing
