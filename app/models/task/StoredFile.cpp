/*
 * Derives a kept file's name, extension and size label from its path and its measured size. The
 * size must be filled in first, for instance by measureStoredFiles, since an unset one is labelled
 * as missing.
 */
#include "models/task/StoredFile.h"

#include <QFileInfo>
#include <cmath>

namespace nolvex {

QString StoredFile::name() const {
  const qsizetype slash =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  // Without a separator both searches give -1 and the whole path is the name.
  return slash < 0 ? path : path.mid(slash + 1);
}

QString StoredFile::extension() const {
  const QString fileName = name();
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return {};
  return fileName.mid(dot + 1).toLower();
}

// The unit is chosen before rounding: 1536 bytes round to "2 KB", and 1048575 bytes still count as
// KB and show as "1024 KB".
QString StoredFile::sizeLabel() const {
  if (!bytes) return QStringLiteral("missing");
  const qint64 size = *bytes;
  if (size < 1024) return QStringLiteral("%1 B").arg(size);
  if (size < 1048576) {
    return QStringLiteral("%1 KB").arg(std::llround(static_cast<double>(size) / 1024.0));
  }
  return QStringLiteral("%1 MB").arg(static_cast<double>(size) / 1048576.0, 0, 'f', 1);
}

std::optional<qint64> storedFileBytes(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile() || !info.isReadable()) return std::nullopt;
  return info.size();
}

void measureStoredFiles(QList<StoredFile>& files) {
  for (StoredFile& file : files) file.bytes = storedFileBytes(file.path);
}

}  // namespace nolvex
