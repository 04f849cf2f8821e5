/*
 * Starts the root view over planner files that are damaged, foreign, newer or ordinary, and checks
 * what the user is told and that the first three kinds keep their bytes. Those tests prepare the
 * file, hash it, show the view, read its notice, then destroy the view and close the database. The
 * second hash comes last because closing an SQLite database can itself write to the file.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "data/AppStatsQueries.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpCells.h"
#include "presence/FakePlatform.h"
#include "screens/DatabaseNotice.h"
#include "screens/RootStartWork.h"
#include "screens/TarpinApp.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

using namespace std::chrono_literals;

const QString kChangesOff =
    QStringLiteral("This planner was saved by a newer version of Nolvex — changes are off.");

class PlannerFileNoticeTest : public testing::PresenceFixture {
 protected:
  QString databasePath() const { return supportFolder() + QStringLiteral("/tarpin.sqlite"); }

  // Hashes the file's whole content, so a changed byte anywhere counts, not just a changed size or
  // time. A file that cannot be opened gives an empty array.
  QByteArray checksum() const {
    QFile file(databasePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
  }

  // The root view as start-up shows it, after its first frame and a minute of maintenance.
  void showRootForAMinute() {
    root_ = std::make_unique<TarpinApp>(container());
    root_->resize(1200, 800);
    root_->show();
    testing::drainEvents();
    // Letting a minute pass gives timed work its chance to write as well, so the later checksum
    // covers more than the opening of the file.
    advance(60s);
    testing::drainEvents();
  }

  DatabaseNotice* notice() const { return root_->findChild<DatabaseNotice*>(); }

  std::unique_ptr<TarpinApp> root_;
};

TEST_F(PlannerFileNoticeTest, AFileThatCannotBeOpenedIsNamedInTheWindowAndNeverWritten) {
  QDir().mkpath(supportFolder());
  QFile file(databasePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The text is 21 bytes long, so 8400 bytes are written, and they do not begin with the header
  // string SQLite looks for in a database.
  file.write(QByteArray("not a planner at all ").repeated(400));
  file.close();
  const QByteArray before = checksum();

  ::testing::internal::CaptureStderr();
  showRootForAMinute();
  ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(notice());
  EXPECT_TRUE(notice()->isVisible());
  EXPECT_EQ(notice()->text(), QStringLiteral("Nolvex could not open the planner file “%1” — file "
                                             "is not a database. Nothing was written to it.")
                                  .arg(databasePath()));
  ASSERT_TRUE(notice()->folderButton()->isVisible());
  EXPECT_EQ(notice()->folderButton()->text(), QStringLiteral("Open its folder"));
  notice()->folderButton()->click();
  EXPECT_EQ(launcher->opened, QStringList{supportFolder()});

  // The tool server stays off: it has nowhere to keep its switch.
  EXPECT_FALSE(container().read(mcpControllerProvider).state().running);
  root_.reset();
  container().read(databaseProvider)->close();
  EXPECT_EQ(checksum(), before);
}

TEST_F(PlannerFileNoticeTest, AnotherProgramsDatabaseIsNamedInTheWindowAndKeepsEveryByte) {
  // The version number alone must not decide whose file this is: 0 is what SQLite reports when
  // none was ever set, and 7 is an ordinary set number. Both are expected to give the same
  // refusal.
  for (const char* sql : {"CREATE TABLE \"notes\" (\"x\" TEXT); PRAGMA user_version = 0",
                          "CREATE TABLE \"notes\" (\"x\" TEXT); PRAGMA user_version = 7"}) {
    SCOPED_TRACE(sql);
    QDir(supportFolder()).removeRecursively();
    QDir().mkpath(supportFolder());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    const QByteArray before = checksum();
    // The first round leaves a closed database in the provider, so the second needs a fresh one
    // for the new file.
    container().refresh(databaseProvider);

    ::testing::internal::CaptureStderr();
    showRootForAMinute();
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(notice());
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_EQ(notice()->text(),
              QStringLiteral("Nolvex could not open the planner file “%1” — it is another "
                             "program's database. Nothing was written to it.")
                  .arg(databasePath()));
    EXPECT_TRUE(notice()->folderButton()->isVisible());
    root_.reset();
    container().read(databaseProvider)->close();
    EXPECT_EQ(checksum(), before);
    // The pattern would also match SQLite's side files, such as a journal or write-ahead log, so
    // looking at the file must leave none behind.
    EXPECT_EQ(QDir(supportFolder()).entryList({QStringLiteral("tarpin.sqlite*")}),
              QStringList{QStringLiteral("tarpin.sqlite")});
  }
}

TEST_F(PlannerFileNoticeTest, ANewerFileSaysChangesAreOffAndTheToolServerOnlyReads) {
  {
    auto repository = container().read(taskRepositoryProvider);
    ASSERT_TRUE(repository->tasks()
                    .createBlock(clock().now(), clock().now().addSecs(1800),
                                 {.title = QStringLiteral("Kept")})
                    .ok());
    AppStatsCompanion on;
    on.id = QString::fromLatin1(kAppStatsId);
    on.mcpEnabled = true;
    ASSERT_TRUE(container().read(databaseProvider)->upsertAppStats(on).ok());
  }
  container().refresh(databaseProvider);
  // The planner's own connection is closed before the raw one changes the version, and the refresh
  // below then replaces the closed database.
  container().read(databaseProvider)->close();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &raw), SQLITE_OK);
  // Only the number is raised. Tables and rows stay as the planner wrote them, so the version by
  // itself must turn changes off.
  sqlite3_exec(raw, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  container().refresh(databaseProvider);
  const QByteArray before = checksum();

  ::testing::internal::CaptureStderr();
  showRootForAMinute();
  ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(notice());
  EXPECT_TRUE(notice()->isVisible());
  EXPECT_EQ(notice()->text(), kChangesOff);
  EXPECT_FALSE(notice()->folderButton()->isVisible());

  // The server comes back on from the stored switch, to serve the tools that read.
  auto& controller = container().read(mcpControllerProvider);
  ASSERT_TRUE(controller.state().running);
  EXPECT_TRUE(QFile::exists(supportFolder() + QStringLiteral("/mcp_endpoint.json")));

  root_.reset();
  container().read(databaseProvider)->close();
  EXPECT_EQ(checksum(), before);
}

TEST_F(PlannerFileNoticeTest, AnOrdinaryFileShowsNoNotice) {
  showRootForAMinute();
  ASSERT_TRUE(notice());
  EXPECT_FALSE(notice()->isVisible());
  EXPECT_TRUE(notice()->text().isEmpty());
}

}  // namespace
}  // namespace nolvex
