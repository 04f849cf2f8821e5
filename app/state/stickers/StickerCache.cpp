/*
 * Finds or downloads sticker pictures and hands their file paths to callbacks. A fetch queues its
 * callback in waiting_, looks in the cache folder and only on a miss sends a request, whose answer
 * is checked, written to disk by a worker and reported back through the event loop. While the
 * cache lives, a hit, a refusal and a failed download all end in finish, which empties the
 * sticker's queue and answers everyone in it. The queue and the remembered folder have no lock, so
 * the methods belong on the object's own thread.
 */
#include "state/stickers/StickerCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <exception>
#include <unistd.h>

#include "BuildSettings.h"
#include "core/Diagnostics.h"
#include "platform/AppFolders.h"
#include "platform/HttpClient.h"
#include "platform/PlatformCells.h"

namespace nolvex {
namespace {

bool isSafeStickerNameChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
         u == u'.' || u == u'_' || u == u'-';
}

// Writes the picture beside its final name, flushes it to disk and moves it over the final
// name, so that name only ever holds a whole picture. Runs in a worker.
std::optional<QString> writeStickerFile(const QString& folder, const QString& fileName,
                                        const QByteArray& bytes) {
  const QString finalPath = QDir(folder).filePath(fileName);
  // The part file sits in the same folder, so the rename stays on one file system and replaces the
  // final name in one step.
  const QString partPath = finalPath + QStringLiteral(".part");
  QFile part(partPath);
  if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
  // The order matters: flush hands Qt's buffer to the system and fsync waits for the disk, so the
  // rename cannot expose a name whose bytes are still unwritten. A short write or an error (-1)
  // differs from the size and fails here.
  const bool written = part.write(bytes) == bytes.size() && part.flush() &&
                       ::fsync(part.handle()) == 0;
  part.close();
  if (!written ||
      std::rename(QFile::encodeName(partPath).constData(),
                  QFile::encodeName(finalPath).constData()) != 0) {
    QFile::remove(partPath);
    return std::nullopt;
  }
  return finalPath;
}

}  // namespace

StickerSource StickerSource::ofBuild() {
  // The empty braces keep the default limits.
  return StickerSource{QUrl(QString::fromUtf8(build::kStickerHostUrl)), {}, false};
}

StickerCache::StickerCache(std::shared_ptr<HttpClient> client,
                           std::shared_ptr<const AppFolders> folders, StickerSource source)
    : client_(std::move(client)), folders_(std::move(folders)), source_(std::move(source)) {}

std::optional<QString> StickerCache::store() {
  // Only a success is remembered, so a folder that could not be made is tried again on the next
  // call.
  if (folder_) return folder_;
  const Result<QString> support = folders_->applicationSupport();
  if (!support) return std::nullopt;
  const QString folder = QDir(*support).filePath(QStringLiteral("stickers"));
  if (!QDir().mkpath(folder)) return std::nullopt;
  folder_ = folder;
  return folder_;
}

QString StickerCache::name(const Sticker& sticker) {
  QString safe = sticker.id;
  // Works on UTF-16 units: "a/b 1" becomes "a_b_1.webp", and an emoji stored as two units becomes
  // two underscores.
  for (QChar& c : safe) {
    if (!isSafeStickerNameChar(c)) c = QLatin1Char('_');
  }
  return safe + QStringLiteral(".webp");
}

std::optional<QString> StickerCache::cached(const Sticker& sticker, const QString& folder) {
  const QFileInfo file(QDir(folder).filePath(name(sticker)));
  // An empty file counts as a miss and is downloaded again.
  if (file.isFile() && file.size() > 0) return file.filePath();
  return std::nullopt;
}

std::optional<QUrl> StickerCache::requestUrl(const Sticker& sticker) const {
  // Scheme, host and port come from the source; the sticker contributes its path alone.
  QUrl url = source_.host;
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const bool https = url.scheme() == QLatin1String("https");
  const bool loopbackHttp = source_.allowLoopbackHttp && url.scheme() == QLatin1String("http") &&
                            QHostAddress(url.host()).isLoopback();
  if (!https && !loopbackHttp) return std::nullopt;
  url.setPath(sticker.url.path());
  url.setQuery(QString());
  url.setFragment(QString());
  return url;
}

