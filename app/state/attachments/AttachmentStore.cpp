/*
 * Copies picked files into the planner's own folder and answers with the original path whenever a
 * copy cannot be made, so callers get a path and not an error. keep resolves the support folder
 * and the time on the calling thread, runs keepBlocking on a worker and reports through a watcher
 * owned by the context. keepBlocking picks a free name, checks that it stays in the folder and
 * copies the bytes. keepAll chains keep calls, starting each from the answer to the one before.
 */
#include "state/attachments/AttachmentStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "core/Diagnostics.h"
#include "platform/AppFolders.h"
#include "state/voice/VoiceFiles.h"

namespace nolvex {

namespace {

const QString kAttachmentFolderName = QStringLiteral("attachments");
constexpr int kAttachmentOwnerPrefixLength = 8;

// The candidate path when it lies directly in the folder; nothing when a name would step out.
std::optional<QString> attachmentPathInside(const QString& folder, const QString& name) {
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
  // The canonical path is empty when the folder does not exist, and then there is nothing to
  // compare against.
  if (canonicalFolder.isEmpty()) return std::nullopt;
  const QString path = QDir(canonicalFolder).filePath(name);
  const QFileInfo placed(path);
  // A name holding a separator fails the first test: for "a/b" the file name is "b". The second
  // test compares canonical folders, so links in the path cannot hide a different parent.
  if (placed.fileName() != name ||
      QFileInfo(placed.absolutePath()).canonicalFilePath() != canonicalFolder) {
    return std::nullopt;
  }
  return path;
}

// Copies chunk by chunk so that a read or write error anywhere is seen; the target is created new
// (never over an existing file) and removed again when the copy breaks off.
bool copyAttachmentBytes(const QString& sourcePath, const QString& targetPath) {
  QFile source(sourcePath);
  if (!source.open(QIODevice::ReadOnly)) return false;
  QFile target(targetPath);
  // NewOnly makes the open fail if a file took the name after _uniqueName looked, so that file is
  // neither overwritten nor removed.
  if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  constexpr qint64 kAttachmentCopyChunk = 1 << 20;
  QByteArray chunk(kAttachmentCopyChunk, Qt::Uninitialized);
  bool copied = true;
  for (;;) {
    const qint64 read = source.read(chunk.data(), chunk.size());
    if (read == 0) break;
    // A short write counts as a failure just like a read error.
    if (read < 0 || target.write(chunk.constData(), read) != read) {
      copied = false;
      break;
    }
  }
  // Buffered bytes may fail only when they are flushed or the file is closed, so both are checked
  // before the copy counts as whole.
  if (copied) copied = target.flush();
  target.close();
  if (copied) copied = target.error() == QFileDevice::NoError;
  if (!copied) target.remove();
  return copied;
}

}  // namespace

QString AttachmentStore::_uniqueName(const QString& storeFolder, const QString& sourcePath,
                                     const std::optional<QString>& ownerId, qint64 milliseconds) {
  const QFileInfo source(sourcePath);
  const QString prefix =
      ownerId ? fileSafeOwnerId(ownerId->left(kAttachmentOwnerPrefixLength)) + u'_' : QString();
  const QString extension = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
  // Only the last suffix is split off: "photo.tar.gz" kept at 1700 without an owner becomes
  // "photo.tar-1700.gz", and "photo.tar-1700-1.gz" if that name is taken.
  const QString stem = prefix + source.completeBaseName() + u'-' + QString::number(milliseconds);
  const QDir folder(storeFolder);
  QString name = stem + extension;
  for (qint64 counter = 1; QFileInfo::exists(folder.filePath(name)); ++counter) {
    name = stem + u'-' + QString::number(counter) + extension;
  }
  return name;
}

bool AttachmentStore::exists(const QString& path) {
  if (path.isEmpty()) return false;
  return QFileInfo(path).isFile();
}

bool AttachmentStore::isManaged(const QString& path) {
  // Splits at both kinds of slash and compares whole components, without touching the disk:
  // "/a/attachments/x.png" matches, "/a/attachments-old/x.png" does not.
  static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
  return path.split(separators).contains(kAttachmentFolderName);
}

QString AttachmentStore::keepBlocking(const QString& supportFolder, const QString& sourcePath,
                                      const std::optional<QString>& blockId, qint64 milliseconds) {
  // An empty support folder is how keep passes on that the folder could not be resolved. Each
  // later step that fails also returns the source path.
  if (!exists(sourcePath) || supportFolder.isEmpty()) return sourcePath;
  const Result<QString> folder =
      ensurePrivateFolder(QDir(supportFolder).filePath(kAttachmentFolderName));
  if (!folder) return sourcePath;
  const QString name = _uniqueName(*folder, sourcePath, blockId, milliseconds);
  const std::optional<QString> target = attachmentPathInside(*folder, name);
  if (!target) return sourcePath;
  return copyAttachmentBytes(sourcePath, *target) ? *target : sourcePath;
}

void AttachmentStore::keep(const AppFolders& folders, const QString& sourcePath,
                           const std::optional<QString>& blockId, QObject* context,
                           std::function<void(const QString& keptPath)> done) {
  const Result<QString> support = folders.applicationSupport();
  const QString supportFolder = support ? *support : QString();
  const qint64 milliseconds = QDateTime::currentMSecsSinceEpoch();
  // As a child of the context the watcher is destroyed with it, and then done is not called,
  // though the worker still finishes its copy.
  auto* watcher = new QFutureWatcher<QString>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, done = std::move(done)] {
                     // The deletion is deferred to the event loop, so the watcher's result can
                     // still be read below.
                     watcher->deleteLater();
                     try {
                       done(watcher->result());
                     } catch (const std::exception& error) {
                       printDiagnostic(QStringLiteral("an attachment's receiver failed"),
                                       QString::fromUtf8(error.what()));
                     } catch (...) {
                       printDiagnostic(QStringLiteral("an attachment's receiver failed"),
                                       QStringLiteral("unknown error"));
                     }
                   });
  // Started only after the connection above is made, so the finish cannot be missed. The worker
  // gets its own copies of the values and no reference to the folders object.
  watcher->setFuture(QtConcurrent::run([supportFolder, sourcePath, blockId, milliseconds] {
    return keepBlocking(supportFolder, sourcePath, blockId, milliseconds);
  }));
}

