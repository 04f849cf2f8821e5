#pragma once
// The cloud sync progress as the backup switch and the sync driver share it.

#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "models/sync/CloudSyncState.h"

namespace nolvex {

class CloudSyncTransport;

// The way to the sync service, taking its bearer token from the bound accounts gateway; made
// again when another gateway is bound. Without the accounts gateway no token is ever given.
extern const Cell<std::shared_ptr<CloudSyncTransport>> cloudSyncTransportProvider;

// None until the first sync tick while an account is signed in; then the stored or reached
// state. Written by the sync driver and by the backup switch.
extern const StateCell<std::optional<CloudSyncState>> cloudSyncStatusProvider;

}  // namespace nolvex
