/*
 * Brings a variant's bundled picture to the tray and window by way of a real file. A request is
 * first resolved to a known variant and compared with the last one. The picture is then copied out
 * of the resources if its file is missing, and the file's path goes to both plug-ins. A failure on
 * the way is printed and ends the call before either icon is touched.
 */
#include "state/shell/AppIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "platform/TrayIcon.h"
#include "platform/WindowManager.h"
#include "state/shell/AppIconVariants.h"

namespace nolvex {

namespace {

// The variant's picture copied to path, appearing only once whole; the error otherwise.
std::optional<QString> writeAppIconFile(const QString& id, const QString& path) {
  QFile picture(appIconResource(id));
  if (!picture.open(QIODevice::ReadOnly)) return picture.errorString();
  const QByteArray bytes = picture.readAll();
  // QSaveFile does not create folders; mkpath also succeeds when the folder is already there.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    return QStringLiteral("could not create ") + QFileInfo(path).absolutePath();
  }
  // QSaveFile writes to a temporary file and renames it on commit. Returning before the commit
  // discards it, so apply, which checks only that the file exists, does not find a partial
  // picture.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return file.errorString();
  }
  return std::nullopt;
}

}  // namespace

AppIcon::AppIcon(std::shared_ptr<const AppFolders> folders, std::shared_ptr<TrayIcon> tray,
                 std::shared_ptr<WindowManager> window)
    : folders_(std::move(folders)), tray_(std::move(tray)), window_(std::move(window)) {}

// An existing file is not rewritten, so a picture changed under the same name would not reach a
// folder that already holds the old copy.
QString AppIcon::fileName(const QString& id) {
  return QStringLiteral("app_icons/v1-%1.png").arg(id);
}

void AppIcon::apply(const QString& requested) {
  const auto& variants = appIconVariants();
  const bool known = std::any_of(variants.begin(), variants.end(),
                                 [&](const AppIconVariant& v) { return v.id == requested; });
  const QString id = known ? requested : variants.front().id;
  // Compared after the fallback, so an unknown id following "default" does nothing.
  if (last_ == id) return;
  last_ = id;
  const Result<QString> support = folders_->applicationSupport();
  if (!support) {
    printDiagnostic(QStringLiteral("could not set the app icon"), support.error());
    return;
  }
  const QString path = support.value() + QLatin1Char('/') + fileName(id);
  if (!QFileInfo::exists(path)) {
    if (const std::optional<QString> failed = writeAppIconFile(id, path)) {
      printDiagnostic(QStringLiteral("could not write the app icon"), *failed);
      return;
    }
  }
  tray_->setIcon(path);
  window_->setIcon(path);
}

const Cell<std::shared_ptr<AppIcon>> appIconProvider{
    "appIconProvider", [](Ref& ref) {
      Container& container = ref.container();
      return std::make_shared<AppIcon>(ref.read(appFoldersProvider),
                                       platformPlugin<TrayIcon>(container),
                                       platformPlugin<WindowManager>(container));
    }};

}  // namespace nolvex
