/*
 * Compares the wanted theme sound with the one it started last and calls the engine only where
 * they differ.
 */
#include "state/focus/ThemeSoundSync.h"

#include <cmath>

#include "state/focus/AmbientSoundEngine.h"

namespace nolvex {

void ThemeSoundSync::sync(const ThemeSoundInputs& inputs, AmbientSoundEngine& engine) {
  if (inputs.timerRunning) {
    // Forgets the sound without stopping it, as the session now owns the engine; once the timer is
    // idle, the next sync starts the theme sound afresh.
    started_.reset();
    return;
  }
  if (inputs.useThemeSound) {
    if (started_ && inputs.sound == started_) {
      // lastVolume_ moves only when a volume is applied, so small steps add up: from 0.500, 0.504
      // is ignored but 0.508 is applied.
      if (std::abs(inputs.volume - lastVolume_) > kVolumeHysteresis) {
        lastVolume_ = inputs.volume;
        engine.setVolume(inputs.volume);
      }
      return;
    }
    started_ = inputs.sound;
    lastVolume_ = inputs.volume;
    engine.start(inputs.sound, inputs.volume, {});
    return;
  }
  if (started_) {
    started_.reset();
    engine.stop();
  }
}

void ThemeSoundSync::release(AmbientSoundEngine& engine) {
  if (!started_) return;
  started_.reset();
  engine.stop();
}

}  // namespace nolvex
