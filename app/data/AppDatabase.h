#pragma once
// The planner's one SQLite database: lazy opening, cached statements, typed reads and writes,
// transactions, and one change notice per event-loop turn for the tables written in it.

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <concepts>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseQueries.h"
#include "data/DatabaseWatch.h"
#include "data/SqlStatement.h"
#include "data/SqlValue.h"
#include "data/StatementCache.h"
#include "data/TableChanges.h"
#include "data/TaskQueries.h"
#include "data/TombstoneQueries.h"
#include "data/TrackQueries.h"
#include "data/records/ColumnSpec.h"
#include "data/records/Integrity.h"
#include "data/records/ResultColumns.h"

struct sqlite3;
class QTimer;

namespace nolvex {

class AppFolders;
class Clock;

// The queries of each table group live in their own base class (DatabaseQueries.h).
class AppDatabase : public QObject, public DatabaseQueries {
  Q_OBJECT

 public:
  static constexpr int kSchemaVersion = 74;
  static constexpr const char* kFileName = "tarpin.sqlite";
  // How long a statement waits on a lock another connection holds before it fails: enough for
  // another writer's transaction or a checkpoint, short enough that a lock that is never
  // released surfaces as an error instead of a frozen window.
  static constexpr int kBusyTimeoutMs = 2000;
  // The page cache, in KiB: the indexes and the rows of the shown weeks of a planner of 100,000
  // tasks stay in memory. Pages are taken only as they are read, so a small planner uses less.
  static constexpr int kPageCacheKiB = 32 * 1024;
  // How long the change notice of a background pass's writes may wait, gathering the writes that
  // follow: a burst of such transactions (a sync adopting page after page) re-runs each watch at
  // most once per wait instead of once per transaction.
  static constexpr int kWaitingNoticeMs = 250;
  // The refusal of every write to a file that a newer version of the planner saved.
  static QString newerVersionMessage();

  // Touches no file: the first statement opens the database.
  AppDatabase(std::shared_ptr<const AppFolders> folders, std::shared_ptr<const Clock> clock);
  ~AppDatabase() override;
  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;

  // Opens the file now unless done; a failed opening is kept and returned to every later call.
  Status open();
  // Closes the connection for good: every later statement fails.
  void close();
  bool isClosed() const { return state_ == State::Closed; }
  // The file was saved by a newer version: it is only read, and every write is refused.
  bool isReadOnly() const { return readOnly_; }
  // The database file; empty until opened.
  const QString& filePath() const { return path_; }
  // A second connection to this database's file, opened now, for reads on one other thread at a
  // time: it refuses every write and takes no write lock, and each of its transactions sees what
  // was committed when the transaction began. A failure when this database or the second
  // connection cannot be opened.
  Result<std::shared_ptr<AppDatabase>> openReadConnection();
  // The schema version stored in the file when it was opened (0 for a new file).
  int openedVersion() const { return openedVersion_; }
  const Clock& clock() const { return *clock_; }

  // --- Statements (SQL text with "?" marks; every value bound, never spliced in) ---

  // A cached prepared statement, for stepping by hand.
  Result<SqlStatement> prepare(const QString& sql);
  // Runs a statement to its end; the number of rows it changed.
  Result<int> execute(const QString& sql, const SqlBinds& binds = {});
  // Calls fn for each result row; a failing fn stops the walk with its error.
  Status forEachRow(const QString& sql, const SqlBinds& binds,
                    const std::function<Status(const SqlStatement&)>& fn);
  // The first column of the first row; NULL when there is no row.
  Result<SqlValue> selectValue(const QString& sql, const SqlBinds& binds = {});
  // Rows this connection has inserted, updated or deleted since it opened (SQLite's
  // total_changes()), asked of the library without a statement.
  Result<qint64> totalChanges();

