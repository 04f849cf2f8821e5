/*
 * Checks what opening the planner's database does to a file that is damaged, newer, foreign,
 * unmarked, left by a crash or briefly locked. Most tests lay a file at databasePath(), refresh
 * the provider so that a new database meets it, open it and look at the result. Where the file
 * must not change, a checksum from before the opening is compared with one taken after close().
 * Files are prepared through a separate SQLite connection or as plain bytes, so the application's
 * own code has no part in them.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <thread>

#include "data/DatabaseFileCheck.h"
#include "data/DatabaseFixture.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

// Reads the whole file and returns its SHA-256 as hex, or an empty array if the file cannot be
// opened.
QByteArray checksum(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  // The cases delete the support folder first, so it has to be made again before the file can be
  // opened.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Runs SQL on the file through a connection of its own, as another program would.
void runRaw(const QString& path, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // SQLite allocated the message, so SQLite must free it; the call does nothing when there was no
  // error and the pointer is still null.
  sqlite3_free(error);
  sqlite3_close(raw);
}

class DamagedFileTest : public DatabaseFixture {
 protected:
  std::shared_ptr<TaskRepository> repository() { return container().read(taskRepositoryProvider); }

  // A planner file as this version leaves it, with enough tasks to span many pages, closed.
  QByteArray plannerFileBytes() {
    // Blocks start an hour apart and last half an hour, so none overlap. Repeating each title 20
    // times makes the file large enough to be cut and torn in the middle.
    for (int i = 0; i < 300; ++i) {
      const QDateTime start = clock().now().addSecs(3600LL * i);
      EXPECT_TRUE(repository()
                      ->tasks()
                      .createBlock(start, start.addSecs(1800),
                                   {.title = QStringLiteral("Task %1 ").arg(i).repeated(20)})
                      .ok());
    }
    container().refresh(databaseProvider);
    // The bytes are read only after closing, because with a write-ahead log recent writes may
    // still lie in the -wal file while a connection is open.
    db().close();
    QFile file(databasePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // Every kind of write the planner makes fails, and names why.
  void expectEveryWriteRefused(const QString& reason) {
    // Four routes are tried in turn: a plain statement, a companion upsert, the repository and a
    // transaction. Each must give the same reason, so a caller sees one message whichever way it
    // writes.
    const auto insert =
        db().execute(QStringLiteral("INSERT INTO \"tracks\" (\"id\", \"name\", \"position\", "
                                    "\"created_at\") VALUES ('x', 'X', 1, 0)"));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_FALSE(insert.ok());
    EXPECT_EQ(insert.error(), reason);
    TracksCompanion lane;
    lane.id = QStringLiteral("y");
    lane.name = QStringLiteral("Y");
    lane.position = 2;
    lane.createdAt = clock().now();
    const Status upserted = db().upsertTrack(lane);
    ASSERT_FALSE(upserted.ok());
    EXPECT_EQ(upserted.error(), reason);
    const auto created = repository()->tasks().createBlock(
        clock().now(), clock().now().addSecs(600), {.title = QStringLiteral("New")});
    ASSERT_FALSE(created.ok());
    EXPECT_EQ(created.error(), reason);
    const Status transaction = db().transaction([&]() -> Status {
      const auto done = db().execute(QStringLiteral("DELETE FROM \"tracks\""));
      // The body passes the statement's error on, so the transaction must report that same reason
      // and not one of its own.
      return done ? Status::success() : Status::failure(done.error());
    });
    ASSERT_FALSE(transaction.ok());
    EXPECT_EQ(transaction.error(), reason);
  }
};

TEST_F(DamagedFileTest, ADamagedOrTruncatedFileIsNeverOpenedAndKeepsEveryByte) {
  const QByteArray planner = plannerFileBytes();
  // The cuts below at half the size and at byte 4100 need a file well beyond its first pages.
  ASSERT_GT(planner.size(), 64 * 1024);
  QByteArray random(8192, '\0');
  // A fixed seed gives the same bytes in each run, so a failure can be repeated.
  QRandomGenerator generator(32);
  for (char& byte : random) byte = static_cast<char>(generator.bounded(256));
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // The cases go from no SQLite header at all to an intact one. The first 100 bytes are SQLite's
  // header, so "header only" has nothing behind it, and "first page torn" overwrites bytes 100 to
  // 4099 while keeping the header, the length and the later pages.
  const std::vector<Case> cases = {
      {"random bytes", random},
      {"truncated to half", planner.left(planner.size() / 2)},
      {"header only", planner.left(100)},
      {"first page torn", planner.left(100) + QByteArray(4000, '\xA5') + planner.mid(4100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(supportFolder()).removeRecursively();
    writeBytes(databasePath(), c.bytes);
    const QByteArray before = checksum(databasePath());
    // The refresh comes after the file is in place, so the database opened next is a new one that
    // has not seen the previous case.
    container().refresh(databaseProvider);

    const Status opened = db().open();
    ASSERT_FALSE(opened.ok());
    EXPECT_FALSE(opened.error().isEmpty());
    EXPECT_EQ(db().filePath(), databasePath());
    // The error from open() is the reason that later writes must repeat, so a write after a failed
    // opening neither succeeds nor starts a fresh file.
    expectEveryWriteRefused(opened.error());
    db().close();
    // Compared after close(), so that anything written while closing would be caught too.
    EXPECT_EQ(checksum(databasePath()), before);
    EXPECT_FALSE(QFile::exists(databasePath() + QStringLiteral("-journal")));
  }
}

TEST_F(DamagedFileTest, AFileFromANewerVersionIsOnlyReadAndKeepsEveryByte) {
  const QByteArray planner = plannerFileBytes();
  struct Case {
    const char* name;
    bool hasTables;
    std::function<void(const QString&)> write;
  };
  const std::vector<Case> cases = {
      // A bare file in the rollback-journal mode, which switching to a write-ahead log would
      // rewrite.
      {"bare file", false,
       [](const QString& path) {
         runRaw(path, "PRAGMA application_id = 1313625688; PRAGMA user_version = 999");
       }},
      {"planner file", true,
       [&](const QString& path) {
         writeBytes(path, planner);
         // Only the version is raised; the tables and the 300 tasks stay as the planner wrote
         // them.
         runRaw(path, "PRAGMA user_version = 999");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(supportFolder()).removeRecursively();
    QDir().mkpath(supportFolder());
    c.write(databasePath());
    // Taken after the raw connection has closed, so its own changes belong to the state that must
    // be kept.
    const QByteArray before = checksum(databasePath());
    container().refresh(databaseProvider);

    // Unlike a damaged file, a newer one opens with success, but read-only.
    ASSERT_TRUE(db().open().ok());
    EXPECT_TRUE(db().isReadOnly());
    EXPECT_EQ(db().openedVersion(), 999);
    EXPECT_EQ(integer(QStringLiteral("PRAGMA user_version")), 999);
    const QString changesOff =
        QStringLiteral("This planner was saved by a newer version of Nolvex — changes are off.");
    // Changes to the schema and to the version are refused as well; lowering 999 to 74 would make
    // the file pass for an older one.
    for (const char* sql : {"CREATE TABLE \"extra\" (\"x\" INTEGER)", "PRAGMA user_version = 74"}) {
      const auto refused = db().execute(QString::fromLatin1(sql));
      ASSERT_FALSE(refused.ok()) << sql;
      EXPECT_EQ(refused.error(), changesOff) << sql;
    }
    // The helper's statements name planner tables such as "tracks", which the bare file does not
    // have.
    if (c.hasTables) expectEveryWriteRefused(changesOff);
    db().close();
    EXPECT_EQ(checksum(databasePath()), before);
  }
  // The planner file's tasks are all there to read.
  container().refresh(databaseProvider);
  // This relies on the planner file being the last case, as its file is the one still on disk.
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"task_blocks\"")), 300);
}

TEST_F(DamagedFileTest, AnotherProgramsDatabaseIsRefusedBeforeAnyWriteAndKeepsEveryByte) {
  struct Case {
    const char* name;
    const char* sql;
  };
  // A foreign file is told by its content, not by its version alone. A version of 999 with an
  // unknown table is refused here, not opened read-only as a newer planner would be, and a foreign
  // application id outweighs a table named like the planner's.
  const std::vector<Case> cases = {
      {"schema version 0 with its own table", "CREATE TABLE \"notes\" (\"x\" TEXT)"},
      {"schema version 7 with its own table",
       "CREATE TABLE \"notes\" (\"x\" TEXT); PRAGMA user_version = 7"},
      {"a schema version and no table", "PRAGMA user_version = 7"},
      {"a newer schema version", "CREATE TABLE \"t\" (\"x\"); PRAGMA user_version = 999"},
      {"another program's mark over a task table",
       "CREATE TABLE \"task_blocks\" (\"x\"); PRAGMA application_id = 1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(supportFolder()).removeRecursively();
    QDir().mkpath(supportFolder());
    // Opening a path that does not exist creates the file, so the SQL starts from an empty
    // database.
    runRaw(databasePath(), c.sql);
    const QByteArray before = checksum(databasePath());
    container().refresh(databaseProvider);

    const Status opened = db().open();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), QStringLiteral("it is another program's database"));
    expectEveryWriteRefused(opened.error());
    db().close();
    EXPECT_EQ(checksum(databasePath()), before);
    // Side files would show that a journal or a write-ahead log had been started beside the
    // foreign file.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
      EXPECT_FALSE(QFile::exists(databasePath() + QLatin1String(side))) << side;
    }
  }
}

TEST_F(DamagedFileTest, ThePlannersOwnFilesAreKnownByTheirMarkOrTheirTablesAndCarryTheMark) {
  const QByteArray planner = plannerFileBytes();
  struct Case {
    const char* name;
    std::function<void(const QString&)> write;
    qint64 tasks;
  };
  // A missing file and an empty one both become a new planner with no tasks. The third has the
  // planner's tables but an application id of 0, so it can be known only by its tables.
  const std::vector<Case> cases = {
      {"no file", [](const QString&) {}, 0},
      {"an empty file", [](const QString& path) { writeBytes(path, {}); }, 0},
      {"a file from before the mark",
       [&](const QString& path) {
         writeBytes(path, planner);
         runRaw(path, "PRAGMA application_id = 0");
       },
       300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(supportFolder()).removeRecursively();
    QDir().mkpath(supportFolder());
    c.write(databasePath());
    container().refresh(databaseProvider);

    ASSERT_TRUE(db().open().ok());
    EXPECT_FALSE(db().isReadOnly());
    EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"task_blocks\"")), c.tasks);
    // The mark is there after opening in each case, also for the file whose id had been set to 0.
    EXPECT_EQ(integer(QStringLiteral("PRAGMA application_id")), kPlannerApplicationId);
  }
}

TEST_F(DamagedFileTest, AFileLeftByACrashKeepsItsLastWrites) {
  // This write is the one to be found again; the database stays open, so it may exist only in the
  // write-ahead log.
  ASSERT_TRUE(repository()
                  ->tasks()
                  .createBlock(clock().now(), clock().now().addSecs(600),
                               {.title = QStringLiteral("Written before the crash")})
                  .ok());
  // The file and its write-ahead log as they lie on disk while the planner still runs.
  const QString crashed = root() + QStringLiteral("/crashed");
  QDir().mkpath(crashed);
  // The copy must be made before close(), which would move the log into the main file. The -shm
  // file is left out because SQLite can rebuild it from the log.
  for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
    ASSERT_TRUE(
        QFile::copy(databasePath() + suffix, crashed + QStringLiteral("/tarpin.sqlite") + suffix));
  }
  const QString support = supportFolder();
  // The order matters: the database is closed before its folder goes, and the folder must be gone
  // before the copy can be renamed to its place.
  db().close();
  QDir(support).removeRecursively();
  ASSERT_TRUE(QDir().rename(crashed, support));
  container().refresh(databaseProvider);
  // Finding the row shows that the opening read the copied log along with the main file.
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"task_blocks\" WHERE \"title\" = ?"),
                    {QStringLiteral("Written before the crash")}),
            1);
  EXPECT_FALSE(db().isReadOnly());
}

TEST_F(DamagedFileTest, AWriteWaitsOutABriefLockHeldByAnotherConnection) {
  // The first query opens the database, so the file and its "tracks" table exist before the other
  // thread connects.
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 1);
  std::atomic<bool> locked = false;
  std::thread other([&] {
    sqlite3* raw = nullptr;
    sqlite3_open(databasePath().toUtf8().constData(), &raw);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Set only after the lock is taken, so the insert below starts while the lock is held.
    locked = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
  });
  while (!locked) std::this_thread::yield();
  // The lock lasts about 300 ms; the insert has to wait for the COMMIT instead of failing as busy.
  const auto written =
      db().execute(QStringLiteral("INSERT INTO \"tracks\" (\"id\", \"name\", \"position\", "
                                  "\"created_at\") VALUES ('x', 'X', 1, 0)"));
  // The thread uses this test's local variables, and destroying a thread that is not joined ends
  // the program.
  other.join();
  EXPECT_TRUE(written.ok()) << written.error().toStdString();
}

}  // namespace
}  // namespace nolvex::testing
