#pragma once
// Test helper: a keyring that can be reachable or not. Like the desktop's store, a write it
// cannot take is kept for this process only and answered with an error, and a read answers
// such a secret first; answers may come at once or on the next turn of the event loop.

#include <QHash>
#include <QTimer>
#include <optional>

#include "platform/CredentialStore.h"

namespace nolvex::testing {

class FakeKeyring final : public CredentialStore {
 public:
  bool reachable = true;
  // Answers on the next turn of the event loop, as a keyring over D-Bus does.
  bool deferred = false;
  int reads = 0;

  // What the keyring itself holds under the name.
  std::optional<QString> held(const QString& service, const QString& account) const {
    const auto it = kept_.constFind(nameOf(service, account));
    return it == kept_.constEnd() ? std::nullopt : std::optional(*it);
  }
  void put(const QString& service, const QString& account, const QString& secret) {
    kept_.insert(nameOf(service, account), secret);
  }

  void write(const QString& service, const QString& account, const QString& secret,
             Done done) override {
    const QString name = nameOf(service, account);
    if (reachable) {
      kept_.insert(name, secret);
      session_.remove(name);
      answer([done] { done(Status::success()); }, done != nullptr);
      return;
    }
    session_.insert(name, secret);
    answer([done] { done(Status::failure(QStringLiteral("no keyring here"))); }, done != nullptr);
  }
  void read(const QString& service, const QString& account, ReadDone done) override {
    ++reads;
    const QString name = nameOf(service, account);
    using Answer = Result<std::optional<QString>>;
    std::function<void()> reply;
    if (session_.contains(name)) {
      reply = [done, secret = session_.value(name)] { done(Answer::success(secret)); };
    } else if (!reachable) {
      reply = [done] { done(Answer::failure(QStringLiteral("no keyring here"))); };
    } else {
      reply = [done, secret = held(service, account)] { done(Answer::success(secret)); };
    }
    answer(reply, done != nullptr);
  }
  void remove(const QString& service, const QString& account, Done done) override {
    const QString name = nameOf(service, account);
    session_.remove(name);
    if (reachable) kept_.remove(name);
    answer([done] { done(Status::success()); }, done != nullptr);
  }

 private:
  static QString nameOf(const QString& service, const QString& account) {
    return service + QLatin1Char('/') + account;
  }
  void answer(std::function<void()> reply, bool wanted) {
    if (!wanted) return;
    if (deferred) {
      QTimer::singleShot(0, [reply = std::move(reply)] { reply(); });
    } else {
      reply();
    }
  }

  QHash<QString, QString> kept_;
  QHash<QString, QString> session_;
};

}  // namespace nolvex::testing