namespace {

void keepNextAttachment(std::shared_ptr<const AppFolders> folders, QStringList pending,
                        QStringList kept, const std::optional<QString>& blockId,
                        QPointer<QObject> context,
                        std::function<void(const QStringList&)> done) {
  // The context may have died between two files; the chain then ends without an answer.
  if (!context) return;
  if (pending.isEmpty()) {
    done(kept);
    return;
  }
  const QString next = pending.takeFirst();
  // Taken before the call because the lambda moves the shared pointer away, possibly before the
  // first argument is read. The lambda then keeps the folders alive.
  const AppFolders& where = *folders;
  AttachmentStore::keep(where, next, blockId, context,
                        [folders = std::move(folders), pending = std::move(pending),
                         kept = std::move(kept), blockId, context,
                         done = std::move(done)](const QString& keptPath) mutable {
                          kept.append(keptPath);
                          keepNextAttachment(std::move(folders), std::move(pending),
                                             std::move(kept), blockId, context, std::move(done));
                        });
}

}  // namespace

void AttachmentStore::keepAll(std::shared_ptr<const AppFolders> folders,
                              const QStringList& sourcePaths,
                              const std::optional<QString>& blockId, QObject* context,
                              std::function<void(const QStringList& keptPaths)> done) {
  // An empty list calls done at once, before keepAll returns.
  keepNextAttachment(std::move(folders), sourcePaths, {}, blockId, QPointer<QObject>(context),
                     std::move(done));
}

}  // namespace nolvex
