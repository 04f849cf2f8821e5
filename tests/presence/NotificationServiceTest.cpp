/*
 * Checks how alerts travel through NotificationService: to a card in the window, to a desktop
 * notification, or to neither. Tests raise alerts directly, through announcements or by sweeping
 * task blocks, then read the service's list and what FakeNotifications was shown. Snoozing runs on
 * the manual timers, so its delays are passed with advance(). The window fake's flags decide
 * whether a desktop notification is sent as well.
 */
#include <gtest/gtest.h>

#include "presence/FakePlatform.h"
#include "state/notifications/NotificationService.h"

namespace nolvex {
namespace {

using namespace std::chrono_literals;

class NotificationServiceTest : public testing::PresenceFixture {
 protected:
  NotificationService& service() { return container().read(notificationServiceProvider); }

  // The id is derived from the title, so two alerts with one title share an id; the dismissal test
  // relies on that.
  AppAlert alert(const QString& title) {
    return {QStringLiteral("id-") + title,
            title,
            QStringLiteral("Body"),
            clock().now(),
            AlertKind::start,
            0xFF00AA00u,
            QStringLiteral("task-1")};
  }

  QStringList titles() {
    QStringList out;
    for (const auto& a : service().alerts()) out << a.title;
    return out;
  }

  // The start lies secondsAgo before the clock's present time and the block lasts an hour: with 60
  // it began a minute ago and ends in 59 minutes.
  TaskBlock startingTask(const QString& id, int secondsAgo) {
    TaskBlock block;
    block.id = id;
    block.title = QStringLiteral("Task ") + id;
    block.start = clock().now().addSecs(-secondsAgo);
    block.end = block.start.addSecs(3600);
    block.state = QStringLiteral("upcoming");
    block.createdAt = block.start.addDays(-1);
    return block;
  }
};

TEST_F(NotificationServiceTest, CardOnlyWhileTheWindowIsInFront) {
  service().toast().init();
  window->putInFront();
  service().showAlert(alert("A"));
  EXPECT_EQ(titles(), QStringList{"A"});
  EXPECT_TRUE(notifications->shown.isEmpty());

  // Each case spoils just one of the three conditions, as putInFront() restores the others first.
  // Any one of them alone must be enough to send a desktop notification.
  for (auto behind : {std::function<void()>([&] { window->focused = false; }),
                      std::function<void()>([&] { window->minimized = true; }),
                      std::function<void()>([&] { window->visible = false; })}) {
    window->putInFront();
    behind();
    service().showAlert(alert("B"));
  }
  ASSERT_EQ(notifications->shown.size(), 3);
  EXPECT_EQ(notifications->shown[0].title, "B");
  EXPECT_EQ(notifications->shown[0].body, "Body");
  EXPECT_EQ(notifications->shown[0].actionLabel, "Snooze 10 min");
  // The three alerts all carry the id "id-B", yet each desktop notification gets an id of its own.
  EXPECT_NE(notifications->shown[0].id, notifications->shown[1].id);
}

TEST_F(NotificationServiceTest, NoDaemonKeepsTheCardAndRetriesSetUpOnTheNextAnnouncement) {
  notifications->daemonRunning = false;
  service().announce("First", "one", true);
  EXPECT_EQ(titles(), QStringList{"First"});
  EXPECT_TRUE(notifications->shown.isEmpty());
  EXPECT_FALSE(service().toast().isSetUp());

  notifications->daemonRunning = true;
  service().announce("Second", "two", true);
  // The failed set-up of the first announcement and the successful one of the second.
  EXPECT_EQ(notifications->setups, 2);
  EXPECT_EQ(notifications->appName, "Nolvex");
  // The first announcement is not sent late once the daemon is there; it remains a card only.
  ASSERT_EQ(notifications->shown.size(), 1);
  EXPECT_EQ(notifications->shown[0].title, "Second");

  service().showTest();
  EXPECT_EQ(notifications->setups, 2);  // already set up
  EXPECT_EQ(service().alerts().last().title, "Nolvex notifications are on");
  EXPECT_EQ(service().alerts().last().body, "This is what a reminder will look like.");
  EXPECT_EQ(service().alerts().last().kind, AlertKind::general);
}

TEST_F(NotificationServiceTest, AnnounceWhenDisabledDoesNothing) {
  int changes = 0;
  auto subscription =
      container().subscribe(notificationServiceProvider, [&](NotificationService&) { ++changes; });
  service().announce("Title", "Body", false);
  EXPECT_TRUE(service().alerts().isEmpty());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(notifications->setups, 0);
}

TEST_F(NotificationServiceTest, DismissRemovesEveryAlertOfTheIdAndAlwaysNotifies) {
  service().showAlert(alert("A"));
  service().showAlert(alert("A"));
  service().showAlert(alert("B"));
  int changes = 0;
  auto subscription =
      container().subscribe(notificationServiceProvider, [&](NotificationService&) { ++changes; });
  service().dismissAlert("id-A");
  EXPECT_EQ(titles(), QStringList{"B"});
  service().dismissAlert("nothing");
  // One change for the dismissal that removed two alerts at once, and one for the id that matched
  // nothing.
  EXPECT_EQ(changes, 2);
}

TEST_F(NotificationServiceTest, SnoozeHidesAndReturnsOnceAsANewAlert) {
  const AppAlert original = alert("A");
  service().showAlert(original);
  service().snooze(original, 300s);
  EXPECT_TRUE(service().alerts().isEmpty());
  advance(100s);
  // The first snooze was due at 300 s, this one at 100 + 300 = 400 s. The clock then stands at 399
  // s with the list still empty, so the first timer was dropped, and the alert returns one second
  // later.
  service().snooze(original, 300s);  // again before the first fired: only the second counts
  advance(299s);
  EXPECT_TRUE(service().alerts().isEmpty());
  advance(1s);
  ASSERT_EQ(service().alerts().size(), 1);
  const AppAlert back = service().alerts().first();
  EXPECT_NE(back.id, original.id);
  EXPECT_EQ(back.title, original.title);
  EXPECT_EQ(back.kind, original.kind);
  EXPECT_EQ(back.color, original.color);
  EXPECT_EQ(back.blockId, original.blockId);
  EXPECT_EQ(back.raisedAt, original.raisedAt.addSecs(400));
  // A long wait afterwards shows that the alert does not come back a second time and that no timer
  // is left.
  advance(3600s);
  EXPECT_EQ(service().alerts().size(), 1);
  EXPECT_EQ(timers->pending(), 0);
}

TEST_F(NotificationServiceTest, DesktopSnoozeButtonAndClick) {
  service().toast().init();
  window->minimized = true;
  service().showAlert(alert("A"));
  ASSERT_EQ(notifications->shown.size(), 1);
  // The desktop callbacks are matched by this id, not by the alert's own "id-A".
  const QString desktopId = notifications->shown[0].id;

  notifications->onClick(desktopId);
  // The fake is now focused, visible and no longer minimised, so the window counts as in front
  // from here on.
  EXPECT_EQ(window->steps, (QStringList{"restore", "show", "focus"}));

  notifications->onAction(desktopId);
  EXPECT_TRUE(service().alerts().isEmpty());
  // The button's ten minutes are 600 s: nothing at 599 s, and the alert is back one second later.
  advance(599s);
  EXPECT_TRUE(service().alerts().isEmpty());
  advance(1s);
  EXPECT_EQ(titles(), QStringList{"A"});

  // A closed notification's button no longer snoozes.
  window->focused = false;
  service().showAlert(alert("B"));
  const QString closedId = notifications->shown.last().id;
  notifications->onClosed(closedId);
  notifications->onAction(closedId);
  // A is the alert that came back from its snooze. B is still listed, whereas a snooze would have
  // hidden it.
  EXPECT_EQ(titles(), (QStringList{"A", "B"}));
}

TEST_F(NotificationServiceTest, FirstSweepOnlyRecordsKeys) {
  const QList<TaskBlock> blocks{startingTask("t1", 60)};
  // The task started a minute ago, yet it raises nothing: the first sweep takes what it meets as
  // already known, so opening the app does not announce old starts.
  service().sweep(blocks, true, {}, clock().now(), {});
  EXPECT_TRUE(service().alerts().isEmpty());
  service().sweep(blocks, true, {}, clock().now(), {});
  EXPECT_TRUE(service().alerts().isEmpty());

  // t1 is known from the earlier sweeps, so only t2 counts as new.
  const QList<TaskBlock> next{blocks[0], startingTask("t2", 10)};
  service().sweep(next, true, {}, clock().now(), {});
  ASSERT_EQ(titles(), QStringList{"Starting now — Task t2"});
  EXPECT_EQ(service().alerts()[0].kind, AlertKind::start);
  EXPECT_EQ(service().alerts()[0].blockId, "t2");
  EXPECT_EQ(service().alerts()[0].raisedAt, clock().now());
  // The same blocks again: t2's key was recorded when it was announced, so the list does not grow.
  service().sweep(next, true, {}, clock().now(), {});
  EXPECT_EQ(service().alerts().size(), 1);
}

TEST_F(NotificationServiceTest, KeysMetWhileDisabledAreNeverReplayed) {
  // An empty sweep uses up the first, record-only pass, so that the silence about t1 below can
  // come only from the disabled sweep.
  service().sweep({}, true, {}, clock().now(), {});
  const QList<TaskBlock> blocks{startingTask("t1", 5)};
  // Disabled sweeps still record the keys they meet, which is why enabling alerts afterwards does
  // not announce t1.
  service().sweep(blocks, false, {}, clock().now(), {});
  service().sweep(blocks, true, {}, clock().now(), {});
  EXPECT_TRUE(service().alerts().isEmpty());
}

}  // namespace
}  // namespace nolvex
