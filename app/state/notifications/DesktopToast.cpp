/*
 * Shows an alert on the desktop while the window is not in front, and keeps its snooze callback
 * under a fresh id until the button is pressed or the notification closes. Nothing is shown until
 * init has succeeded.
 */
#include "state/notifications/DesktopToast.h"

#include "core/Ids.h"

namespace nolvex {

DesktopToast::DesktopToast(std::shared_ptr<DesktopNotifications> notifications,
                           std::shared_ptr<WindowManager> window)
    : notifications_(std::move(notifications)), window_(std::move(window)) {}

DesktopToast::~DesktopToast() {
  if (!setUp_) return;
  notifications_->setHandlers({}, {});
  notifications_->setClosedHandler({});
}

void DesktopToast::init() {
  if (setUp_) return;
  setUp_ = notifications_->setup(QString::fromLatin1(kAppName));
  if (!setUp_) return;
  notifications_->setHandlers([this](const QString&) { bringWindowUp(); },
                              [this](const QString& id) {
                                auto it = snoozes_.find(id);
                                if (it == snoozes_.end()) return;
                                // Moved out and erased before it runs, so the callback is used at
                                // most once and may itself change the map.
                                auto snooze = std::move(it->second);
                                snoozes_.erase(it);
                                snooze();
                              });
  notifications_->setClosedHandler([this](const QString& id) { snoozes_.erase(id); });
}

void DesktopToast::show(const QString& title, const QString& body, std::function<void()> onSnooze) {
  if (!setUp_) return;
  if (window_->isFocused() && window_->isVisible() && !window_->isMinimized()) return;
  const QString id = newId();
  // Stored before the notification is shown, so the snooze is found however soon the button is
  // pressed.
  snoozes_[id] = std::move(onSnooze);
  notifications_->show({id, title, body, QString::fromLatin1(kSnoozeLabel)});
}

void DesktopToast::bringWindowUp() {
  if (window_->isMinimized()) window_->restore();
  window_->show();
  window_->focus();
}

}  // namespace nolvex
