/*
 * Opens a folder and flushes through its descriptor, with fsync for the folder's own entries or
 * syncfs for its whole file system.
 */
#include "utils/backup/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace nolvex {

namespace {

template <class Flush>
Status flushOpenedFolder(const QString& folder, Flush flush) {
  const int descriptor =
      ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return Status::failure(folder + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
  const bool flushed = flush(descriptor) == 0;
  // The error text is taken before close, which may set errno anew; it is used only when the flush
  // failed.
  const QString error = QString::fromLocal8Bit(std::strerror(errno));
  ::close(descriptor);
  return flushed ? Status::success() : Status::failure(folder + QStringLiteral(": ") + error);
}

}  // namespace

Status syncFolderEntries(const QString& folder) { return flushOpenedFolder(folder, ::fsync); }

Status syncFileSystemOf(const QString& folder) { return flushOpenedFolder(folder, ::syncfs); }

}  // namespace nolvex
