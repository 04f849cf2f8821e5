/*
 * Copies a live SQLite database into a file of its own, and judges whether a file is a sound
 * database. snapshotDatabase runs VACUUM INTO over a read-only connection, closes it, then reopens
 * the copy to take it out of any write-ahead mode. checkDatabaseFile compares the header first and
 * only then lets SQLite open the file. Both keep their connections in SnapshotConnection, so the
 * early returns close them too.
 */
#include "utils/backup/DatabaseSnapshot.h"

#include <sqlite3.h>

#include <QFile>
#include <QUrl>

namespace nolvex {

namespace {

// Long enough for a writer's transaction or a checkpoint of the main connection to end.
constexpr int kSnapshotBusyTimeoutMs = 10000;
// An SQLite file starts with these 15 characters and a zero byte; sizeof counts the zero, so 16
// bytes are read and compared.
constexpr char kSqliteHeader[] = "SQLite format 3";

// Closes the connection when the scope ends, whatever happened.
struct SnapshotConnection {
  sqlite3* handle = nullptr;
  ~SnapshotConnection() { sqlite3_close_v2(handle); }
  QString error() const {
    return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
  }
};

Status runSnapshotStatement(sqlite3* handle, const char* sql, const QByteArray& bound = {}) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
    return Status::failure(QString::fromUtf8(sqlite3_errmsg(handle)));
  if (!bound.isNull()) sqlite3_bind_text(statement, 1, bound.constData(), -1, SQLITE_TRANSIENT);
  int step = SQLITE_ROW;
  while (step == SQLITE_ROW) step = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) return Status::failure(QString::fromUtf8(sqlite3_errmsg(handle)));
  return Status::success();
}

}  // namespace

Status snapshotDatabase(const QString& livePath, const QString& snapshotPath) {
  {
    SnapshotConnection live;
    if (sqlite3_open_v2(QFile::encodeName(livePath).constData(), &live.handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      return Status::failure(livePath + QStringLiteral(": ") + live.error());
    }
    sqlite3_busy_timeout(live.handle, kSnapshotBusyTimeoutMs);
    // The path is bound rather than pasted into the SQL, so a quote in it needs no escaping.
    // VACUUM INTO fails when the target already holds data.
    if (Status copied = runSnapshotStatement(live.handle, "VACUUM INTO ?1",
                                             QFile::encodeName(snapshotPath));
        !copied) {
      return Status::failure(livePath + QStringLiteral(": ") + copied.error());
    }
  }
  // The copy keeps the live file's journal mode; a copy in rollback mode stands alone.
  SnapshotConnection copy;
  if (sqlite3_open_v2(QFile::encodeName(snapshotPath).constData(), &copy.handle,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    return Status::failure(snapshotPath + QStringLiteral(": ") + copy.error());
  }
  if (Status journal = runSnapshotStatement(copy.handle, "PRAGMA journal_mode=DELETE"); !journal)
    return Status::failure(snapshotPath + QStringLiteral(": ") + journal.error());
  return Status::success();
}

Status checkDatabaseFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Status::failure(path + QStringLiteral(": cannot be read"));
  if (file.read(sizeof kSqliteHeader) != QByteArray(kSqliteHeader, sizeof kSqliteHeader))
    return Status::failure(path + QStringLiteral(": not an SQLite database"));
  file.close();
  // Immutable: no lock, no side file, nothing written.
  const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
  SnapshotConnection checked;
  // The URL encoding turned a "?" or "#" in the path into %3F or %23, so SQLite sees immutable=1
  // as the only query.
  if (sqlite3_open_v2(uri.constData(), &checked.handle,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    return Status::failure(path + QStringLiteral(": ") + checked.error());
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(checked.handle, "PRAGMA quick_check", -1, &statement, nullptr) !=
      SQLITE_OK) {
    return Status::failure(path + QStringLiteral(": ") + checked.error());
  }
  // Only the first row is read: a sound database gives the single row "ok", a damaged one its
  // first problem, which becomes the error text.
  const int step = sqlite3_step(statement);
  const QString verdict =
      step == SQLITE_ROW
          ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
          : checked.error();
  sqlite3_finalize(statement);
  if (verdict != QStringLiteral("ok")) return Status::failure(path + QStringLiteral(": ") + verdict);
  return Status::success();
}

}  // namespace nolvex
