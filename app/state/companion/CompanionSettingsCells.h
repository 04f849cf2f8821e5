#pragma once
// The cells through which the planner reads the companion settings stored in the app-wide row.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"
#include "models/companion/CompanionSettings.h"

namespace nolvex {

// The stored companion text as the app-wide row delivers it: none before the row's first
// delivery, then the row's "companionJson" (empty when there is no row). Bound at the root to the
// app-wide row's cell; while unbound nothing is delivered.
extern const Cell<std::optional<QString>> storedCompanionJsonProvider;

// The decode of the stored text, or the default record before it arrives. A text that could not
// be read in full is kept aside first, and access keys found in it go to the credential store.
extern const Cell<CompanionSettings> companionSettingsProvider;

// True once the app-wide row has been delivered (a missing row counts as delivered).
extern const Cell<bool> companionSettingsLoadedProvider;

}  // namespace nolvex
