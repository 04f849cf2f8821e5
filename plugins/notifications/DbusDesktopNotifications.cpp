/*
 * Sends notifications over D-Bus to the desktop's notification service and passes its signals back
 * to the caller's handlers. setup() comes first: it stores the application name, without which
 * show() does nothing, connects the signals and asks whether bodies may hold markup. The reply to
 * a sent notification carries the server's number for it, and idsByServerId_ links that number to
 * the caller's id. Clicks and closings are looked up there, and numbers not in the map are
 * ignored.
 */
#include "notifications/DbusDesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace nolvex::plugins {
namespace {

QString latin1(const char* text) {
  return QString::fromLatin1(text);
}

}  // namespace

DbusDesktopNotifications::DbusDesktopNotifications(QDBusConnection bus) : bus_(std::move(bus)) {}

bool DbusDesktopNotifications::isAvailable() const {
  return bus_.isConnected();
}

// Asks the bus and waits for the answers, first for a running service and then for one the bus
// could start. A failed second query counts as unreachable.
bool DbusDesktopNotifications::daemonReachable() const {
  QDBusConnectionInterface* daemon = bus_.interface();
  if (!daemon) return false;
  const QString service = latin1(kService);
  if (daemon->isServiceRegistered(service).value()) return true;
  // A daemon the bus starts on the first call is as good as a running one.
  const QDBusReply<QStringList> activatable = daemon->call(QStringLiteral("ListActivatableNames"));
  return activatable.isValid() && activatable.value().contains(service);
}

bool DbusDesktopNotifications::setup(const QString& appName) {
  if (!bus_.isConnected() || !daemonReachable()) return false;
  appName_ = appName;
  // Once both signals are connected, a later setup() just replaces the name and asks for the
  // capabilities again.
  if (!listening_) {
    listening_ =
        bus_.connect(latin1(kService), latin1(kPath), latin1(kInterface),
                     QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString))) &&
        bus_.connect(latin1(kService), latin1(kPath), latin1(kInterface),
                     QStringLiteral("NotificationClosed"), this,
                     SLOT(onNotificationClosed(uint, uint)));
  }
  if (listening_) askCapabilities();
  return listening_;
}

// Does not wait: a notification shown before the answer arrives uses the current bodyMarkup_, and
// an error leaves that value as it is. The watcher is a child of this object, so it cannot outlive
// it.
void DbusDesktopNotifications::askCapabilities() {
  const QDBusMessage ask = QDBusMessage::createMethodCall(
      latin1(kService), latin1(kPath), latin1(kInterface), QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QStringList> reply = *call;
    if (!reply.isError()) bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
    call->deleteLater();
  });
}

// Builds the call without sending it. The order and D-Bus types of the arguments must match
// Notify, hence the explicit uint and int. The 0 asks for a new notification instead of replacing
// one, and -1 leaves the display time to the server.
QDBusMessage DbusDesktopNotifications::notifyMessage(const QString& appName,
                                                     const DesktopNotification& notification,
                                                     bool bodyMarkup) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      latin1(kService), latin1(kPath), latin1(kInterface), QStringLiteral("Notify"));
  // The list alternates keys and labels: with the label "Snooze" it holds the click key, "Open",
  // the button key, "Snooze". The server sends the key back in ActionInvoked.
  QStringList actions{latin1(kClickAction), QStringLiteral("Open")};
  if (!notification.actionLabel.isEmpty()) {
    actions << latin1(kButtonAction) << notification.actionLabel;
  }
  QVariantMap hints;
  hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
  // The body is the user's own text: a server that reads markup in it must show it as written.
  const QString body = bodyMarkup ? notification.body.toHtmlEscaped() : notification.body;
  message << appName << uint(0) << QString() << notification.title << body << actions << hints
          << int(-1);
  return message;
}

void DbusDesktopNotifications::show(const DesktopNotification& notification) {
  if (appName_.isEmpty()) return;
  auto* watcher = new QDBusPendingCallWatcher(
      bus_.asyncCall(notifyMessage(appName_, notification, bodyMarkup_)), this);
  // The id is captured by value because the notification may be gone when the reply arrives. After
  // an error nothing is recorded.
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, id = notification.id](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<uint> reply = *call;
            if (!reply.isError()) idsByServerId_[reply.value()] = id;
            call->deleteLater();
          });
}

void DbusDesktopNotifications::setHandlers(std::function<void(const QString&)> onClick,
                                           std::function<void(const QString&)> onAction) {
  // New handlers replace the earlier ones; an empty one is allowed, since it is tested before the
  // call.
  onClick_ = std::move(onClick);
  onAction_ = std::move(onAction);
}

void DbusDesktopNotifications::setClosedHandler(std::function<void(const QString&)> onClosed) {
  onClosed_ = std::move(onClosed);
}

void DbusDesktopNotifications::onActionInvoked(uint serverId, const QString& actionKey) {
  auto it = idsByServerId_.find(serverId);
  if (it == idsByServerId_.end()) return;
  // A copy, so it stays valid if a handler leads to changes in the map. The entry itself remains
  // until the server reports the notification closed.
  const QString id = it->second;
  if (actionKey == QLatin1String(kClickAction)) {
    if (onClick_) onClick_(id);
  } else if (actionKey == QLatin1String(kButtonAction)) {
    if (onAction_) onAction_(id);
  }
}

// The server's reason is ignored, so expiry and dismissal look the same to the handler.
void DbusDesktopNotifications::onNotificationClosed(uint serverId, uint) {
  auto it = idsByServerId_.find(serverId);
  if (it == idsByServerId_.end()) return;
  const QString id = it->second;
  // Removed before the handler runs, so the handler finds the map already up to date.
  idsByServerId_.erase(it);
  if (onClosed_) onClosed_(id);
}

}  // namespace nolvex::plugins
