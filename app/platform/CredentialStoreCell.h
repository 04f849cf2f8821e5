#pragma once
// The cell holding the credential store: the desktop keyring, or a fake bound by tests.

#include <memory>

#include "core/cells/Cells.h"
#include "platform/CredentialStore.h"

namespace nolvex {

extern const Cell<std::shared_ptr<CredentialStore>> credentialStoreProvider;

}  // namespace nolvex
