/*
 * Checks a link's scheme or a file's existence, then leaves the opening to the desktop; false
 * means the check failed or the desktop declined.
 */
#include "desktop/QtLinkLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace nolvex::plugins {

bool QtLinkLauncher::openUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http") &&
                         scheme != QLatin1String("mailto"))) {
    return false;
  }
  return QDesktopServices::openUrl(url);
}

bool QtLinkLauncher::openFile(const QString& path) {
  const QFileInfo file(path);
  // Existence is the sole condition, so a folder passes as well.
  if (path.isEmpty() || !file.exists()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace nolvex::plugins
