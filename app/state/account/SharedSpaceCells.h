#pragma once
// Which shared space the planner shows: none until the user opens one in shared mode.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

// True while shared mode is on with a shared space open.
extern const StateCell<bool> inClanModeProvider;
// The id of the open shared space.
extern const StateCell<std::optional<QString>> activeCospaceIdProvider;

}  // namespace nolvex
