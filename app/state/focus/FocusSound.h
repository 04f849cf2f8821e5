#pragma once
// The ambient sound a focus session plays, chosen from the app-wide settings row.

#include <optional>

#include "data/tables/AppStats.h"
#include "theme/AmbientSound.h"

namespace nolvex {

// The stored sound; else, with the tuning's theme-sound switch on, its override or the sound of
// the stored built-in theme pack; else none.
std::optional<AmbientSound> focusSessionSound(const std::optional<AppStat>& row);

}  // namespace nolvex
