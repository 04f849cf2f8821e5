/*
 * Stamps come from lstat; the mask keeps the set-id and sticky bits along with rwx and drops the
 * file type.
 */
#include "utils/backup/ZipEntryStamp.h"

#include <sys/stat.h>

#include <QFile>

namespace nolvex {

std::optional<ZipEntryStamp> ZipEntryStamp::of(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return ZipEntryStamp{static_cast<qint64>(info.st_mtime), static_cast<quint32>(info.st_mode & 07777)};
}

}  // namespace nolvex
