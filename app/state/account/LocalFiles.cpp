/*
 * Reads, replaces and deletes one UTF-8 text file per key; both operations go through `pathOf`, so
 * a key it refuses never reaches the disk.
 */
#include "state/account/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/AppFolders.h"

namespace nolvex {

namespace {

// Dots and slashes fail, so a key such as "../a" cannot lead out of the folder.
bool isPlainFileKey(const QString& key) {
  if (key.isEmpty()) return false;
  for (const QChar c : key) {
    const char16_t u = c.unicode();
    const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                       (u >= u'0' && u <= u'9') || u == u'_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

std::optional<QString> LocalFiles::pathOf(const QString& key) const {
  if (!folder_ || folder_->isEmpty() || !isPlainFileKey(key)) return std::nullopt;
  return QDir(*folder_).filePath(key + QStringLiteral(".json"));
}

bool LocalFiles::writeLocal(const QString& key, const std::optional<QString>& text) const {
  const std::optional<QString> path = pathOf(key);
  if (!path) return false;
  if (!text) {
    QFile file(*path);
    // A file that is already absent counts as deleted.
    return !file.exists() || file.remove();
  }
  if (!ensurePrivateFolder(*folder_).ok()) return false;
  QSaveFile file(*path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The file may hold a secret: no other account may read it, not even between write and rename.
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
  const QByteArray bytes = text->toUtf8();
  // Only `commit` puts the new file in place; after a short write it is skipped and the old file
  // stays.
  return file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QString> LocalFiles::readLocal(const QString& key) const {
  const std::optional<QString> path = pathOf(key);
  if (!path) return std::nullopt;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // An empty file gives an empty string, not none.
  return QString::fromUtf8(file.readAll());
}

}  // namespace nolvex
