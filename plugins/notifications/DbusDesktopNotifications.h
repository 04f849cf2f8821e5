#pragma once
// Desktop notifications through the org.freedesktop.Notifications service on the session bus:
// one "default" action for a click on the notification and one button; unavailable when no
// notification daemon is running or can be started.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>
#include <map>

#include "platform/DesktopNotifications.h"

namespace nolvex::plugins {

class DbusDesktopNotifications final : public QObject, public DesktopNotifications {
  Q_OBJECT

 public:
  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kInterface = "org.freedesktop.Notifications";
  // Action keys: "default" is the click on the notification itself.
  static constexpr const char* kClickAction = "default";
  static constexpr const char* kButtonAction = "action";

  explicit DbusDesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

  bool isAvailable() const override;
  bool setup(const QString& appName) override;
  void show(const DesktopNotification& notification) override;
  void setHandlers(std::function<void(const QString& id)> onClick,
                   std::function<void(const QString& id)> onAction) override;
  void setClosedHandler(std::function<void(const QString& id)> onClosed) override;

  // The Notify call for a notification of this application; the body is escaped for servers
  // that read markup in it.
  static QDBusMessage notifyMessage(const QString& appName, const DesktopNotification& notification,
                                    bool bodyMarkup);

 private slots:
  void onActionInvoked(uint serverId, const QString& actionKey);
  void onNotificationClosed(uint serverId, uint reason);

 private:
  bool daemonReachable() const;
  void askCapabilities();

  QDBusConnection bus_;
  QString appName_;
  bool listening_ = false;
  bool bodyMarkup_ = false;
  std::map<uint, QString> idsByServerId_;
  std::function<void(const QString&)> onClick_;
  std::function<void(const QString&)> onAction_;
  std::function<void(const QString&)> onClosed_;
};

}  // namespace nolvex::plugins
