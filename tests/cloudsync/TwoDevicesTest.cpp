/*
 * Joins the real parts of the sync end to end: two databases, each with its own repository and
 * HTTP transport, talk to one service mounted on a loopback server. A SyncDevice runs a pass and
 * keeps the state it reached, so repeated passes continue as they would on a real device. A change
 * travels only when the device that made it passes first and the other passes after it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/Clock.h"
#include "data/AppDatabase.h"
#include "platform/AppFolders.h"
#include "platform/QtHttpClient.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"
#include "state/sync/CloudSync.h"
#include "state/sync/HttpCloudSync.h"
#include "support/AppFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInSyncService.h"

namespace nolvex::testing {
namespace {

// One device: its own support folder and database, signed in with its own token.
struct SyncDevice {
  // Members are built in the order they are declared, not in the order of this list. undo needs
  // db, repository needs both, and sync needs repository, so the declarations below must keep that
  // order.
  SyncDevice(const QString& root, std::shared_ptr<const Clock> clock, const QUrl& base,
             const std::optional<QString>& token)
      : db(std::make_shared<AppDatabase>(std::make_shared<RootedAppFolders>(root), clock)),
        undo(db),
        repository(std::make_shared<TaskRepository>(db, undo, clock)),
        sync(repository,
             std::make_shared<HttpCloudSync>(
                 base, [token](auto done) { done(token); }, std::make_shared<QtHttpClient>()),
             clock) {}

  // Runs one pass and waits for it. The result is true only if the callback came and reported no
  // failure; failed starts as true so that no answer can't pass for success.
  bool pass() {
    bool done = false;
    bool failed = true;
    sync.run(state, QStringLiteral("acc"), [&](CloudPass result, CloudSyncState reached) {
      failed = result.failed;
      // The reached state is taken over after a failed pass too. The failure tests below depend on
      // this when they compare it with the state before.
      state = reached;
      done = true;
    });
    return spinUntil([&] { return done; }) && !failed;
  }
  QString text(const QString& sql) {
    const auto value = db->selectValue(sql);
    return value.ok() ? value->toText() : QStringLiteral("<error>");
  }

  std::shared_ptr<AppDatabase> db;
  UndoManager undo;
  std::shared_ptr<TaskRepository> repository;
  CloudSync sync;
  CloudSyncState state;
};

class SyncBetweenDevices : public AppFixture {};

TEST_F(SyncBetweenDevices, TasksTravelBetweenTwoDevicesAndAttachmentsStayHome) {
  LoopbackHttpServer server;
  StandInSyncService service;
  // Both tokens lead to the same account, which is what lets the two devices see each other's
  // rows.
  service.mount(server, {{"tok-1", QStringLiteral("acc")}, {"tok-2", QStringLiteral("acc")}});
  QTemporaryDir otherRoot;
  // The devices share the clock but have separate folders, so each opens its own database.
  SyncDevice first(root(), container().read(clockProvider), server.base(), "tok-1");
  SyncDevice second(otherRoot.path(), container().read(clockProvider), server.base(), "tok-2");

  // Written as plain SQL, so updated_at is exactly the 60 given here. The later edit uses 70 to be
  // the newer one.
  ASSERT_TRUE(first.db
                  ->execute(QStringLiteral(
                      "INSERT INTO task_blocks (id, title, color_value, start, \"end\", "
                      "original_planned_seconds, root_task_id, created_at, updated_at, "
                      "attachments_json) VALUES ('t', 'Plan', 1, 100, 200, 100, 't', 50, 60, "
                      "'[\"photo.png\"]')"))
                  .ok());
  clock().advanceSeconds(1);
  // The first device has to push before the second can pull the task.
  ASSERT_TRUE(first.pass());
  ASSERT_TRUE(second.pass());
  EXPECT_EQ(second.text("SELECT title FROM task_blocks WHERE id = 't'"), "Plan");
  // The attachment list was not sent, so the second device has the column's default.
  EXPECT_EQ(second.text("SELECT attachments_json FROM task_blocks WHERE id = 't'"), "[]");

  // The edit must raise updated_at above 60. On equal times the first device would keep its own
  // title.
  ASSERT_TRUE(second.db
                  ->execute(QStringLiteral("UPDATE task_blocks SET title = 'Plan B', "
                                           "updated_at = 70 WHERE id = 't'"))
                  .ok());
  clock().advanceSeconds(1);
  ASSERT_TRUE(second.pass());
  ASSERT_TRUE(first.pass());
  EXPECT_EQ(first.text("SELECT title FROM task_blocks WHERE id = 't'"), "Plan B");
  // Adopting the edit updates the existing row column by column, so the photo that never left this
  // device is still listed.
  EXPECT_EQ(first.text("SELECT attachments_json FROM task_blocks WHERE id = 't'"),
            "[\"photo.png\"]");
}

TEST_F(SyncBetweenDevices, SyncPullAnswered500FailsWithItsLine) {
  LoopbackHttpServer server;
  StandInSyncService service;
  service.mount(server, {{"tok", QStringLiteral("acc")}});
  // An answer of nothing goes out as status 500 once the service is mounted on the HTTP server.
  service.answerNext(QStringLiteral("/sync/v1/pull"), std::nullopt);
  SyncDevice device(root(), container().read(clockProvider), server.base(), "tok");
  // Set to the account of the pass, so the cursor of 4 would be kept and the final comparison can
  // show that the failure changed nothing.
  device.state.uid = QStringLiteral("acc");
  device.state.cursor = 4;
  const CloudSyncState before = device.state;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(device.pass());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Nolvex: backup /sync/v1/pull answered 500\n");
  EXPECT_EQ(device.state, before);
}

TEST_F(SyncBetweenDevices, WithoutATokenThePassFailsAndSendsNothing) {
  LoopbackHttpServer server;
  StandInSyncService service;
  service.mount(server, {{"tok", QStringLiteral("acc")}});
  // The service is mounted and would answer, so a count of zero requests shows that the device
  // itself held back.
  SyncDevice device(root(), container().read(clockProvider), server.base(), std::nullopt);
  device.state.uid = QStringLiteral("acc");
  const CloudSyncState before = device.state;
  EXPECT_FALSE(device.pass());
  EXPECT_EQ(server.totalRequests(), 0);
  EXPECT_EQ(device.state, before);
}

}  // namespace
}  // namespace nolvex::testing
