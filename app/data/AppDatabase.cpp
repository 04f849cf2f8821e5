#include "data/AppDatabase.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

#include "core/Diagnostics.h"
#include "data/AppSchema.h"
#include "data/DatabaseFileCheck.h"
#include "data/SchemaUpgrade.h"
#include "data/records/LocalTimes.h"
#include "data/records/SqlText.h"
#include "platform/AppFolders.h"

namespace nolvex {

namespace {

// SQLite counts every allocation it makes under one lock shared by all connections unless told
// not to; nothing here reads those counts, and writing one task row allocates dozens of times.
// SQLite takes the setting only before its first use, so it is set while the library loads.
[[maybe_unused]] const bool kAllocationsUncounted =
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

}  // namespace

AppDatabase::AppDatabase(std::shared_ptr<const AppFolders> folders,
                         std::shared_ptr<const Clock> clock)
    : folders_(std::move(folders)),
      clock_(std::move(clock)),
      statements_([this](const QSet<QString>& tables, int changedRows) {
        noteWrite(tables, changedRows);
      }) {}

AppDatabase::~AppDatabase() {
  close();
}

QString AppDatabase::newerVersionMessage() {
  return QStringLiteral("This planner was saved by a newer version of Nolvex — changes are off.");
}

Status AppDatabase::open() {
  switch (state_) {
    case State::Open:
    case State::Opening:
      return Status::success();
    case State::Failed:
      return Status::failure(error_);
    case State::Closed:
      return Status::failure(QStringLiteral("the database is closed"));
    case State::NotOpened:
      break;
  }
  state_ = State::Opening;
  const Status opened = openNow();
  if (!opened) {
    statements_.detach();
    if (connection_) sqlite3_close_v2(connection_);
    connection_ = nullptr;
    error_ = opened.error();
    state_ = State::Failed;
    return opened;
  }
  state_ = State::Open;
  return opened;
}

void AppDatabase::close() {
  if (state_ == State::Closed) return;
  awaitHeldCommit();
  statements_.detach();
  if (connection_) sqlite3_close_v2(connection_);
  connection_ = nullptr;
  depth_ = 0;
  held_ = false;
  state_ = State::Closed;
}

Result<std::shared_ptr<AppDatabase>> AppDatabase::openReadConnection() {
  using Outcome = Result<std::shared_ptr<AppDatabase>>;
  if (Status opened = open(); !opened) return Outcome::failure(opened.error());
  auto reader = std::make_shared<AppDatabase>(folders_, clock_);
  reader->readsOnly_ = true;
  reader->path_ = path_;
  if (Status opened = reader->open(); !opened) return Outcome::failure(opened.error());
  return Outcome::success(std::move(reader));
}

Status AppDatabase::openNow() {
  if (readsOnly_) {
    // The writer's connection has checked, upgraded and switched the file to WAL already.
    if (Status opened = openFile(path_, true); !opened) return opened;
    // A reader maps the file instead of reading it a page per call: a read of a whole history (a
    // JSON export, say) then spends its time on the rows rather than on copying pages in. A map
    // that cannot be made leaves the reads as they were.
    constexpr qint64 kReadMapBytes = qint64{1} << 30;
    (void)execute(QStringLiteral("PRAGMA mmap_size = %1").arg(kReadMapBytes));
    readOnly_ = true;
    return Status::success();
  }
  const Result<QString> folder = folders_->applicationSupport();
  if (!folder) return Status::failure(folder.error());
  path_ = folder.value() + QLatin1Char('/') + QLatin1String(kFileName);
  // An existing file is read before anything may write to it: a damaged one and another
  // program's stay as they are, and one from a newer version is only ever read. An empty file
  // is a new planner.
  if (QFileInfo(path_).size() > 0) {
    const Result<CheckedDatabaseFile> checked = checkDatabaseFile(path_, kBusyTimeoutMs);
    if (!checked) return Status::failure(checked.error());
    if (checked->owner == DatabaseOwner::anotherProgram) {
      return Status::failure(anotherProgramsFileMessage());
    }
    if (checked->version > kSchemaVersion) {
      openedVersion_ = checked->version;
      if (Status opened = openFile(path_, true); !opened) return opened;
      readOnly_ = true;
      printDiagnostic(QStringLiteral("database from a newer version, opened read-only"),
                      QString::number(checked->version));
      return Status::success();
    }
  }
  if (Status opened = openFile(path_, false); !opened) return opened;
  // Full syncs: an acknowledged write survives a power loss.
  if (auto synced = execute(QStringLiteral("PRAGMA synchronous = FULL")); !synced) {
    return Status::failure(synced.error());
  }
  // The schema is made or upgraded in one transaction before the switch to WAL rewrites the
  // header, so that a file whose upgrade fails keeps every byte.
  if (Status prepared = prepareSchema(); !prepared) return prepared;
  // WAL: well under a millisecond per commit. The switch is kept in the file, so it runs once.
  if (auto logged = execute(QStringLiteral("PRAGMA journal_mode = WAL")); !logged) {
    return Status::failure(logged.error());
  }
  return Status::success();
}

Status AppDatabase::openFile(const QString& path, bool readOnly) {
  if (!readOnly && !QFile::exists(path)) {
    // Created owner-only before SQLite opens it; the journal files take the same mode.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      return Status::failure(QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
    }
  }
  // One connection per thread that uses it, so SQLite need not lock around every column read. A
  // reader beside the writer is opened as SQLite's writers are, though it never writes (every
  // statement of it that would is refused here): the last connection to close folds the
  // write-ahead log back into the file and removes it, which a connection opened read-only
  // cannot, and a reader may well close after the writer.
  const int access = readsOnly_ ? SQLITE_OPEN_READWRITE
                     : readOnly ? SQLITE_OPEN_READONLY
                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int flags = access | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection_, flags, nullptr);
  if (rc != SQLITE_OK) {
    return Status::failure(connection_ ? QString::fromUtf8(sqlite3_errmsg(connection_))
                                       : QString::fromUtf8(sqlite3_errstr(rc)));
  }
  sqlite3_busy_timeout(connection_, kBusyTimeoutMs);
  statements_.attach(connection_);
  sqlite3_update_hook(connection_, &AppDatabase::noteRow, this);
  const auto sized = execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB));
  return sized ? Status::success() : Status::failure(sized.error());
}

