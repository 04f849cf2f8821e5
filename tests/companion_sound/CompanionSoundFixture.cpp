/*
 * Puts fake audio players and held timers into the container and reads back what the blip player
 * was told to do. Nothing sounds or fires by itself: tests change settings through storeSettings,
 * fire timers themselves and then look at the logs.
 */
#include "companion_sound/CompanionSoundFixture.h"

#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/companion/CompanionSfx.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex::testing {

CompanionSoundFixture::CompanionSoundFixture() {
  audio = installFakeAudio(container());
  container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
}

CompanionSfx& CompanionSoundFixture::sfx() {
  return *container().read(companionSfxProvider);
}

void CompanionSoundFixture::storeSettings(
    const std::function<void(CompanionSettings&)>& change) {
  SettingsStore& store = container().read(taskRepositoryProvider)->settings();
  // Starts from the current settings, so fields that the change leaves alone keep their stored
  // values.
  CompanionSettings next = container().read(companionSettingsProvider);
  change(next);
  ASSERT_TRUE(store.setCompanionSettings(next).ok());
  drainEvents();
}

const FakePlayerLog* CompanionSoundFixture::blipLog() const {
  // A player counts as the blip player once the file is among its sources, and the first such
  // player wins.
  for (const auto& log : audio.players->logs) {
    for (const AudioSource& source : log->sources) {
      if (source.path.endsWith(QStringLiteral("/sfx/v3-blip.wav"))) return log.get();
    }
  }
  return nullptr;
}

std::vector<double> CompanionSoundFixture::blipVolumes() const {
  const FakePlayerLog* log = blipLog();
  return log ? log->volumes : std::vector<double>{};
}

void CompanionSoundFixture::fireChimeGaps() {
  for (const auto& entry : timers->live()) {
    if (entry->delay != CompanionSfx::kChimeGap) continue;
    // Marked as spent and emptied before the callback runs, so the same note cannot be fired
    // twice.
    entry->live = false;
    auto fire = std::move(entry->fire);
    fire();
  }
}

int CompanionSoundFixture::blipPlays() const {
  const FakePlayerLog* log = blipLog();
  return log ? log->plays : 0;
}

}  // namespace nolvex::testing
