/*
 * Backs the credential store cell with a KeychainCredentialStore, seen by callers only as the
 * CredentialStore interface.
 */
#include "platform/CredentialStoreCell.h"

#include "platform/KeychainCredentialStore.h"

namespace nolvex {

const Cell<std::shared_ptr<CredentialStore>> credentialStoreProvider{
    "credentialStoreProvider", [](Ref&) -> std::shared_ptr<CredentialStore> {
      return std::make_shared<KeychainCredentialStore>();
    }};

}  // namespace nolvex