  // Result rows read into row records by column name; with a prefix p, from the columns "p.c".
  template <class Row>
  Result<std::vector<Row>> selectRows(const QString& sql, const SqlBinds& binds = {},
                                      const QString& prefix = {});
  template <class Row>
  Result<std::optional<Row>> selectFirst(const QString& sql, const SqlBinds& binds = {},
                                         const QString& prefix = {});
  // Result rows holding only some of the table's columns: each field the result leaves out keeps
  // its default. For readers that show a few fields of many rows; never written back.
  template <class Row>
  Result<std::vector<Row>> selectNarrowRows(const QString& sql, const SqlBinds& binds = {});

  // --- Writes of partial rows, checked by the table's integrity check first ---

  template <class Companion>
  Status insert(const Companion& row) {
    return insertColumns(Companion::table(), row.toColumns(), [&] { return row.toString(); });
  }
  // Inserts; on a key conflict sets the present columns on the stored row instead.
  template <class Companion>
  Status upsert(const Companion& row) {
    return upsertColumns(Companion::table(), row.toColumns(), [&] { return row.toString(); });
  }
  // Sets the present columns on the rows matching `where` (with its own "?" binds); the number
  // of rows changed, 0 without running anything when no column is present.
  template <class Companion>
  Result<int> update(const Companion& row, const QString& where, const SqlBinds& whereBinds) {
    return updateColumns(
        Companion::table(), row.toColumns(), [&] { return row.toString(); }, where, whereBinds);
  }

  Status insertColumns(const TableSpec& table, const ColumnValues& values,
                       const std::function<QString()>& rowText);
  Status upsertColumns(const TableSpec& table, const ColumnValues& values,
                       const std::function<QString()>& rowText);
  Result<int> updateColumns(const TableSpec& table, const ColumnValues& values,
                            const std::function<QString()>& rowText, const QString& where,
                            const SqlBinds& whereBinds);

  // --- Transactions ---

  // Runs fn (returning Status or Result<T>) in a transaction: committed when it succeeds, rolled
  // back when it fails or throws. Nested calls become savepoints. Change notices wait for the
  // outermost commit.
  template <class Fn>
  auto transaction(Fn&& fn) -> std::invoke_result_t<Fn>;
  bool inTransaction() const { return depth_ > 0; }

  // --- A transaction held over several turns of the event loop ---
  //
  // One long write (an import of thousands of rows) is one transaction that stays open between
  // turns, so that the window goes on drawing while it is written piece by piece. Meanwhile
  // every other write on this connection is refused at once (busyMessage) instead of joining it,
  // so nothing else is rolled back or committed with it. Reads see its rows; its change notice
  // goes out when it commits, and when it is rolled back the tables it wrote are announced again
  // so that what was read meanwhile is read afresh.

  // Opens the held transaction; a failure when any transaction is open.
  Status holdTransaction();
  // Runs fn (returning Status or Result<T>) with the held transaction's writes let through; fn
  // opens its own transactions inside it (savepoints) as any writer does. The pages fn changed
  // are then written to the log (uncommitted), so that the commit has only the last ones left
  // to write instead of the whole import at once.
  template <class Fn>
  auto whileHolding(Fn&& fn) -> std::invoke_result_t<Fn>;
  // Commits the held transaction on a worker and then calls done on this object's thread: the
  // commit re-reads every page the transaction wrote to the log, far too long to hold the window
  // for. When it fails the transaction is rolled back whole first. Until done is called the
  // transaction stays held (other writes are refused as busy), and a statement asked for
  // meanwhile waits for the commit to end, as does closing. The log it leaves is copied into the
  // file on a worker, over a connection of its own, not at the commit.
  void commitHeldTransaction(std::function<void(Status)> done);
  // Rolls the held transaction back whole; nothing while it is being committed.
  void rollBackHeldTransaction();
  bool holdsTransaction() const { return held_; }
  // The held transaction is being committed on a worker.
  bool commitsHeldTransaction() const { return committingHeld_; }
  // The refusal of a write made while a held transaction is open.
  static QString busyMessage();
  // How many statements ran on this connection, transaction control included.
  quint64 statementsRun() const { return statements_.checkouts(); }