Status AppDatabase::prepareSchema() {
  const auto stored = selectValue(QStringLiteral("PRAGMA user_version"));
  if (!stored) return Status::failure(stored.error());
  const int version = static_cast<int>(stored->toInteger());
  openedVersion_ = version;
  if (version > kSchemaVersion) {
    // Saved by a newer version between the check and now: nothing here may change it.
    return Status::failure(newerVersionMessage());
  }
  return transaction([&]() -> Status {
    if (version == 0) {
      if (Status created = createSchema(*this); !created) return created;
    } else if (version < kSchemaVersion) {
      if (Status upgraded = upgradeSchema(*this, version, kSchemaVersion); !upgraded) {
        return upgraded;
      }
    }
    if (Status lane = ensureDefaultLane(*this); !lane) return lane;
    if (Status indexed = ensureQueryIndexes(*this); !indexed) return indexed;
    if (version < kSchemaVersion) {
      const auto marked = execute(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
      if (!marked) return Status::failure(marked.error());
    }
    // Made, upgraded or from before the mark: from now on the file says whose it is.
    const auto owner = selectValue(QStringLiteral("PRAGMA application_id"));
    if (!owner) return Status::failure(owner.error());
    if (owner->toInteger() != kPlannerApplicationId) {
      const auto stamped =
          execute(QStringLiteral("PRAGMA application_id = %1").arg(kPlannerApplicationId));
      if (!stamped) return Status::failure(stamped.error());
    }
    return Status::success();
  });
}

Result<SqlStatement> AppDatabase::prepare(const QString& sql) {
  awaitHeldCommit();
  if (Status opened = open(); !opened) return Result<SqlStatement>::failure(opened.error());
  auto statement = statements_.checkout(sql);
  if (statement && readOnly_ && !statement->readsOnly()) {
    return Result<SqlStatement>::failure(
        readsOnly_ ? QStringLiteral("a read connection never writes") : newerVersionMessage());
  }
  if (statement && held_ && lifted_ == 0 && !statement->readsOnly()) {
    return Result<SqlStatement>::failure(busyMessage());
  }
  return statement;
}

Result<int> AppDatabase::execute(const QString& sql, const SqlBinds& binds) {
  auto statement = prepare(sql);
  if (!statement) return Result<int>::failure(statement.error());
  SqlStatement running = std::move(statement).value();
  if (Status bound = running.bind(binds); !bound) return Result<int>::failure(bound.error());
  for (;;) {
    const auto stepped = running.step();
    if (!stepped) return Result<int>::failure(stepped.error());
    if (!stepped.value()) return Result<int>::success(running.changes());
  }
}

Status AppDatabase::forEachRow(const QString& sql, const SqlBinds& binds,
                               const std::function<Status(const SqlStatement&)>& fn) {
  const LocalZoneCheckedOnce zoneChecked;
  auto statement = prepare(sql);
  if (!statement) return Status::failure(statement.error());
  SqlStatement running = std::move(statement).value();
  if (Status bound = running.bind(binds); !bound) return bound;
  for (;;) {
    const auto stepped = running.step();
    if (!stepped) return Status::failure(stepped.error());
    if (!stepped.value()) return Status::success();
    if (Status handled = fn(running); !handled) return handled;
  }
}

Result<qint64> AppDatabase::totalChanges() {
  awaitHeldCommit();
  if (Status opened = open(); !opened) return Result<qint64>::failure(opened.error());
  return Result<qint64>::success(sqlite3_total_changes64(connection_));
}

Result<SqlValue> AppDatabase::selectValue(const QString& sql, const SqlBinds& binds) {
  SqlValue first;
  bool seen = false;
  const Status walked = forEachRow(sql, binds, [&](const SqlStatement& row) {
    if (!seen && row.columnCount() > 0) first = row.value(0);
    seen = true;
    return Status::success();
  });
  if (!walked) return Result<SqlValue>::failure(walked.error());
  return Result<SqlValue>::success(std::move(first));
}

Status AppDatabase::insertColumns(const TableSpec& table, const ColumnValues& values,
                                  const std::function<QString()>& rowText) {
  if (Status valid = checkIntegrity(table, values, true, rowText); !valid) return valid;
  const auto done = execute(writeSql(false, table, values), bindsOf(values));
  return done ? Status::success() : Status::failure(done.error());
}

Status AppDatabase::upsertColumns(const TableSpec& table, const ColumnValues& values,
                                  const std::function<QString()>& rowText) {
  if (Status valid = checkIntegrity(table, values, true, rowText); !valid) return valid;
  const auto done = execute(writeSql(true, table, values), bindsOf(values));
  return done ? Status::success() : Status::failure(done.error());
}

Result<int> AppDatabase::updateColumns(const TableSpec& table, const ColumnValues& values,
                                       const std::function<QString()>& rowText,
                                       const QString& where, const SqlBinds& whereBinds) {
  if (Status valid = checkIntegrity(table, values, false, rowText); !valid) {
    return Result<int>::failure(valid.error());
  }
  if (values.empty()) return Result<int>::success(0);
  SqlBinds binds = bindsOf(values);
  binds.insert(binds.end(), whereBinds.begin(), whereBinds.end());
  return execute(updateSql(table, values, where), binds);
}

const QString& AppDatabase::writeSql(bool upsert, const TableSpec& table,
                                     const ColumnValues& values) {
  // One bit per column: the widest table has 52.
  Q_ASSERT(table.columns.size() <= 64);
  quint64 shape = 0;
  for (const ColumnValue& value : values) {
    shape |= quint64{1} << static_cast<unsigned>(value.column - table.columns.data());
  }
  QString& text = writeTexts_[{upsert, &table, shape}];
  if (text.isEmpty()) text = upsert ? upsertSql(table, values) : insertSql(table, values);
  return text;
}

QString AppDatabase::savepointName() const {
  return QStringLiteral("\"level_%1\"").arg(depth_ - 1);
}

namespace {

// The log's length, in pages, past which a commit copies it into the file (SQLite's own).
constexpr int kAutoCheckpointPages = 1000;

// Copies the log into the database file on a worker, over a connection of its own, without
// waiting on readers or writers: what it cannot copy now, a later commit copies.
void checkpointOnWorker(const QString& path) {
  static_cast<void>(QtConcurrent::run([file = path.toUtf8()] {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.constData(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(connection, AppDatabase::kBusyTimeoutMs);
      const int copied = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                   nullptr, nullptr);
      if (copied != SQLITE_OK && copied != SQLITE_BUSY) {
        printDiagnostic(QStringLiteral("could not copy the log into the database"),
                        QString::fromUtf8(sqlite3_errmsg(connection)));
      }
    }
    sqlite3_close(connection);
  }));
}

}  // namespace

