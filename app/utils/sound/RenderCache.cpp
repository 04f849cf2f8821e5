/*
 * Answers requests for rendered sounds from disk when it can and otherwise renders in a worker
 * thread. `fetch` queues the caller in `waiting_`, and the worker's end brings control back to
 * `finish`, which writes the bytes and answers that queue. An entry in `waiting_` is what marks a
 * render as in progress, so it has to exist from before the worker starts until the write has
 * ended.
 */
#include "utils/sound/RenderCache.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "core/Diagnostics.h"

namespace nolvex {

RenderCache::RenderCache(QString folderName, SupportFolder supportFolder, StaleRule stale)
    : folderName_(std::move(folderName)),
      supportFolder_(std::move(supportFolder)),
      stale_(std::move(stale)) {}

RenderCache::~RenderCache() = default;

Result<QString> RenderCache::folder() {
  Result<QString> support = supportFolder_ ? supportFolder_()
                                           : Result<QString>::failure(QStringLiteral("no folder"));
  if (!support) return support;
  const QString path = QDir(*support).filePath(folderName_);
  if (!QDir().mkpath(path)) {
    return Result<QString>::failure(QStringLiteral("could not create %1").arg(path));
  }
  // The flag is set before the sweep, so a sweep that stops early is not tried again by this
  // object.
  if (!swept_) {
    swept_ = true;
    sweep(path, stale_);
  }
  return Result<QString>::success(path);
}

void RenderCache::fetch(const QString& fileName, qint64 reusableFrom, Render render, Done done) {
  // Asked before the disk: until `finish` has run, a new file is not there yet, and a second
  // request would start a second render. The `render` of a request that joins is dropped unused.
  if (auto waiting = waiting_.find(fileName); waiting != waiting_.end()) {
    waiting->push_back(std::move(done));
    return;
  }
  const Result<QString> dir = folder();
  if (!dir) {
    printDiagnostic(QStringLiteral("could not open the %1 cache").arg(folderName_), dir.error());
    done(std::nullopt);
    return;
  }
  const QString path = QDir(*dir).filePath(fileName);
  const QFileInfo existing(path);
  // With `reusableFrom` at 1000, a file of 999 bytes is rendered again and replaced, while one of
  // 1000 is served.
  if (existing.isFile() && existing.size() >= reusableFrom) {
    done(path);
    return;
  }
  waiting_[fileName].push_back(std::move(done));
  auto* watcher = new QFutureWatcher<QByteArray>(&watchers_);
  // Connected before `setFuture`, so that even a render that ends at once is reported. `watchers_`
  // is the last member and hence destroyed first, which ends the connection while the members
  // behind `this` still exist.
  QObject::connect(watcher, &QFutureWatcher<QByteArray>::finished, &watchers_,
                   [this, watcher, fileName, path] {
                     watcher->deleteLater();
                     finish(fileName, path, watcher->future().result());
                   });
  // The worker gets `render` alone and touches no member. Exceptions become empty bytes here,
  // since otherwise `result()` would throw them again on the main thread.
  watcher->setFuture(QtConcurrent::run([render = std::move(render)]() -> QByteArray {
    try {
      return render ? render() : QByteArray();
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("sound render failed"), QString::fromUtf8(error.what()));
    } catch (...) {
      printDiagnostic(QStringLiteral("sound render failed"), QStringLiteral("unknown error"));
    }
    return QByteArray();
  }));
}

void RenderCache::finish(const QString& fileName, const QString& path, QByteArray bytes) {
  std::optional<QString> answer;
  if (!bytes.isEmpty()) {
    if (const Status written = writeThroughPart(path, bytes)) {
      answer = path;
    } else {
      printDiagnostic(QStringLiteral("could not write a sound render"), written.error());
    }
  }
  // The queue is taken out before the first call: a caller may fetch the same file again, which
  // would otherwise change the list during the loop. After a failed write, that new request starts
  // a fresh render.
  const std::vector<Done> callers = waiting_.take(fileName);
  for (const Done& done : callers) {
    try {
      done(answer);
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("sound render caller failed"),
                      QString::fromUtf8(error.what()));
    } catch (...) {
      printDiagnostic(QStringLiteral("sound render caller failed"), QStringLiteral("unknown error"));
    }
  }
}

void RenderCache::sweep(const QString& folder, const StaleRule& stale) {
  if (!stale) return;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (stale(name) && !QFile::remove(QDir(folder).filePath(name))) return;
  }
}

Status writeThroughPart(const QString& path, const QByteArray& bytes) {
  const QString partPath = path + QStringLiteral(".part");
  QFile part(partPath);
  if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return Status::failure(part.errorString());
  }
  // The order matters: `flush` hands Qt's buffer to the system, and only then can `fsync` push the
  // data to disk.
  if (part.write(bytes) != bytes.size() || !part.flush() || ::fsync(part.handle()) != 0) {
    // Read before `close`, which may reset the message.
    const QString error = part.errorString();
    part.close();
    return Status::failure(error.isEmpty() ? QStringLiteral("could not write %1").arg(partPath)
                                           : error);
  }
  part.close();
  // Renaming never replaces a file, so the old one goes first.
  if (QFile::exists(path) && !QFile::remove(path)) {
    return Status::failure(QStringLiteral("could not replace %1").arg(path));
  }
  if (!QFile::rename(partPath, path)) {
    return Status::failure(QStringLiteral("could not move %1 into place").arg(partPath));
  }
  return Status::success();
}

}  // namespace nolvex