void StickerCache::fetch(const Sticker& sticker, Answer done) {
  auto running = waiting_.find(sticker.id);
  if (running != waiting_.end()) {
    running->push_back(std::move(done));
    return;
  }
  // The queue entry is made before any other step, so isFetching holds at once, later calls join
  // it, and finish has someone to answer even on the early exits.
  waiting_[sticker.id].push_back(std::move(done));

  const std::optional<QString> folder = store();
  if (!folder) return finishLater(sticker.id, std::nullopt);
  if (std::optional<QString> file = cached(sticker, *folder)) {
    return finishLater(sticker.id, std::move(file));
  }
  const std::optional<QUrl> url = requestUrl(sticker);
  if (!url) return finishLater(sticker.id, std::nullopt);

  HttpRequest request;
  request.url = *url;
  request.timeoutMs = source_.limits.silenceMs;
  request.connectTimeoutMs = source_.limits.connectMs;
  request.openTimeoutMs = source_.limits.openMs;
  request.headTimeoutMs = source_.limits.headMs;
  request.maxBodyBytes = source_.limits.maxBytes;
  request.closeConnection = true;
  // The request may outlive the cache; the lambda then finds a null pointer and drops the answer.
  QPointer<StickerCache> self(this);
  client_->send(request, [self, id = sticker.id, folder = *folder,
                          fileName = name(sticker)](const HttpResponse& response) {
    if (self) self->takeAnswer(id, folder, fileName, response);
  });
}

void StickerCache::takeAnswer(const QString& stickerId, const QString& folder,
                              const QString& fileName, const HttpResponse& response) {
  // An empty body is refused even with status 200, since cached would treat the resulting file as
  // missing.
  const bool usable = response.error.isEmpty() && response.status == 200 &&
                      !response.body.isEmpty() && response.body.size() <= source_.limits.maxBytes;
  if (!usable) return finish(stickerId, std::nullopt);
  auto* watcher = new QFutureWatcher<std::optional<QString>>(this);
  // Connected before setFuture, so a write that ends quickly is not missed. The watcher is freed
  // by deleteLater because this runs inside its own signal, which also keeps result readable
  // below.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, stickerId] {
    watcher->deleteLater();
    finish(stickerId, watcher->result());
  });
  watcher->setFuture(QtConcurrent::run(writeStickerFile, folder, fileName, response.body));
}

void StickerCache::finishLater(const QString& stickerId, std::optional<QString> file) {
  // Queued so that the caller returns from fetch before its callback runs; with this as context,
  // the call is dropped if the cache is destroyed first.
  QMetaObject::invokeMethod(
      this, [this, stickerId, file = std::move(file)] { finish(stickerId, file); },
      Qt::QueuedConnection);
}

void StickerCache::finish(const QString& stickerId, const std::optional<QString>& file) {
  // Taken out before the callbacks run, so one that fetches the same sticker again starts a new
  // fetch instead of joining a list already being answered.
  const std::vector<Answer> answers = waiting_.take(stickerId);
  for (const Answer& answer : answers) {
    // Caught one by one, so a receiver that throws does not keep the others from their answer.
    try {
      answer(file);
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("a sticker's receiver failed"),
                      QString::fromUtf8(error.what()));
    } catch (...) {
      printDiagnostic(QStringLiteral("a sticker's receiver failed"),
                      QStringLiteral("unknown error"));
    }
  }
}

const Cell<std::shared_ptr<StickerCache>> stickerCacheProvider{
    "stickerCacheProvider", [](Ref& ref) -> std::shared_ptr<StickerCache> {
      return std::make_shared<StickerCache>(ref.read(httpClientProvider),
                                            ref.read(appFoldersProvider),
                                            StickerSource::ofBuild());
    }};

}  // namespace nolvex
