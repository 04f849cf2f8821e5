#pragma once
// The player of the looping ambient sound behind a focus session and the theme's sound.

#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "theme/AmbientSound.h"

namespace nolvex {

class AmbientSoundEngine {
 public:
  virtual ~AmbientSoundEngine() = default;
  // Plays the sound at the volume (clamped to 0..1) in place of any other, or stops for none;
  // started runs once the sound plays, or once it is clear that there is none to play.
  virtual void start(std::optional<AmbientSound> sound, double volume,
                     std::function<void()> started) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  // Clamped to 0..1; before any sound only the level is kept for the next.
  virtual void setVolume(double volume) = 0;
};

extern const Cell<std::shared_ptr<AmbientSoundEngine>> ambientSoundEngineProvider;

}  // namespace nolvex
