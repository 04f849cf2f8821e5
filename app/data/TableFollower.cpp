#include "data/TableFollower.h"

#include <QObject>

#include "data/AppDatabase.h"
#include "data/TableChanges.h"

namespace nolvex {

TableFollower::TableFollower(AppDatabase& db, QString table)
    : db_(db), table_(std::move(table)), listener_(std::make_unique<QObject>()) {
  QObject::connect(&db_, &AppDatabase::tablesChanged, listener_.get(),
                   [this](const CommittedChanges& changes) { takeNotice(changes); });
}

TableFollower::~TableFollower() = default;

Result<TableFollower::Stamp> TableFollower::stamp() {
  const Result<qint64> changes = db_.totalChanges();
  if (!changes) return Result<Stamp>::failure(changes.error());
  auto others = db_.selectValue(QStringLiteral("PRAGMA data_version"));
  if (!others) return Result<Stamp>::failure(others.error());
  return Result<Stamp>::success(Stamp{*changes, others->toInteger()});
}

namespace {

// Adds the rows the changes name in the table to `rows`; false when they name none though they
// touch it, or name too many to be worth it.
bool addNamed(const CommittedChanges& changes, const QString& table, QSet<qint64>& rows) {
  if (!changes.touches(table)) return true;
  const std::optional<CommittedChanges::Rows> named = changes.rowChangesOf(table);
  if (!named || rows.size() + named->written.size() + named->removed.size() >
                    CommittedChanges::kMaxListedRows) {
    return false;
  }
  rows.unite(named->written);
  rows.unite(named->removed);
  return true;
}

}  // namespace

void TableFollower::takeNotice(const CommittedChanges& changes) {
  // Nothing read yet, or a reading of everything due anyway: there is nothing to name.
  if (!readAt_ || unnamed_) return;
  if (!addNamed(changes, table_, named_)) {
    unnamed_ = true;
    named_.clear();
  }
}

Result<TableFollower::Catchup> TableFollower::catchup() {
  const Result<Stamp> now = stamp();
  if (!now) return Result<Catchup>::failure(now.error());
  seen_ = *now;
  if (readAt_ && *readAt_ == *now) return Result<Catchup>::success(Catchup{.current = true});
  // Every write of this connection since the reading is named by a notice that came or by the
  // one still to come, unless a transaction holds writes not yet committed; a write through
  // another connection names nothing, and only a whole reading is sure then.
  Catchup catchup;
  if (!readAt_ || unnamed_ || readAt_->others != now->others ||
      (db_.inTransaction() && !db_.isReadOnly())) {
    return Result<Catchup>::success(std::move(catchup));
  }
  QSet<qint64> rows = named_;
  if (addNamed(db_.unsentChanges(), table_, rows)) catchup.rows = std::move(rows);
  return Result<Catchup>::success(std::move(catchup));
}

void TableFollower::caughtUp() {
  named_.clear();
  unnamed_ = false;
  // Rows read inside a transaction of this connection may still be rolled back, which leaves
  // the stamp as it is; a connection that only reads has nothing to roll back.
  readAt_ = db_.inTransaction() && !db_.isReadOnly() ? std::nullopt : seen_;
}

}  // namespace nolvex
