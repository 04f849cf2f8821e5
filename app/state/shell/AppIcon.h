#pragma once
// Gives the window, the taskbar and the tray the picture of an app icon variant, through a copy
// of the picture in the application-support folder; remembers for the run what it applied last.

#include <QString>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

class AppFolders;
class TrayIcon;
class WindowManager;

class AppIcon {
 public:
  AppIcon(std::shared_ptr<const AppFolders> folders, std::shared_ptr<TrayIcon> tray,
          std::shared_ptr<WindowManager> window);

  // Applies the variant ("default" for an id that is none): writes its file when missing and
  // sets it as the tray and window icon. The id applied last is not applied again; a failure is
  // not tried again in this run either, and leaves the icons as they were.
  void apply(const QString& id);
  const std::optional<QString>& lastApplied() const { return last_; }
  // The variant's file: "app_icons/v1-<id>.png" in the application-support folder.
  static QString fileName(const QString& id);

 private:
  std::shared_ptr<const AppFolders> folders_;
  std::shared_ptr<TrayIcon> tray_;
  std::shared_ptr<WindowManager> window_;
  std::optional<QString> last_;
};

// The run's one app icon, on the registered tray and window plug-ins.
extern const Cell<std::shared_ptr<AppIcon>> appIconProvider;

}  // namespace nolvex
