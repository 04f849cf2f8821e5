#pragma once
// The tray icon as a QSystemTrayIcon with a context menu; unavailable without a tray host.

#include <QPointer>
#include <memory>

#include "platform/TrayIcon.h"

class QMenu;
class QSystemTrayIcon;

namespace nolvex::plugins {

class QtTrayIcon final : public TrayIcon {
 public:
  QtTrayIcon();
  ~QtTrayIcon() override;

  // Asked each time: a tray host (a StatusNotifier watcher or an X11 system tray) may come later.
  bool isAvailable() const override;
  void setIcon(const QString& iconPath) override;
  void setToolTip(const QString& text) override;
  void setMenu(const QList<TrayMenuItem>& items) override;
  void setHandlers(std::function<void()> onClick,
                   std::function<void(const QString& itemId)> onMenuItem) override;
  void destroy() override;

 private:
  QSystemTrayIcon& icon();

  std::unique_ptr<QSystemTrayIcon> icon_;
  std::unique_ptr<QMenu> menu_;
  std::function<void()> onClick_;
  std::function<void(const QString&)> onMenuItem_;
};

}  // namespace nolvex::plugins
