/*
 * Resolves the planner's folders, either from QStandardPaths or below a chosen root, and passes
 * both kinds through ensurePrivateFolder(), so a caller gets an absolute path to a folder that
 * exists or a failure with the reason.
 */
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace nolvex {

Result<QString> ensurePrivateFolder(const QString& path) {
  // QStandardPaths answers with an empty path when it cannot determine a location.
  if (path.isEmpty()) return Result<QString>::failure(QStringLiteral("no such folder"));
  QDir dir(path);
  if (!dir.exists()) {
    if (!QDir().mkpath(path)) {
      return Result<QString>::failure(QStringLiteral("cannot create %1").arg(path));
    }
    // Only a folder created here is restricted; an existing one, such as the user's documents,
    // keeps its permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return Result<QString>::success(dir.absolutePath());
}

namespace {

Result<QString> standardFolder(QStandardPaths::StandardLocation location) {
  return ensurePrivateFolder(QStandardPaths::writableLocation(location));
}

}  // namespace

Result<QString> StandardAppFolders::applicationSupport() const {
  return standardFolder(QStandardPaths::AppDataLocation);
}

Result<QString> StandardAppFolders::documents() const {
  return standardFolder(QStandardPaths::DocumentsLocation);
}

Result<QString> StandardAppFolders::temporary() const {
  return standardFolder(QStandardPaths::TempLocation);
}

Result<QString> RootedAppFolders::applicationSupport() const {
  return ensurePrivateFolder(root_ + QStringLiteral("/support/Nolvex Pro"));
}

Result<QString> RootedAppFolders::documents() const {
  return ensurePrivateFolder(root_ + QStringLiteral("/documents"));
}

Result<QString> RootedAppFolders::temporary() const {
  return ensurePrivateFolder(root_ + QStringLiteral("/tmp"));
}

}  // namespace nolvex
