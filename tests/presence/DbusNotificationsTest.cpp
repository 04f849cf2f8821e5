/*
 * Runs the real D-Bus notification client against a fake daemon on a private bus, so messages
 * cross an actual connection. A test starts the daemon, lets the client set itself up, shows a
 * notification, waits until the daemon has recorded it and then sends signals back by the id the
 * daemon gave out. One test needs no bus and inspects the built message directly, and the last
 * puts DesktopToast on top to cover the window check and the snooze button.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QElapsedTimer>

#include "notifications/DbusDesktopNotifications.h"
#include "presence/FakeNotificationServer.h"
#include "presence/FakePlatform.h"
#include "state/notifications/DesktopToast.h"
#include "support/HelperProcesses.h"
#include "support/EventLoopWait.h"

namespace nolvex {
namespace {

using plugins::DbusDesktopNotifications;
using testing::FakeNotificationServer;

// D-Bus calls and signals are delivered through the event loop, so a condition on them can come
// true only while events are being processed.
bool waitFor(const std::function<bool()>& done) { return testing::pumpUntil(done); }

// A private bus with two connections: the planner's, and the fake daemon's.
class DbusNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also skips the test body, but TearDown still runs; it copes because daemon_ is
    // then null.
    if (bus_.firstLine().isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    // Qt keeps connections by name and returns the existing one when a name is reused, so the two
    // names are what make client and daemon separate peers on the bus.
    client_ = QDBusConnection::connectToBus(bus_.firstLine(), QStringLiteral("nolvex-client"));
    server_ = QDBusConnection::connectToBus(bus_.firstLine(), QStringLiteral("nolvex-daemon"));
    ASSERT_TRUE(client_.isConnected());
    ASSERT_TRUE(server_.isConnected());
    daemon_ = std::make_unique<FakeNotificationServer>(server_);
  }

  void TearDown() override {
    // The daemon goes first, while the connection it was registered on is still open.
    daemon_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("nolvex-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("nolvex-daemon"));
  }

  // Declared first and so destroyed last: the bus outlives the connections and the daemon that use
  // it.
  testing::PrivateSessionBus bus_;
  // QDBusConnection has no default constructor, so both members start as unconnected placeholders
  // until SetUp assigns them.
  QDBusConnection client_{QString()};
  QDBusConnection server_{QString()};
  std::unique_ptr<FakeNotificationServer> daemon_;
};

TEST_F(DbusNotificationsTest, SetUpFailsUntilADaemonAnswers) {
  DbusDesktopNotifications notifications(client_);
  // Availability does not depend on a daemon, while setup does; that is why the same object can
  // fail once and succeed after start().
  EXPECT_TRUE(notifications.isAvailable());
  EXPECT_FALSE(notifications.setup("Nolvex"));
  ASSERT_TRUE(daemon_->start());
  EXPECT_TRUE(notifications.setup("Nolvex"));
}

TEST_F(DbusNotificationsTest, NotifyCarriesTheActionsAndSignalsComeBackById) {
  ASSERT_TRUE(daemon_->start());
  DbusDesktopNotifications notifications(client_);
  ASSERT_TRUE(notifications.setup("Nolvex"));
  QStringList heard;
  notifications.setHandlers([&](const QString& id) { heard << "click " + id; },
                            [&](const QString& id) { heard << "action " + id; });
  notifications.setClosedHandler([&](const QString& id) { heard << "closed " + id; });

  notifications.show({"n1", "Starting now — Report", "09:00 to 10:00 <b>", "Snooze 10 min"});
  ASSERT_TRUE(waitFor([&] { return daemon_->received.size() == 1; }));
  const auto& sent = daemon_->received[0];
  EXPECT_EQ(sent.appName, "Nolvex");
  EXPECT_EQ(sent.summary, "Starting now — Report");
  EXPECT_EQ(sent.body, "09:00 to 10:00 <b>");  // this daemon reads no markup
  // The list is flat, a key followed by its label: "default" stands for a click on the
  // notification itself, "action" for the button.
  EXPECT_EQ(sent.actions, (QStringList{"default", "Open", "action", "Snooze 10 min"}));

  // Gives the client a turn to take in the reply with the daemon's id, since the signals below
  // name the notification by that id alone.
  QCoreApplication::processEvents();
  daemon_->invokeAction(sent.id, "action");
  daemon_->invokeAction(sent.id, "default");
  // The fake numbers from 1 and has received one call, so 99 was never given out. Were it passed
  // on, it would take a place in the list before "closed n1" and break the comparison.
  daemon_->invokeAction(99, "action");  // not ours
  daemon_->close(sent.id);
  ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
  EXPECT_EQ(heard, (QStringList{"action n1", "click n1", "closed n1"}));
}

TEST(DbusNotifyMessage, BodyIsEscapedOnlyForDaemonsThatReadMarkup) {
  const DesktopNotification notification{"n1", "Title <i>", "a <b> & c", QString()};
  const auto plain = DbusDesktopNotifications::notifyMessage("Nolvex", notification, false);
  const auto markup = DbusDesktopNotifications::notifyMessage("Nolvex", notification, true);
  EXPECT_EQ(plain.member(), "Notify");
  // Notify takes the app name, the replaced id, the icon, the summary, the body, the actions, the
  // hints and the timeout, hence the indexes 3, 4, 5 and 7 below.
  ASSERT_EQ(plain.arguments().size(), 8);
  EXPECT_EQ(plain.arguments()[3].toString(), "Title <i>");
  EXPECT_EQ(plain.arguments()[4].toString(), "a <b> & c");
  EXPECT_EQ(markup.arguments()[4].toString(), "a &lt;b&gt; &amp; c");
  // Without a button label only the click on the notification is offered.
  EXPECT_EQ(plain.arguments()[5].toStringList(), (QStringList{"default", "Open"}));
  // A timeout of -1 leaves the time on screen to the daemon.
  EXPECT_EQ(plain.arguments()[7].toInt(), -1);
}

TEST_F(DbusNotificationsTest, ToastReachesTheDaemonOnlyWhileTheWindowIsNotInFront) {
  ASSERT_TRUE(daemon_->start());
  auto notifications = std::make_shared<DbusDesktopNotifications>(client_);
  auto window = std::make_shared<testing::FakeWindow>();
  DesktopToast toast(notifications, window);
  toast.init();
  ASSERT_TRUE(toast.isSetUp());
  int snoozes = 0;
  window->putInFront();
  toast.show("In front", "body", [&] { ++snoozes; });
  window->focused = false;
  toast.show("Behind", "body", [&] { ++snoozes; });
  ASSERT_TRUE(waitFor([&] { return daemon_->received.size() == 1; }));
  // The first toast was shown earlier, so had it been sent it would be entry 0 in place of
  // "Behind".
  EXPECT_EQ(daemon_->received[0].summary, "Behind");
  EXPECT_TRUE(daemon_->received[0].actions.contains("Snooze 10 min"));
  QCoreApplication::processEvents();
  daemon_->invokeAction(daemon_->received[0].id, "action");
  EXPECT_TRUE(waitFor([&] { return snoozes == 1; }));
}

}  // namespace
}  // namespace nolvex
