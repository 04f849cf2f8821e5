#pragma once
// The rules that keep the ambient sound engine in step with the theme's sound, its switch, the
// volume setting and the focus timer, and what they remember between two looks.

#include <optional>

#include "theme/AmbientSound.h"

namespace nolvex {

class AmbientSoundEngine;

struct ThemeSoundInputs {
  // The override when it names a sound, else the pack's sound.
  std::optional<AmbientSound> sound;
  bool useThemeSound = false;
  // The focus timer is not idle: it owns the engine for the session.
  bool timerRunning = false;
  double volume = 0.5;
};

class ThemeSoundSync {
 public:
  // A volume closer than this to the one applied last is left alone.
  static constexpr double kVolumeHysteresis = 0.005;

  void sync(const ThemeSoundInputs& inputs, AmbientSoundEngine& engine);
  // Stops the engine when a sound this started is still remembered.
  void release(AmbientSoundEngine& engine);

  std::optional<AmbientSound> started() const { return started_; }

 private:
  std::optional<AmbientSound> started_;
  double lastVolume_ = -1;
};

}  // namespace nolvex
