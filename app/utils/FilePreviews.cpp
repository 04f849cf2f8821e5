/*
 * Builds the sentence shown in place of a preview from the file's size and the extension in its
 * path, without opening the file.
 */
#include "utils/FilePreviews.h"

#include <QFileInfo>
#include <cmath>

namespace nolvex::FilePreviews {

QString sizeText(qint64 sizeBytes) {
  if (sizeBytes < 1024) return QStringLiteral("%1 B").arg(sizeBytes);
  if (sizeBytes < 1048576) {
    // Rounds to whole KB: 1536 bytes read as "2 KB".
    return QStringLiteral("%1 KB").arg(std::llround(static_cast<double>(sizeBytes) / 1024.0));
  }
  return QStringLiteral("%1 MB").arg(static_cast<double>(sizeBytes) / 1048576.0, 0, 'f', 1);
}

QString cannotShow(qint64 sizeBytes, const QString& filePath) {
  const QString fileName = QFileInfo(filePath).fileName();
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  // Only the last extension counts: "a.tar.gz" gives "GZ".
  const QString name = dot < 0 ? QStringLiteral("this") : fileName.mid(dot + 1).toUpper();
  return QStringLiteral("No preview for %1, %2. It is still here, and Nolvex can still send it.")
      .arg(name, sizeText(sizeBytes));
}

}  // namespace nolvex::FilePreviews
