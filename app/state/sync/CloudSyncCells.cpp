/*
 * Defines the shared sync status cell, which starts without any state.
 */
#include "state/sync/CloudSyncCells.h"

namespace nolvex {

const StateCell<std::optional<CloudSyncState>> cloudSyncStatusProvider{
    "cloudSyncStatusProvider",
    [](Ref&) -> std::optional<CloudSyncState> { return std::nullopt; }};

}  // namespace nolvex
