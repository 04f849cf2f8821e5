/*
 * Checks how the planner's database file comes to be opened, and what callers get when that fails.
 * The handle from db() does no file work until its first statement, so the tests prepare the disk
 * first and then run a statement to trigger the opening. Some write a file through plain SQLite
 * beforehand, others refresh databaseProvider so that the next db() opens the same file again. The
 * outcome is read back through SQL, file permissions, the handle's own state or the error text of
 * a failed statement.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Clock.h"
#include "data/DatabaseFileCheck.h"
#include "data/DatabaseFixture.h"

namespace nolvex::testing {
namespace {

// Writes a file with the planner's mark, the given schema version and nothing else, as another
// build might leave it.
void writeVersionedFile(const QString& path, int version, bool withLanes) {
  // SQLite creates a missing file but not a missing folder, so the folder has to be there before
  // sqlite3_open.
  QDir().mkpath(QFileInfo(path).absolutePath());
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  // The table is created without rows, so a lane found in it later could only have come from the
  // opening.
  if (withLanes) {
    sqlite3_exec(
        raw,
        "CREATE TABLE \"tracks\" (\"id\" TEXT NOT NULL, \"name\" TEXT NOT NULL, "
        "\"position\" INTEGER NOT NULL, \"created_at\" INTEGER NOT NULL, \"updated_at\" "
        "INTEGER NULL, \"cospace_id\" TEXT NULL, \"archived_at\" INTEGER NULL, PRIMARY KEY "
        "(\"id\"))",
        nullptr, nullptr, nullptr);
  }
  const QByteArray pragma = "PRAGMA application_id = " + QByteArray::number(kPlannerApplicationId) +
                            "; PRAGMA user_version = " + QByteArray::number(version);
  sqlite3_exec(raw, pragma.constData(), nullptr, nullptr, nullptr);
  sqlite3_close(raw);
}

using OpeningTest = DatabaseFixture;

TEST_F(OpeningTest, NothingIsOpenedUntilTheFirstStatement) {
  AppDatabase& database = db();
  EXPECT_FALSE(QFile::exists(databasePath()));
  EXPECT_TRUE(database.filePath().isEmpty());
  // This statement performs the opening. The one row it counts is the default lane added on the
  // way, and only now does filePath() have something to report.
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 1);
  EXPECT_EQ(database.filePath(), databasePath());
  const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther;
  EXPECT_EQ(QFileInfo(databasePath()).permissions() & others, 0);
  EXPECT_EQ(QFileInfo(supportFolder()).permissions() & others, 0);
  EXPECT_TRUE(QFileInfo(databasePath()).permissions() & QFile::WriteOwner);
  EXPECT_EQ(db().selectValue(QStringLiteral("PRAGMA journal_mode"))->toText(),
            QStringLiteral("wal"));
  // SQLite reports 2 for synchronous = FULL.
  EXPECT_EQ(integer(QStringLiteral("PRAGMA synchronous")), 2);
}

TEST_F(OpeningTest, ReopeningRestoresAMissingDefaultLaneAndKeepsAnExistingOne) {
  run(QStringLiteral("UPDATE \"tracks\" SET \"name\" = 'Mine', \"position\" = 3"));
  container().refresh(databaseProvider);
  EXPECT_EQ(db().selectValue(QStringLiteral("SELECT \"name\" FROM \"tracks\""))->toText(),
            QStringLiteral("Mine"));
  run(QStringLiteral("DELETE FROM \"tracks\""));
  container().refresh(databaseProvider);
  // The clock moves after the refresh but before the next statement. Finding the later time in
  // created_at shows that the lane is written when the file is opened, not when the provider is
  // refreshed.
  clock().advanceSeconds(90);
  EXPECT_EQ(
      integer(QStringLiteral("SELECT count(*) FROM \"tracks\" WHERE \"id\" = 'default' AND "
                             "\"name\" = 'Lane 1' AND \"position\" = 0 AND \"created_at\" = ?"),
              {clock().nowSeconds()}),
      1);
}

TEST_F(OpeningTest, AFileOfANewerVersionKeepsItsVersionAndGetsNoDefaultLane) {
  writeVersionedFile(databasePath(), 80, true);
  // The statement has to come first: it opens the file, and the two getters below describe that
  // opening.
  EXPECT_EQ(integer(QStringLiteral("PRAGMA user_version")), 80);
  EXPECT_EQ(db().openedVersion(), 80);
  EXPECT_TRUE(db().isReadOnly());
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 0);
}

TEST_F(OpeningTest, AnOlderVersionWithoutAnUpgradeStepFailsAndStaysUntouched) {
  writeVersionedFile(databasePath(), 5, false);
  const auto failed = db().execute(QStringLiteral("SELECT 1"));
  ASSERT_FALSE(failed.ok());
  EXPECT_TRUE(failed.error().contains(QStringLiteral("version 5")));
  // A second attempt on a new handle shows that repeated failures leave the version alone too.
  container().refresh(databaseProvider);
  (void)db().execute(QStringLiteral("SELECT 1"));
  // The file is read with plain SQLite because AppDatabase refuses to open it.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &raw), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &statement, nullptr);
  sqlite3_step(statement);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 5);
  sqlite3_finalize(statement);
  sqlite3_close(raw);
}

TEST_F(OpeningTest, AFailedOpeningFailsEveryLaterStatementWithTheSameError) {
  // A plain file takes the name of the support folder, so no folder can be created there and the
  // opening must fail.
  QFile blocker(root() + QStringLiteral("/support"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const auto first = db().execute(QStringLiteral("SELECT 1"));
  ASSERT_FALSE(first.ok());
  const auto second = db().selectValue(QStringLiteral("SELECT 2"));
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(first.error(), second.error());
}

TEST_F(OpeningTest, AClosedDatabaseRefusesEveryStatement) {
  EXPECT_EQ(integer(QStringLiteral("SELECT 1")), 1);
  db().close();
  EXPECT_TRUE(db().isClosed());
  const auto refused = db().execute(QStringLiteral("SELECT 1"));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), QStringLiteral("the database is closed"));
}

TEST_F(OpeningTest, StatementsRejectBadTextAndWrongBinds) {
  EXPECT_FALSE(db().execute(QStringLiteral("SELECT 1; DROP TABLE \"tracks\"")).ok());
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 1);
  // One placeholder with no value bound is an error, not a silent NULL.
  EXPECT_FALSE(db().execute(QStringLiteral("SELECT ?"), {}).ok());
  const auto syntax = db().execute(QStringLiteral("SELEC 1"));
  ASSERT_FALSE(syntax.ok());
  EXPECT_TRUE(syntax.error().contains(QStringLiteral("syntax error")));
  // Bound as a value, the text is compared and never parsed as SQL: it matches no name, and the
  // table is still there afterwards.
  const QString hostile = QStringLiteral("x'); DROP TABLE \"tracks\"; --");
  EXPECT_EQ(
      integer(QStringLiteral("SELECT count(*) FROM \"tracks\" WHERE \"name\" = ?"), {hostile}), 0);
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 1);
}

// Both walks use identical SQL text. If the inner one reused the outer one's running statement, it
// would disturb the outer cursor. One lane outside times one lane inside gives a count of 1, and
// an inner failure reaches walked through the returned Status.
TEST_F(OpeningTest, TheSameStatementCanRunInsideItsOwnWalk) {
  const QString sql = QStringLiteral("SELECT \"id\" FROM \"tracks\"");
  int inner = 0;
  const Status walked = db().forEachRow(sql, {}, [&](const SqlStatement&) {
    return db().forEachRow(sql, {}, [&](const SqlStatement&) {
      ++inner;
      return Status::success();
    });
  });
  ASSERT_TRUE(walked.ok()) << walked.error().toStdString();
  EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace nolvex::testing
