/*
 * Opens a file read-only, puts four one-value queries to it and works out from the answers whose
 * database it is. checkDatabaseFile stops at the first query that fails and hands SQLite's message
 * on; only when all four have answered does it weigh them, the header mark before the schema. The
 * connection belongs to one call and closes itself on each way out.
 */
#include "data/DatabaseFileCheck.h"

#include <sqlite3.h>

namespace nolvex {
namespace {

// A connection that only reads: no journal is rolled back, nothing is checkpointed.
class ReadOnlyConnection {
 public:
  ReadOnlyConnection(const QString& path, int busyTimeoutMs)
      : rc_(sqlite3_open_v2(path.toUtf8().constData(), &connection_, SQLITE_OPEN_READONLY,
                            nullptr)) {
    if (rc_ == SQLITE_OK) sqlite3_busy_timeout(connection_, busyTimeoutMs);
  }
  // SQLite usually hands back a handle even when opening fails, so it is closed whatever rc_ says;
  // closing a null handle does nothing.
  ~ReadOnlyConnection() { sqlite3_close_v2(connection_); }
  ReadOnlyConnection(const ReadOnlyConnection&) = delete;
  ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

  Status opened() const { return rc_ == SQLITE_OK ? Status::success() : Status::failure(error()); }

  // The first column of the first row of the statement.
  Result<QString> firstValue(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr) != SQLITE_OK) {
      return Result<QString>::failure(error());
    }
    const int rc = sqlite3_step(statement);
    QString value;
    if (rc == SQLITE_ROW) {
      value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    // Runs on the row, empty and error paths alike. The text was copied into value first, because
    // finalizing frees the column's memory.
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Result<QString>::failure(error());
    // A statement without a row succeeds with a null string, which toInt() turns into 0.
    return Result<QString>::success(value);
  }

 private:
  QString error() const {
    return connection_ ? QString::fromUtf8(sqlite3_errmsg(connection_))
                       : QString::fromUtf8(sqlite3_errstr(rc_));
  }

  // Must stay declared before rc_: members initialize in this order, and rc_'s initializer stores
  // the opened handle here. The other way round, this default would overwrite it with null.
  sqlite3* connection_ = nullptr;
  int rc_;
};

}  // namespace

Result<CheckedDatabaseFile> checkDatabaseFile(const QString& path, int busyTimeoutMs) {
  using Checked = Result<CheckedDatabaseFile>;
  const ReadOnlyConnection connection(path, busyTimeoutMs);
  if (Status opened = connection.opened(); !opened) return Checked::failure(opened.error());
  const Result<QString> version = connection.firstValue("PRAGMA user_version");
  if (!version) return Checked::failure(version.error());
  const Result<QString> mark = connection.firstValue("PRAGMA application_id");
  if (!mark) return Checked::failure(mark.error());
  // Reading the schema reads the first page whole and checks the file's length against the size
  // its header gives, which is where random bytes and a truncated copy show.
  const Result<QString> schema = connection.firstValue("SELECT count(*) FROM sqlite_schema");
  if (!schema) return Checked::failure(schema.error());
  const Result<QString> markTable = connection.firstValue(
      "SELECT count(*) FROM sqlite_schema WHERE \"type\" = 'table' AND \"name\" = 'task_blocks'");
  if (!markTable) return Checked::failure(markTable.error());

  CheckedDatabaseFile checked;
  checked.version = version->toInt();
  const int applicationId = mark->toInt();
  if (applicationId == kPlannerApplicationId) {
    checked.owner = DatabaseOwner::planner;
  } else if (applicationId != 0) {
    // A foreign mark decides even if the file has a task_blocks table.
    checked.owner = DatabaseOwner::anotherProgram;
  } else if (markTable->toInt() > 0) {
    checked.owner = DatabaseOwner::planner;
  } else if (checked.version == 0 && schema->toInt() == 0) {
    // With no mark and no task_blocks, version 0 and 0 schema entries mean nobody; version 3, or a
    // single foreign table, falls through to anotherProgram.
    checked.owner = DatabaseOwner::nobody;
  } else {
    checked.owner = DatabaseOwner::anotherProgram;
  }
  return Checked::success(checked);
}

QString anotherProgramsFileMessage() {
  return QStringLiteral("it is another program's database");
}

}  // namespace nolvex
