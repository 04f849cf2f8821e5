#pragma once
// The sound that marks every alert. Declared here and defined by the companion's state, whose
// chime it is, so that the alerts below the companion never name it.

#include <functional>

#include "core/cells/Cells.h"

namespace nolvex {

// Plays the alert chime once; silent while the chime is switched off or cannot play.
extern const Cell<std::function<void()>> alertChimeProvider;

}  // namespace nolvex
