#pragma once
// A credential store that keeps secrets in this process only, for tests and machines without one.

#include <QHash>
#include <QString>

#include "platform/CredentialStore.h"

namespace nolvex {

class MemoryCredentialStore final : public CredentialStore {
 public:
  void write(const QString& service, const QString& account, const QString& secret,
             Done done) override;
  void read(const QString& service, const QString& account, ReadDone done) override;
  void remove(const QString& service, const QString& account, Done done) override;

  // The secret kept under that name, answered at once.
  std::optional<QString> find(const QString& service, const QString& account) const;
  qsizetype size() const { return secrets_.size(); }

 private:
  static QString entryName(const QString& service, const QString& account);

  QHash<QString, QString> secrets_;
};

}  // namespace nolvex
