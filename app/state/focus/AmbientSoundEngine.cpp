#include "state/focus/AmbientSoundEngine.h"

namespace nolvex {

// No engine until the sound player is put in place; the focus timer then runs silent.
const Cell<std::shared_ptr<AmbientSoundEngine>> ambientSoundEngineProvider{
    "ambientSoundEngineProvider",
    [](Ref&) -> std::shared_ptr<AmbientSoundEngine> { return nullptr; }};

}  // namespace nolvex