QString AppDatabase::busyMessage() {
  return QStringLiteral("the planner is busy bringing in an import — try again in a moment");
}

Status AppDatabase::holdTransaction() {
  if (depth_ > 0) return Status::failure(busyMessage());
  if (Status begun = beginTransaction(); !begun) return begun;
  held_ = true;
  return Status::success();
}

void AppDatabase::commitHeldTransaction(std::function<void(Status)> done) {
  if (!held_ || depth_ != 1 || committingHeld_) {
    done(Status::failure(QStringLiteral("no held transaction is open")));
    return;
  }
  ++lifted_;
  auto commit = prepare(QStringLiteral("COMMIT"));
  --lifted_;
  if (!commit) {
    rollBackHeldTransaction();
    done(Status::failure(commit.error()));
    return;
  }
  // The connection would copy the whole log of an import into the file at this commit as well:
  // that is left to a worker of its own afterwards.
  sqlite3_wal_autocheckpoint(connection_, 0);
  committingHeld_ = true;
  heldCommit_ = QtConcurrent::run([statement = std::move(commit).value()]() mutable {
    // Handed back to the cache here, while the connection is still this worker's.
    SqlStatement running = std::move(statement);
    const Result<bool> stepped = running.step();
    return stepped ? QString() : stepped.error();
  });
  // Its end is always handled on a later turn of this object's thread, even when the worker is
  // done before the watcher is set.
  auto* watcher = new QFutureWatcher<QString>(this);
  connect(watcher, &QFutureWatcher<QString>::finished, this,
          [this, watcher, done = std::move(done)] {
            watcher->deleteLater();
            try {
              endHeldCommit(watcher->result(), done);
            } catch (const std::exception& thrown) {
              printDiagnostic(QStringLiteral("the end of a long write failed"),
                              QString::fromUtf8(thrown.what()));
            } catch (...) {
              printDiagnostic(QStringLiteral("the end of a long write failed"),
                              QStringLiteral("unknown error"));
            }
          });
  watcher->setFuture(heldCommit_);
}

