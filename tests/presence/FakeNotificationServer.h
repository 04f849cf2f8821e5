#pragma once
// A stand-in for the desktop's notification daemon on a private session bus: records every
// Notify call and sends the daemon's signals when the test says so.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace nolvex::testing {

struct ReceivedNotification {
  QString appName;
  QString summary;
  QString body;
  QStringList actions;
  QVariantMap hints;
  uint id;
};

class FakeNotificationServer final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  explicit FakeNotificationServer(QDBusConnection bus);
  // Takes the service name and the object path; false when the bus refused.
  bool start();

  void invokeAction(uint id, const QString& actionKey);
  void close(uint id);

  QList<ReceivedNotification> received;
  QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int expireTimeout);
  QStringList GetCapabilities();

 private:
  void emitSignal(const QString& name, const QVariantList& arguments);

  QDBusConnection bus_;
};

}  // namespace nolvex::testing
