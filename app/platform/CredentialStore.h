#pragma once
// The operating system's store of secrets: keep, read and delete a text by service and account.

#include <QString>
#include <functional>
#include <optional>

#include "core/Result.h"

namespace nolvex {

class CredentialStore {
 public:
  using Done = std::function<void(Status)>;
  // The secret, or none when the store holds no entry under that name.
  using ReadDone = std::function<void(Result<std::optional<QString>>)>;

  virtual ~CredentialStore() = default;

  // Answers on the main event loop, possibly before returning; error texts never hold a secret.
  virtual void write(const QString& service, const QString& account, const QString& secret,
                     Done done) = 0;
  virtual void read(const QString& service, const QString& account, ReadDone done) = 0;
  virtual void remove(const QString& service, const QString& account, Done done) = 0;
};

}  // namespace nolvex
