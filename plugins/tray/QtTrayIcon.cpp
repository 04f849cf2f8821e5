/*
 * Creates the system tray icon on first use and passes its clicks and menu choices to two
 * handlers. The icon, tooltip and menu setters go through icon(), so they work in any order.
 * Handlers are looked up when an event fires, so setHandlers() may come before or after setMenu().
 */
#include "tray/QtTrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace nolvex::plugins {

QtTrayIcon::QtTrayIcon() = default;

QtTrayIcon::~QtTrayIcon() {
  destroy();
}

bool QtTrayIcon::isAvailable() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

QSystemTrayIcon& QtTrayIcon::icon() {
  if (!icon_) {
    icon_ = std::make_unique<QSystemTrayIcon>();
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       // A plain click counts; a double click, middle click or menu request is
                       // ignored here.
                       if (reason == QSystemTrayIcon::Trigger && onClick_) onClick_();
                     });
  }
  return *icon_;
}

void QtTrayIcon::setIcon(const QString& iconPath) {
  icon().setIcon(QIcon(iconPath));
  if (isAvailable()) icon().show();
}

void QtTrayIcon::setToolTip(const QString& text) {
  icon().setToolTip(text);
}

void QtTrayIcon::setMenu(const QList<TrayMenuItem>& items) {
  auto menu = std::make_unique<QMenu>();
  for (const TrayMenuItem& item : items) {
    if (item.id.isEmpty()) {
      menu->addSeparator()->setEnabled(false);
      continue;
    }
    QAction* action = menu->addAction(item.label);
    QObject::connect(action, &QAction::triggered, [this, id = item.id] {
      if (onMenuItem_) onMenuItem_(id);
    });
  }
  // The icon doesn't own its menu, so the new one is attached before the move below frees the old
  // one.
  icon().setContextMenu(menu.get());
  menu_ = std::move(menu);
}

void QtTrayIcon::setHandlers(std::function<void()> onClick,
                             std::function<void(const QString&)> onMenuItem) {
  onClick_ = std::move(onClick);
  onMenuItem_ = std::move(onMenuItem);
}

void QtTrayIcon::destroy() {
  if (icon_) icon_->hide();
  icon_.reset();
  menu_.reset();
}

}  // namespace nolvex::plugins
