#pragma once
// Follows the desktop's wish for less motion, as its settings portal publishes it, into the
// planner's motion switch.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>
#include <optional>

namespace nolvex {

class Container;

// The settings that turn motion off, each as the desktop last gave it (absent: not published).
struct DesktopMotionPreferences {
  std::optional<uint> reducedMotion;     // the freedesktop appearance: 1 asks for less motion
  std::optional<bool> enableAnimations;  // the GNOME toolkit's switch
  std::optional<double> animationSpeed;  // the KDE duration factor: 0 turns animations off

  // Motion stays on unless one of them asks for it to be off.
  bool motionWanted() const;
  // Takes one setting from the portal; false when it is none of the above.
  bool take(const QString& group, const QString& key, const QVariant& value);
};

class DesktopMotionWatch final : public QObject {
  Q_OBJECT

 public:
  // Asks the portal on that bus once without waiting and follows its changes; the switch keeps
  // its value until an answer comes and when none does.
  DesktopMotionWatch(Container& container, QDBusConnection bus, QObject* parent = nullptr);

 private slots:
  void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  void publish();

  Container& container_;
  DesktopMotionPreferences preferences_;
};

// Binds the motion switch to the desktop's setting over the session bus, for the container's life.
void followDesktopMotion(Container& container);

}  // namespace nolvex
