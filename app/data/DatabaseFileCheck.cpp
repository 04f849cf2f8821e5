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
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Result<QString>::failure(error());
    return Result<QString>::success(value);
  }

 private:
  QString error() const {
    return connection_ ? QString::fromUtf8(sqlite3_errmsg(connection_))
                       : QString::fromUtf8(sqlite3_errstr(rc_));
  }

  sqlite3* connection_ = nullptr;
  int rc_;
};

}  // namespace

Result<int> checkDatabaseFile(const QString& path, int busyTimeoutMs) {
  const ReadOnlyConnection connection(path, busyTimeoutMs);
  if (Status opened = connection.opened(); !opened) return Result<int>::failure(opened.error());
  const Result<QString> version = connection.firstValue("PRAGMA user_version");
  if (!version) return Result<int>::failure(version.error());
  // Reading the schema reads the first page whole and checks the file's length against the size
  // its header gives, which is where random bytes and a truncated copy show.
  const Result<QString> schema = connection.firstValue("SELECT count(*) FROM sqlite_schema");
  if (!schema) return Result<int>::failure(schema.error());
  return Result<int>::success(version->toInt());
}

}  // namespace nolvex
