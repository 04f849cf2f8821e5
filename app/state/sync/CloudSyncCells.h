#pragma once
// The cloud sync progress as the backup switch and the sync driver share it.

#include <optional>

#include "core/cells/Cells.h"
#include "models/sync/CloudSyncState.h"

namespace nolvex {

// None until the first sync tick while an account is signed in; then the stored or reached
// state. Written by the sync driver and by the backup switch.
extern const StateCell<std::optional<CloudSyncState>> cloudSyncStatusProvider;

}  // namespace nolvex
