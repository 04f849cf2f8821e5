/*
 * Writes access keys to the credential store under one shared service name and reads them back by
 * provider.
 */
#include "state/companion/CompanionKeyring.h"

#include "core/Diagnostics.h"
#include "platform/CredentialStoreCell.h"

namespace nolvex {

void CompanionKeyring::keep(const ApiKeys& keys) {
  const QString service = QString::fromLatin1(kService);
  for (const auto& [provider, key] : keys) {
    // Skips only an unchanged key; a different key for the same provider is written again.
    if (auto it = handed_.constFind(provider); it != handed_.constEnd() && *it == key) continue;
    // Noted before the store answers, so a second call during a pending write does not repeat it.
    handed_.insert(provider, key);
    store_->write(service, provider, key, [provider](const Status& status) {
      if (!status) {
        printDiagnostic(
            QStringLiteral("access key for %1 not kept in the credential store").arg(provider),
            status.error());
      }
    });
  }
}

void CompanionKeyring::keyFor(const QString& provider, CredentialStore::ReadDone done) {
  store_->read(QString::fromLatin1(kService), provider, std::move(done));
}

const Cell<std::shared_ptr<CompanionKeyring>> companionKeyringProvider{
    "companionKeyringProvider", [](Ref& ref) {
      return std::make_shared<CompanionKeyring>(ref.watch(credentialStoreProvider));
    }};

}  // namespace nolvex