  // --- Watching ---

  // The transaction in progress is a background pass's: its change notice may wait up to
  // kWaitingNoticeMs, and goes out with any other commit's, which waits for nothing. Does
  // nothing outside a transaction.
  void letNoticeWait();
  // Sends a waiting change notice on the next turn of the event loop: the pass is over.
  void sendWaitingNotice();
  // The writes committed since the last change notice, which the next one will carry.
  const CommittedChanges& unsentChanges() const { return changes_.committed(); }

  // Runs query now and again after each change notice naming one of the tables (at most one per
  // turn of the event loop in which they were written and committed), handing each result to
  // onResult when it differs from the last one handed over (failures always), until the handle
  // is dropped. With `concerns`, a change notice re-runs the query only when concerns answers
  // true for it.
  template <class T>
  [[nodiscard]] DatabaseWatch watch(const QStringList& tables, std::function<Result<T>()> query,
                                    std::function<void(Result<T>)> onResult,
                                    DatabaseWatch::Concerns concerns = {});

 signals:
  // Once per event-loop turn after commits: the tables (and rows) written.
  void tablesChanged(const CommittedChanges& changes);

 private:
  enum class State { NotOpened, Opening, Open, Failed, Closed };

  Status openNow();
  Status openFile(const QString& path, bool readOnly);
  Status prepareSchema();
  Status usable() const;
  Status beginTransaction();
  Status commitTransaction();
  // The innermost level committed: its changes join the level around it, or wait for notice.
  void closeLevel();
  void rollbackTransaction();
  void noteWrite(const QSet<QString>& tables, int changedRows);
  // Sends the committed changes on the next turn, or within kWaitingNoticeMs when they may wait.
  void scheduleNotice(bool mayWait);
  static void noteRow(void* self, int operation, const char* database, const char* table,
                      qint64 rowid);
  void flushChanges();
  // Writes the held transaction's changed pages to the log, uncommitted.
  void writeOutHeldPages();
  // Waits for the held transaction's commit on a worker, if one runs: until it ends the
  // connection is the worker's.
  void awaitHeldCommit();
  // The held transaction's commit has ended on the worker with this error (empty when done).
  void endHeldCommit(const QString& error, const std::function<void(Status)>& done);
  QString savepointName() const;
  // The text of an insert (or upsert) of these present columns, built once per shape.
  const QString& writeSql(bool upsert, const TableSpec& table, const ColumnValues& values);