void AppDatabase::endHeldCommit(const QString& error, const std::function<void(Status)>& done) {
  committingHeld_ = false;
  heldCommit_ = {};
  if (!connection_) {
    // Closed meanwhile, after the commit ended.
    done(error.isEmpty() ? Status::success() : Status::failure(error));
    return;
  }
  sqlite3_wal_autocheckpoint(connection_, kAutoCheckpointPages);
  if (!error.isEmpty()) {
    rollBackHeldTransaction();
    done(Status::failure(error));
    return;
  }
  held_ = false;
  closeLevel();
  checkpointOnWorker(path_);
  done(Status::success());
}

void AppDatabase::awaitHeldCommit() {
  if (committingHeld_) heldCommit_.waitForFinished();
}

void AppDatabase::writeOutHeldPages() {
  // Best effort: a page that cannot be written now is written at the commit.
  if (held_) sqlite3_db_cacheflush(connection_);
}

void AppDatabase::rollBackHeldTransaction() {
  if (!held_ || committingHeld_) return;
  ++lifted_;
  (void)execute(QStringLiteral("ROLLBACK"));
  --lifted_;
  held_ = false;
  depth_ = 0;
  noticeMayWait_ = false;
  changes_.rollbackSeen();
  scheduleNotice(false);
}

Status AppDatabase::beginTransaction() {
  if (Status opened = open(); !opened) return opened;
  if (held_ && lifted_ == 0) return Status::failure(busyMessage());
  // A file that is only read takes no write lock; any write inside is refused on its own.
  const QString begin = readOnly_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
  const auto begun =
      depth_ == 0 ? execute(begin) : execute(QStringLiteral("SAVEPOINT \"level_%1\"").arg(depth_));
  if (!begun) return Status::failure(begun.error());
  ++depth_;
  changes_.begin();
  return Status::success();
}

