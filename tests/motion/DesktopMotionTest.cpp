// The motion switch follows the desktop's settings portal, and stays on without one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "motion/FakeSettingsPortal.h"
#include "platform/DesktopMotion.h"
#include "support/HelperProcesses.h"

namespace nolvex {
namespace {

// Runs the event loop in slices of up to 20 ms until the condition holds or five seconds have
// passed. The condition is asked once more at the end, so a change in the last slice still counts.
template <class F>
bool waitFor(F done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

// Puts a client and a fake settings portal on a private bus as two separately named connections.
// The portal answers only once a test starts it, which lets one test run without any.
class DesktopMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves the portal null, and TearDown still runs afterwards, so it has to cope with
    // a set-up that stopped here.
    if (bus_.firstLine().isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    client_ = QDBusConnection::connectToBus(bus_.firstLine(), QStringLiteral("motion-client"));
    server_ = QDBusConnection::connectToBus(bus_.firstLine(), QStringLiteral("motion-portal"));
    ASSERT_TRUE(client_.isConnected());
    ASSERT_TRUE(server_.isConnected());
    portal_ = std::make_unique<testing::FakeSettingsPortal>(server_);
  }
  void TearDown() override {
    // Released before the connection it was built on is closed.
    portal_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("motion-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("motion-portal"));
  }
  bool motion() { return container_.read(motionEnabledProvider); }

  testing::PrivateSessionBus bus_;
  // QDBusConnection has no default constructor; an unknown name gives a disconnected handle until
  // SetUp assigns a real one.
  QDBusConnection client_{QString()};
  QDBusConnection server_{QString()};
  std::unique_ptr<testing::FakeSettingsPortal> portal_;
  Container container_;
};

TEST_F(DesktopMotionTest, FollowsTheReducedMotionSettingAndItsChanges) {
  // Filled in before the portal starts, so the watch can find the setting on its first read.
  portal_->groups[QStringLiteral("org.freedesktop.appearance")] = {
      {QStringLiteral("reduced-motion"), QVariant::fromValue(QDBusVariant(uint(1)))},
      {QStringLiteral("color-scheme"), QVariant::fromValue(QDBusVariant(uint(1)))}};
  ASSERT_TRUE(portal_->start());
  DesktopMotionWatch watch(container_, client_);
  ASSERT_TRUE(waitFor([&] { return !motion(); }));

  portal_->change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("reduced-motion"),
                  uint(0));
  EXPECT_TRUE(waitFor([&] { return motion(); }));
  // Reduced motion is 0 by now, yet this switch alone turns motion off again: one objection is
  // enough.
  portal_->change(QStringLiteral("org.gnome.desktop.interface"),
                  QStringLiteral("enable-animations"), false);
  EXPECT_TRUE(waitFor([&] { return !motion(); }));
}

TEST_F(DesktopMotionTest, WithoutAPortalMotionStaysOn) {
  DesktopMotionWatch watch(container_, client_);
  // Motion is already on, so there is no change to wait for. The loop runs for the full 300 ms to
  // give an unwanted change time to arrive.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(motion());
}

TEST(DesktopMotionPreferencesTest, AnyOfTheDesktopsSwitchesTurnsMotionOff) {
  struct Row {
    const char* group;
    const char* key;
    QVariant value;
    bool motion;
  };
  // The animation factor may be text or a number. Zero turns motion off, while 0.5 only shortens
  // it and leaves it on. The colour scheme row shows that an unrelated key has no effect.
  const Row rows[] = {
      {"org.freedesktop.appearance", "reduced-motion", uint(1), false},
      {"org.freedesktop.appearance", "reduced-motion", uint(0), true},
      {"org.gnome.desktop.interface", "enable-animations", false, false},
      {"org.gnome.desktop.interface", "enable-animations", true, true},
      {"org.kde.kdeglobals.KDE", "AnimationDurationFactor", QStringLiteral("0"), false},
      {"org.kde.kdeglobals.KDE", "AnimationDurationFactor", 0.5, true},
      {"org.freedesktop.appearance", "color-scheme", uint(1), true},
  };
  for (const Row& row : rows) {
    // Made anew for each row, so a switch taken from an earlier row cannot decide this one.
    DesktopMotionPreferences preferences;
    preferences.take(QString::fromLatin1(row.group), QString::fromLatin1(row.key), row.value);
    EXPECT_EQ(preferences.motionWanted(), row.motion) << row.group << " " << row.key;
  }
  // With no settings taken at all, motion is wanted.
  EXPECT_TRUE(DesktopMotionPreferences().motionWanted());
}

}  // namespace
}  // namespace nolvex
