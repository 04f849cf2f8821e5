/*
 * Keeps secrets in one in-memory hash under a key made of service and account. Each call finishes
 * its work and runs its callback, if given, before returning.
 */
#include "platform/MemoryCredentialStore.h"

namespace nolvex {

QString MemoryCredentialStore::entryName(const QString& service, const QString& account) {
  // The null character keeps the parts apart: "ab" with "c" and "a" with "bc" would otherwise
  // share a key.
  return service + QChar(u'\0') + account;
}

void MemoryCredentialStore::write(const QString& service, const QString& account,
                                  const QString& secret, Done done) {
  secrets_.insert(entryName(service, account), secret);
  if (done) done(Status::success());
}

void MemoryCredentialStore::read(const QString& service, const QString& account, ReadDone done) {
  // A missing entry is a success holding no value, not a failure.
  if (done) done(Result<std::optional<QString>>::success(find(service, account)));
}

void MemoryCredentialStore::remove(const QString& service, const QString& account, Done done) {
  secrets_.remove(entryName(service, account));
  if (done) done(Status::success());
}

std::optional<QString> MemoryCredentialStore::find(const QString& service,
                                                   const QString& account) const {
  auto it = secrets_.constFind(entryName(service, account));
  if (it == secrets_.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace nolvex
