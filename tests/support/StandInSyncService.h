#pragma once
// Test helper: a stand-in sync service kept in memory. It keeps pushed rows per account in the
// order stored, answers pulls in pages with "rows", "next" and "more", and can answer a call
// with a scripted failure, "full", or hold it until released.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/Json.h"
#include "state/sync/CloudSyncTransport.h"
#include "support/LoopbackHttpServer.h"

namespace nolvex::testing {

class StandInSyncService {
 public:
  struct StoredRow {
    QString id;
    qint64 updatedAt = 0;
    qint64 start = 0;
    bool deleted = false;
    QString data;
    qint64 sequence = 0;
  };

  int pageSize = 150;

  // The answer of a call to the path for the account.
  std::optional<Json> answer(const QString& account, const QString& path, const Json& body);
  // Serves both routes on the server; a bearer token names its account, and a call without a
  // known token or with a scripted failure is answered 401 or 500.
  void mount(LoopbackHttpServer& server, QHash<QByteArray, QString> accountsByToken);
  // Stores a row for the account as another device would push it.
  void put(const QString& account, const QString& id, const Json& data);

  // The next call to the path gets this answer (none: a failure) instead.
  void answerNext(const QString& path, std::optional<Json> answer);
  // The next call to the path waits until release() is called.
  void stallNext(const QString& path) { stalls_.append(path); }
  void release();
  bool stalled() const { return static_cast<bool>(held_); }

  const QList<StoredRow>& rowsOf(const QString& account) const;
  // Every body posted to the path, in order.
  QList<Json> bodiesTo(const QString& path) const { return bodies_.value(path); }
  int calls() const { return calls_; }

 private:
  QHash<QString, QList<StoredRow>> rows_;
  QHash<QString, qint64> sequences_;
  QHash<QString, QList<std::optional<Json>>> scripted_;
  QStringList stalls_;
  QHash<QString, QList<Json>> bodies_;
  std::function<void()> held_;
  int calls_ = 0;

  friend class StandInSyncTransport;
};

// The stand-in as a transport for one account.
class StandInSyncTransport final : public CloudSyncTransport {
 public:
  StandInSyncTransport(StandInSyncService& service, QString account)
      : service_(service), account_(std::move(account)) {}
  void post(const QString& path, const Json& body, Answer done) override;

 private:
  StandInSyncService& service_;
  QString account_;
};

}  // namespace nolvex::testing
