/*
 * Creates or replaces one file under a root and reports false if making its folder, opening it or
 * writing its bytes fails.
 */
#include "SourceTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nolvex::testing {

bool writeSource(const QString& root, const QString& relative, const QByteArray& text) {
  const QString path = root + QLatin1Char('/') + relative;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace nolvex::testing
