#pragma once
// The user's access keys for outside AI providers, one credential-store entry per provider.

#include <QHash>
#include <QString>
#include <memory>

#include "core/cells/Cells.h"
#include "models/companion/CompanionSettings.h"
#include "platform/CredentialStore.h"

namespace nolvex {

class CompanionKeyring {
 public:
  static constexpr const char* kService = "Nolvex access keys";

  explicit CompanionKeyring(std::shared_ptr<CredentialStore> store) : store_(std::move(store)) {}

  // Hands each key to the credential store (once per session for the same key); a refusal is
  // reported by provider name, never with the key.
  void keep(const ApiKeys& keys);
  void keyFor(const QString& provider, CredentialStore::ReadDone done);

 private:
  std::shared_ptr<CredentialStore> store_;
  QHash<QString, QString> handed_;
};

extern const Cell<std::shared_ptr<CompanionKeyring>> companionKeyringProvider;

}  // namespace nolvex
