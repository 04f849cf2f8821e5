/*
 * Puts one object on the given bus connection under the portal's path and name. start() must
 * succeed before callers can reach it; after that groups is read afresh for each ReadAll, while
 * change() sends a signal and leaves groups untouched.
 */
#include "motion/FakeSettingsPortal.h"

#include <QDBusMetaType>
#include <QDBusVariant>

namespace nolvex::testing {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

}  // namespace

FakeSettingsPortal::FakeSettingsPortal(QDBusConnection bus) : bus_(std::move(bus)) {}

bool FakeSettingsPortal::start() {
  // The nested map needs a registered D-Bus type before a reply can carry it.
  qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
  return bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
         bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

void FakeSettingsPortal::change(const QString& group, const QString& key, const QVariant& value) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
  signal << group << key << QVariant::fromValue(QDBusVariant(value));
  bus_.send(signal);
}

void FakeSettingsPortal::ReadAll(const QStringList&, const QDBusMessage& message) {
  // ReadAll returns void, so without this mark Qt would send its own empty reply as well.
  message.setDelayedReply(true);
  bus_.send(message.createReply(QVariant::fromValue(groups)));
}

}  // namespace nolvex::testing
