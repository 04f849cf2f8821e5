/*
 * Sends the slow code derivations to a worker and brings their answers back through a future
 * watcher living on this object's thread. A check passes the wait rule and the set of seals under
 * way before any work starts, and its outcome is recorded there before the caller hears it.
 */
#include "state/repository/SealCodes.h"

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include "utils/SealCode.h"

namespace nolvex {

SealCodes::SealCodes() : jobs_(std::make_unique<QObject>()) {}

SealCodes::~SealCodes() = default;

template <class T>
void SealCodes::offThread(std::function<T()> work, std::function<void(const T&)> done) {
  auto* watcher = new QFutureWatcher<T>(jobs_.get());
  // The watcher is also the context of the connection, so done runs on its thread and is dropped
  // once jobs_ has deleted it.
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done] {
    watcher->deleteLater();
    done(watcher->result());
  });
  // Set only after connecting, so that a quick finish is not missed.
  watcher->setFuture(QtConcurrent::run(std::move(work)));
}

void SealCodes::digest(const QString& code, std::function<void(const QString&)> done) {
  offThread<QString>([code] { return sealCodeDigest(code); }, std::move(done));
}

void SealCodes::check(const QString& taskId, const QString& stored, const QString& code,
                      const QDateTime& at, std::function<void(SealCheck)> done) {
  if (!tries_.allowed(taskId, at)) return done(SealCheck::waiting);
  // One try of a seal at a time, or many made at once would all pass before the first miss
  // counted toward the wait.
  if (checking_.contains(taskId)) return done(SealCheck::busy);
  checking_.insert(taskId);
  offThread<bool>([stored, code] { return sealCodeMatches(stored, code); },
                  [this, taskId, at, done = std::move(done)](const bool& right) {
                    // Freed before done is called, so that done may start the next try of the same
                    // seal.
                    checking_.remove(taskId);
                    tries_.record(taskId, right, at);
                    done(right ? SealCheck::right : SealCheck::wrong);
                  });
}

qint64 SealCodes::secondsToWait(const QString& taskId, const QDateTime& now) const {
  return tries_.secondsToWait(taskId, now);
}

}  // namespace nolvex
