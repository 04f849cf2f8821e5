#include "state/focus/AmbientSoundEngine.h"

#include "platform/AudioPlayers.h"
#include "platform/PlatformCells.h"
#include "state/focus/AmbientLoopClock.h"
#include "state/focus/FocusSounds.h"
#include "state/focus/RealAmbientPlayer.h"
#include "state/focus/RealAmbientSoundEngine.h"

namespace nolvex {

// One engine for the process: two players of the audio plug-in (silent where it has none) and
// the focus-sound resolver for the files.
const Cell<std::shared_ptr<AmbientSoundEngine>> ambientSoundEngineProvider{
    "ambientSoundEngineProvider", [](Ref& ref) -> std::shared_ptr<AmbientSoundEngine> {
      const auto players = platformPlugin<AudioPlayers>(ref.container());
      auto a = players->createPlayer();
      auto b = players->createPlayer();
      auto player = std::make_unique<RealAmbientPlayer>(std::move(a), std::move(b),
                                                        std::make_shared<QtAmbientLoopClock>());
      std::shared_ptr<FocusSounds> sounds = ref.read(focusSoundsProvider);
      return std::make_shared<RealAmbientSoundEngine>(
          [sounds](AmbientSound sound, std::function<void(std::optional<QString>)> done) {
            sounds->fileFor(sound, std::move(done));
          },
          std::move(player));
    }};

}  // namespace nolvex
