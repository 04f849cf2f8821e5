#pragma once
// The desktop's keyring (Secret Service and the like) through QtKeychain; without a reachable
// keyring, secrets are kept in this process only and never written anywhere in clear.

#include <memory>

#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"

namespace nolvex {

class KeychainCredentialStore final : public CredentialStore {
 public:
  KeychainCredentialStore();

  // A write the keyring refuses keeps the secret for this session and answers the keyring's error.
  void write(const QString& service, const QString& account, const QString& secret,
             Done done) override;
  // A secret kept for this session is answered first.
  void read(const QString& service, const QString& account, ReadDone done) override;
  void remove(const QString& service, const QString& account, Done done) override;

 private:
  std::shared_ptr<MemoryCredentialStore> session_;
};

}  // namespace nolvex
