/*
 * Writes through a QSaveFile, which holds the content back from the target path until commit.
 */
#include "utils/export/WholeFileWrite.h"

#include <QSaveFile>

namespace nolvex {
namespace {

Status wholeFileFailure(const QString& path, const QSaveFile& file) {
  return Status::failure(path + QStringLiteral(": ") + file.errorString());
}

}  // namespace

Status writeWholeFile(const QString& path, const std::function<Status(QIODevice& file)>& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return wholeFileFailure(path, file);
  if (Status written = write(file); !written) {
    // Drops what was written so far; the writer's own failure then goes back without the path
    // added.
    file.cancelWriting();
    return written;
  }
  if (!file.commit()) return wholeFileFailure(path, file);
  return Status::success();
}

}  // namespace nolvex