  std::shared_ptr<const AppFolders> folders_;
  std::shared_ptr<const Clock> clock_;
  State state_ = State::NotOpened;
  QString error_;
  QString path_;
  int openedVersion_ = 0;
  bool readOnly_ = false;
  // A connection made by openReadConnection: opens the file as it stands and only reads it.
  bool readsOnly_ = false;
  sqlite3* connection_ = nullptr;
  StatementCache statements_;
  TableChanges changes_;
  int depth_ = 0;
  bool flushScheduled_ = false;
  // The transaction in progress may have its notice wait.
  bool noticeMayWait_ = false;
  // A held transaction is open; its writes pass only while lifted_ is above 0.
  bool held_ = false;
  int lifted_ = 0;
  // The held transaction is being committed on a worker (heldCommit_: its error, empty when it
  // committed); until its end is handled here the transaction stays held.
  bool committingHeld_ = false;
  QFuture<QString> heldCommit_;
  // Fires when a waiting notice has waited long enough; made on first use.
  QTimer* waitingNotice_ = nullptr;
  std::map<std::tuple<bool, const TableSpec*, quint64>, QString> writeTexts_;
};

template <class Row>
Result<std::vector<Row>> AppDatabase::selectRows(const QString& sql, const SqlBinds& binds,
                                                 const QString& prefix) {
  using Outcome = Result<std::vector<Row>>;
  std::vector<Row> rows;
  std::optional<ColumnIndexes> indexes;
  const Status walked = forEachRow(sql, binds, [&](const SqlStatement& statement) {
    if (!indexes) {
      auto resolved = resolveColumns(Row::table(), statement, prefix);
      if (!resolved) return Status::failure(resolved.error());
      indexes = std::move(resolved).value();
    }
    return Row::readInto(statement, *indexes, rows.emplace_back());
  });
  if (!walked) return Outcome::failure(walked.error());
  return Outcome::success(std::move(rows));
}

template <class Row>
Result<std::vector<Row>> AppDatabase::selectNarrowRows(const QString& sql, const SqlBinds& binds) {
  using Outcome = Result<std::vector<Row>>;
  std::vector<Row> rows;
  std::optional<ColumnIndexes> indexes;
  const Status walked = forEachRow(sql, binds, [&](const SqlStatement& statement) {
    if (!indexes) indexes = resolvePresentColumns(Row::table(), statement);
    return Row::readInto(statement, *indexes, rows.emplace_back());
  });
  if (!walked) return Outcome::failure(walked.error());
  return Outcome::success(std::move(rows));
}

template <class Row>
Result<std::optional<Row>> AppDatabase::selectFirst(const QString& sql, const SqlBinds& binds,
                                                    const QString& prefix) {
  using Outcome = Result<std::optional<Row>>;
  auto rows = selectRows<Row>(sql, binds, prefix);
  if (!rows) return Outcome::failure(rows.error());
  if (rows->empty()) return Outcome::success(std::nullopt);
  return Outcome::success(std::move(std::move(rows).value().front()));
}

template <class Fn>
auto AppDatabase::transaction(Fn&& fn) -> std::invoke_result_t<Fn> {
  using Outcome = std::invoke_result_t<Fn>;
  if (Status begun = beginTransaction(); !begun) return Outcome::failure(begun.error());
  std::optional<Outcome> outcome;
  try {
    outcome.emplace(fn());
  } catch (const std::exception& error) {
    outcome.emplace(Outcome::failure(QString::fromUtf8(error.what())));
  }
  if (!outcome->ok()) {
    rollbackTransaction();
    return std::move(*outcome);
  }
  if (Status committed = commitTransaction(); !committed) {
    return Outcome::failure(committed.error());
  }
  return std::move(*outcome);
}

template <class Fn>
auto AppDatabase::whileHolding(Fn&& fn) -> std::invoke_result_t<Fn> {
  using Outcome = std::invoke_result_t<Fn>;
  if (!held_ || commitsHeldTransaction()) {
    return Outcome::failure(QStringLiteral("no held transaction is open"));
  }
  struct Lift {
    int& lifted;
    explicit Lift(int& count) : lifted(++count) {}
    ~Lift() { --lifted; }
  } lift(lifted_);
  auto outcome = fn();
  writeOutHeldPages();
  return outcome;
}

template <class T>
DatabaseWatch AppDatabase::watch(const QStringList& tables, std::function<Result<T>()> query,
                                 std::function<void(Result<T>)> onResult,
                                 DatabaseWatch::Concerns concerns) {
  // The last value handed over: an unchanged result is not handed over again.
  auto last = std::make_shared<std::optional<T>>();
  auto run = [query = std::move(query), onResult = std::move(onResult), last] {
    Result<T> result = query();
    if constexpr (std::equality_comparable<T>) {
      if (!result.ok()) {
        last->reset();
      } else if (*last && **last == result.value()) {
        return;
      } else {
        *last = result.value();
      }
    }
    onResult(std::move(result));
  };
  DatabaseWatch handle(
      this, QSet<QString>(tables.begin(), tables.end()), [run](const CommittedChanges&) { run(); },
      std::move(concerns));
  run();
  return handle;
}

}  // namespace nolvex
