/*
 * Checks which alerts a notification sweep raises for tasks, markers, occasions and the companion,
 * and which it holds back. A test first runs a sweep at 06:00, moves the clock to 10:00, stores
 * rows that are due then, sweeps again and compares the alerts the service holds. The early sweep
 * has to come first, because the first one of a run is silent. Sweeping twice at the same time
 * shows that nothing is raised again. The last test drives the same work through the maintenance
 * steps instead of calling the sweep directly.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/companion/CompanionSettings.h"
#include "state/notifications/NotificationService.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/MarkerStore.h"
#include "state/shell/MaintenanceSteps.h"

namespace nolvex {
namespace {

class NotificationSweepTest : public testing::RepositoryFixture {
 protected:
  // The sweep writes its alerts into this service and titles() reads them back, so both must get
  // the same instance from the container.
  NotificationService& service() { return container().read(notificationServiceProvider); }

  // The silent first sweep of the run, well before anything below is due.
  void warmUp() {
    // A failed assertion leaves only this helper, not the calling test, and the clock then stays
    // at 06:00.
    clock().set(at(6));
    ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
    clock().set(at(10));
  }

  // The start matches the 10:00 that warmUp() leaves on the clock. The row is returned so that a
  // test can change it and store it again under the same id before sweeping.
  TaskBlock startingNow(const QString& title, const QString& laneId = QStringLiteral("default")) {
    TaskBlock row = task(laneId, at(10), at(11));
    row.title = title;
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }

  QStringList titles() {
    QStringList out;
    for (const AppAlert& alert : service().alerts()) out << alert.title;
    return out;
  }

  // The change works on a blank companion, which is then stored under the one fixed id, so
  // repeated calls write to the same row.
  void setStats(const std::function<void(AppStatsCompanion&)>& change) {
    AppStatsCompanion row;
    change(row);
    ASSERT_TRUE(
        db().upsertAppStats(AppStatsCompanion::insert(QString::fromLatin1(kAppStatsId), row)));
  }
};

TEST_F(NotificationSweepTest, TasksMarkersAndOccasionsNearNowAreRaisedOnce) {
  warmUp();
  startingNow(QStringLiteral("Write report"));
  repo().markers().addMarker(at(9, 59), QStringLiteral("Standup"), true);
  // The birth year does not matter with yearly recurrence: June 11 is the day after the fixture's
  // day, hence "tomorrow" in the alert.
  repo().markers().addOccasion(QDateTime(QDate(1990, 6, 11), QTime(0, 0)), QStringLiteral("Mum"), 2,
                               true, MarkerRecurrence::yearly);
  ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
  // Order counts in this comparison. Three entries give four alerts, since the marker at 09:59
  // appears both as a marker and as an occasion.
  QStringList shown;
  for (const AppAlert& alert : service().alerts()) shown << alert.title + " | " + alert.body;
  // A plain marker of today is one of today's occasions as well.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Starting now — Write report | 10:00 to 11:00"),
                                QStringLiteral("Standup | Marker at 09:59"),
                                QStringLiteral("Mum tomorrow | On Jun 11"),
                                QStringLiteral("Standup | Today")}));
  ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
  EXPECT_EQ(titles().size(), 4);
}

TEST_F(NotificationSweepTest, ArchivedLanesTrayTasksAndDeletedTasksStayQuiet) {
  lane(QStringLiteral("old"), QStringLiteral("Old"), 1, std::nullopt, true);
  warmUp();
  // All three tasks start at 10:00 like one that does raise an alert, so only the lane, the tray
  // or the trash can keep them quiet.
  startingNow(QStringLiteral("On an archived lane"), QStringLiteral("old"));
  TaskBlock tray = startingNow(QStringLiteral("In the tray"));
  tray.unscheduled = true;
  ASSERT_TRUE(db().upsertBlock(tray.toCompanion()));
  TaskBlock binned = startingNow(QStringLiteral("In the trash"));
  binned.deleted = true;
  ASSERT_TRUE(db().upsertBlock(binned.toCompanion()));
  ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
  EXPECT_TRUE(titles().isEmpty());
}

TEST_F(NotificationSweepTest, SealedTasksAreNamedSealedTask) {
  warmUp();
  TaskBlock sealed = startingNow(QStringLiteral("Surprise party"));
  // The stored title stays "Surprise party"; the alert must not reveal it.
  sealed.sealCodeHash = QStringLiteral("1x2y3z");
  ASSERT_TRUE(db().upsertBlock(sealed.toCompanion()));
  ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Starting now — Sealed task")});
}

TEST_F(NotificationSweepTest, AMutedMarkerRaisesNeitherItsMarkerNorItsOccasionAlert) {
  warmUp();
  // The same time raises two alerts in the first test, so the false flag alone has to silence
  // both.
  repo().markers().addMarker(at(9, 59), QStringLiteral("Muted moment"), false);
  repo().markers().addOccasion(QDateTime(QDate(1990, 6, 12), QTime(0, 0)),
                               QStringLiteral("Muted day"), 3, false, MarkerRecurrence::yearly);
  ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
  EXPECT_TRUE(titles().isEmpty());
}

TEST_F(NotificationSweepTest, SwitchedOffOrQuietHoursShowNothingAndNeverReplay) {
  struct Case {
    const char* what;
    std::function<void(AppStatsCompanion&)> stats;
  };
  const Case cases[] = {
      {"switched off", [](AppStatsCompanion& row) { row.notificationsEnabled = false; }},
      {"quiet hours",
       [](AppStatsCompanion& row) {
         row.quietHoursJson = QStringLiteral(R"({"from":540,"to":660,"on":true})");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setStats(c.stats);
    warmUp();
    const TaskBlock row = startingNow(QStringLiteral("Quiet"));
    ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
    EXPECT_TRUE(titles().isEmpty());
    // Alerts are allowed again while the clock still reads 10:00, so the next sweep would show the
    // start if the silent one had merely postponed it.
    setStats([](AppStatsCompanion& stats) {
      stats.notificationsEnabled = true;
      stats.quietHoursJson = std::nullopt;
    });
    ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
    EXPECT_TRUE(titles().isEmpty());
    // The row must go before the next case, which counts on its own task being the only one.
    ASSERT_TRUE(db().hardDeleteBlock(row.id));
  }
}

TEST_F(NotificationSweepTest, TheCompanionNudgesOnceWhenAllowed) {
  CompanionSettings companion;
  companion.bond = CompanionBond::fresh(at(10).addDays(-3));
  const QString companionJson = companion.encode();
  // Disabled comes first: it must leave no nudge recorded, so the enabled round starts without
  // one.
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    setStats([&](AppStatsCompanion& row) {
      row.companionJson = companionJson;
      row.notificationsEnabled = enabled;
    });
    warmUp();
    // Four hours ahead of the sweep, this task raises no start alert of its own, which leaves the
    // nudge as the only title.
    task(QStringLiteral("default"), at(14), at(15));
    ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
    ASSERT_TRUE(repo().maintenance().sweepNotifications(service()));
    EXPECT_EQ(titles(),
              enabled ? QStringList{QStringLiteral("the timeline missed you")} : QStringList{});
    EXPECT_EQ(db().getAppStats().valueOr({})->nudgeJson.has_value(), enabled);
  }
}

TEST_F(NotificationSweepTest, MaintenanceStepsRunInTheirOrder) {
  QStringList names;
  for (const MaintenanceStep& step : container().read(maintenanceStepsProvider)) names << step.name;
  EXPECT_EQ(names, (QStringList{
                       QStringLiteral("syncAutoStates"), QStringLiteral("sweepAttachmentClearing"),
                       QStringLiteral("applyRetention"), QStringLiteral("sweepNotifications")}));

  // One pass: the task that started is made active and its start alert is raised.
  clock().set(at(6));
  // This pass stands in for warmUp(), taking the silent first sweep before the task exists.
  for (const MaintenanceStep& step : container().read(maintenanceStepsProvider)) step.run();
  const TaskBlock row = startingNow(QStringLiteral("Run"));
  // One minute past the start, the state step runs before the sweep, so the alert must still come
  // for a task that is already active.
  clock().set(at(10, 1));
  for (const MaintenanceStep& step : container().read(maintenanceStepsProvider)) step.run();
  // Read again from the database, because the local row is a copy from before the pass.
  EXPECT_EQ(stored(row.id).state, QStringLiteral("active"));
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Starting now — Run")});
}

}  // namespace
}  // namespace nolvex
