/*
 * Keeps motionEnabledProvider in step with the desktop's animation settings, read over D-Bus from
 * the settings portal. DesktopMotionWatch asks for the current values once and listens for
 * changes; both paths go through take(), which stores what it recognises, and then publish(),
 * which sets the cell from motionWanted(). Until an answer or a recognised change arrives, the
 * cell is left alone.
 */
#include "platform/DesktopMotion.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"

namespace nolvex {
namespace {

using PortalSettingGroups = QMap<QString, QVariantMap>;

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kKdeGlobals = QStringLiteral("org.kde.kdeglobals.KDE");

// A value as the bus hands it: plain, or still wrapped in a variant.
QVariant portalValueUnwrapped(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    return portalValueUnwrapped(value.value<QDBusVariant>().variant());
  }
  return value;
}

}  // namespace

// Any single setting can turn motion off, and one that was never reported has no say. An animation
// speed of 0 with the other two unset gives false; nothing set gives true.
bool DesktopMotionPreferences::motionWanted() const {
  if (reducedMotion && *reducedMotion == 1) return false;
  if (enableAnimations && !*enableAnimations) return false;
  if (animationSpeed && *animationSpeed <= 0) return false;
  return true;
}

// Returns true only when a known setting was stored; an unknown key or a value that does not
// convert leaves the earlier preferences as they were.
bool DesktopMotionPreferences::take(const QString& group, const QString& key,
                                    const QVariant& value) {
  const QVariant plain = portalValueUnwrapped(value);
  bool ok = false;
  if (group == kAppearance && key == QLatin1String("reduced-motion")) {
    const uint v = plain.toUInt(&ok);
    if (ok) reducedMotion = v;
  } else if (group == kGnomeInterface && key == QLatin1String("enable-animations")) {
    ok = plain.canConvert<bool>();
    if (ok) enableAnimations = plain.toBool();
  } else if (group == kKdeGlobals && key == QLatin1String("AnimationDurationFactor")) {
    const double v = plain.toDouble(&ok);
    if (ok) animationSpeed = v;
  }
  return ok;
}

DesktopMotionWatch::DesktopMotionWatch(Container& container, QDBusConnection bus, QObject* parent)
    : QObject(parent), container_(container) {
  if (!bus.isConnected()) return;
  qDBusRegisterMetaType<QVariantMap>();
  // QtDBus can unpack the reply's nested maps into this type only after it is registered.
  qDBusRegisterMetaType<PortalSettingGroups>();
  bus.connect(kPortalService, kPortalPath, kPortalSettingsInterface, QStringLiteral("SettingChanged"), this,
              SLOT(settingChanged(QString, QString, QDBusVariant)));
  // Sent after subscribing, so a change made while the reply is under way is not missed.
  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettingsInterface, QStringLiteral("ReadAll"));
  call << QStringList{kAppearance, kGnomeInterface, kKdeGlobals};
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    // No portal, or one without settings: the switch stays as it is.
    const QDBusPendingReply<PortalSettingGroups> reply = *w;
    if (reply.isError()) return;
    const PortalSettingGroups groups = reply.value();
    for (auto group = groups.begin(); group != groups.end(); ++group) {
      for (auto setting = group->begin(); setting != group->end(); ++setting) {
        preferences_.take(group.key(), setting.key(), setting.value());
      }
    }
    // Published once after all groups are in, so the cell does not pass through states built from
    // half the settings.
    publish();
  });
}

void DesktopMotionWatch::settingChanged(const QString& group, const QString& key,
                                        const QDBusVariant& value) {
  if (preferences_.take(group, key, value.variant())) publish();
}

void DesktopMotionWatch::publish() {
  container_.set(motionEnabledProvider, preferences_.motionWanted());
}

void followDesktopMotion(Container& container) {
  // The container is the parent, so it deletes the watch, whose reference to it is needed until
  // then.
  new DesktopMotionWatch(container, QDBusConnection::sessionBus(), &container);
}

}  // namespace nolvex
