#include "utils/export/WholeFileWrite.h"

#include <QSaveFile>

namespace nolvex {
namespace {

Status wholeFileFailure(const QString& path, const QSaveFile& file) {
  return Status::failure(path + QStringLiteral(": ") + file.errorString());
}

}  // namespace

Status writeWholeFile(const QString& path, const QByteArray& content) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return wholeFileFailure(path, file);
  if (file.write(content) != content.size()) {
    const Status failed = wholeFileFailure(path, file);
    file.cancelWriting();
    return failed;
  }
  if (!file.commit()) return wholeFileFailure(path, file);
  return Status::success();
}

}  // namespace nolvex
