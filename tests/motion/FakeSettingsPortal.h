#pragma once
// A stand-in for the desktop's settings portal on a private session bus: answers ReadAll with its
// groups and sends SettingChanged when the test says so.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QVariantMap>

namespace nolvex::testing {

class FakeSettingsPortal final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  explicit FakeSettingsPortal(QDBusConnection bus);
  // Takes the portal's service name and object path; false when the bus refused.
  bool start();
  void change(const QString& group, const QString& key, const QVariant& value);

  QMap<QString, QVariantMap> groups;

 public slots:
  void ReadAll(const QStringList& namespaces, const QDBusMessage& message);

 private:
  QDBusConnection bus_;
};

}  // namespace nolvex::testing