Status AppDatabase::commitTransaction() {
  const auto committed = depth_ == 1 ? execute(QStringLiteral("COMMIT"))
                                     : execute(QStringLiteral("RELEASE ") + savepointName());
  if (!committed) {
    rollbackTransaction();
    return Status::failure(committed.error());
  }
  closeLevel();
  return Status::success();
}

void AppDatabase::closeLevel() {
  --depth_;
  changes_.commit();
  changes_.record({}, 0);
  if (depth_ == 0) scheduleNotice(std::exchange(noticeMayWait_, false));
}

void AppDatabase::rollbackTransaction() {
  if (depth_ == 1) {
    (void)execute(QStringLiteral("ROLLBACK"));
  } else {
    (void)execute(QStringLiteral("ROLLBACK TO ") + savepointName());
    (void)execute(QStringLiteral("RELEASE ") + savepointName());
  }
  --depth_;
  if (depth_ == 0) noticeMayWait_ = false;
  changes_.rollback();
}

void AppDatabase::noteRow(void* self, int operation, const char*, const char* table, qint64 rowid) {
  auto* db = static_cast<AppDatabase*>(self);
  if (db->state_ != State::Open) return;
  const QString name = QString::fromUtf8(table);
  if (name.startsWith(QLatin1String("sqlite_"))) return;
  db->changes_.recordRow(name, rowid, operation == SQLITE_DELETE);
}

void AppDatabase::noteWrite(const QSet<QString>& tables, int changedRows) {
  if (state_ != State::Open) return;
  changes_.record(tables, changedRows);
  // A statement outside any transaction commits on its own.
  if (depth_ == 0) scheduleNotice(false);
}

void AppDatabase::letNoticeWait() {
  if (depth_ > 0) noticeMayWait_ = true;
}

void AppDatabase::sendWaitingNotice() {
  if (waitingNotice_ && waitingNotice_->isActive()) scheduleNotice(false);
}

void AppDatabase::scheduleNotice(bool mayWait) {
  if (state_ != State::Open || !changes_.hasCommitted() || flushScheduled_) return;
  if (!mayWait) {
    flushScheduled_ = true;
    QMetaObject::invokeMethod(this, &AppDatabase::flushChanges, Qt::QueuedConnection);
    return;
  }
  if (!waitingNotice_) {
    waitingNotice_ = new QTimer(this);
    waitingNotice_->setSingleShot(true);
    waitingNotice_->setInterval(kWaitingNoticeMs);
    connect(waitingNotice_, &QTimer::timeout, this, &AppDatabase::flushChanges);
  }
  // Already waiting: these writes join the notice that waits.
  if (!waitingNotice_->isActive()) waitingNotice_->start();
}

void AppDatabase::flushChanges() {
  flushScheduled_ = false;
  if (waitingNotice_) waitingNotice_->stop();
  if (changes_.hasCommitted()) emit tablesChanged(changes_.takeCommitted());
}

}  // namespace nolvex
