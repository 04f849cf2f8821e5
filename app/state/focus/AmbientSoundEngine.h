#pragma once
// The player of the looping ambient sound behind a focus session.

#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "theme/AmbientSound.h"

namespace nolvex {

class AmbientSoundEngine {
 public:
  virtual ~AmbientSoundEngine() = default;
  // Plays the sound at the volume (0..1), or stops for none; started runs once the sound plays.
  virtual void start(std::optional<AmbientSound> sound, double volume,
                     std::function<void()> started) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
};

extern const Cell<std::shared_ptr<AmbientSoundEngine>> ambientSoundEngineProvider;

}  // namespace nolvex
