/*
 * Checks with the file system what an absolute path leads to before turning it into a
 * percent-encoded URL.
 */
#include "audio/PlayableFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace nolvex::plugins {

std::optional<QString> playableFileUrl(const QString& path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return std::nullopt;
  struct stat status {};
  // A missing file, a dangling link or an unreachable folder ends here.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

}  // namespace nolvex::plugins
