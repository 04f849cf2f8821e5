/*
 * Compiles SQL through SQLite and keeps the statements by their text, so that a repeated text can
 * use an idle one again. A checkout marks its entry busy; the hand-back makes it idle, or frees it
 * when the map does not own it. While SQLite compiles, the authorizer callback fills the write set
 * of the entry being prepared. attach() has to come before the first checkout.
 */
#include "data/StatementCache.h"

#include <sqlite3.h>

#include <algorithm>

namespace nolvex {

StatementCache::StatementCache(std::function<void(const QSet<QString>&, int)> onWrite)
    : onWrite_(std::move(onWrite)) {}

StatementCache::~StatementCache() {
  detach();
}

void StatementCache::attach(sqlite3* connection) {
  connection_ = connection;
  sqlite3_set_authorizer(connection_, &StatementCache::authorize, this);
}

void StatementCache::detach() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second->busy) {
      // The unique_ptr lets go of the entry before the erase below, which would otherwise delete
      // it under the SqlStatement still pointing at it.
      it->second.release()->cached = false;  // finalized and freed when handed back
    } else {
      sqlite3_finalize(it->second->statement);
    }
    it = entries_.erase(it);
  }
  if (connection_) sqlite3_set_authorizer(connection_, nullptr, nullptr);
  connection_ = nullptr;
}

Result<SqlStatement> StatementCache::checkout(const QString& sql) {
  auto found = entries_.find(sql);
  CachedStatement* entry = nullptr;
  if (found != entries_.end() && !found->second->busy) {
    entry = found->second.get();
  } else {
    auto prepared = prepare(sql.toUtf8());
    if (!prepared) return Result<SqlStatement>::failure(prepared.error());
    auto owned = std::move(prepared).value();
    if (found == entries_.end()) {
      entry = owned.get();
      entries_.emplace(sql, std::move(owned));
    } else {
      // The map holds one entry per text and that one is in use, so this copy stays outside and
      // lives until release() deletes it.
      owned->cached = false;
      entry = owned.release();
    }
  }
  // Set before evictIdle() runs, so the entry being handed out cannot be the one evicted, even
  // when the others are all busy.
  entry->busy = true;
  entry->lastUse = ++clock_;
  evictIdle();
  return Result<SqlStatement>::success(SqlStatement(this, entry));
}

void StatementCache::release(CachedStatement* entry) {
  if (!entry->cached) {
    sqlite3_finalize(entry->statement);
    delete entry;
    return;
  }
  sqlite3_reset(entry->statement);
  // A reset keeps the bindings, so they are cleared separately, before the texts they may point
  // into are dropped.
  sqlite3_clear_bindings(entry->statement);
  entry->boundTexts.clear();
  entry->busy = false;
}

Result<std::unique_ptr<CachedStatement>> StatementCache::prepare(const QByteArray& sql) {
  using Outcome = Result<std::unique_ptr<CachedStatement>>;
  auto entry = std::make_unique<CachedStatement>();
  const char* tail = nullptr;
  // authorize() runs inside the prepare call and inserts into this set; while the pointer is null
  // it collects nothing.
  collecting_ = &entry->writes;
  const int rc = sqlite3_prepare_v3(connection_, sql.constData(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &entry->statement, &tail);
  collecting_ = nullptr;
  if (rc != SQLITE_OK) {
    sqlite3_finalize(entry->statement);
    return Outcome::failure(QString::fromUtf8(sqlite3_errmsg(connection_)));
  }
  // SQLite reports success with a null statement for empty text or a lone comment.
  if (!entry->statement) return Outcome::failure(QStringLiteral("the SQL text holds no statement"));
  // The tail starts after the first statement: "SELECT 1; " leaves a blank and passes, "SELECT 1;
  // SELECT 2" is refused.
  const bool onlyOne = std::all_of(tail, sql.constData() + sql.size(), [](char c) {
    return c == ';' || c == ' ' || c == '\n' || c == '\t' || c == '\r';
  });
  if (!onlyOne) {
    sqlite3_finalize(entry->statement);
    return Outcome::failure(QStringLiteral("the SQL text holds more than one statement"));
  }
  const int columns = sqlite3_column_count(entry->statement);
  for (int i = 0; i < columns; ++i) {
    entry->columnNames.emplace_back(sqlite3_column_name(entry->statement, i));
  }
  return Outcome::success(std::move(entry));
}

void StatementCache::evictIdle() {
  while (entries_.size() > kCapacity) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (!it->second->busy &&
          (oldest == entries_.end() || it->second->lastUse < oldest->second->lastUse)) {
        oldest = it;
      }
    }
    // With every entry busy the cache stays over kCapacity until a later checkout finds idle ones.
    if (oldest == entries_.end()) return;
    sqlite3_finalize(oldest->second->statement);
    entries_.erase(oldest);
  }
}

int StatementCache::authorize(void* self, int action, const char* first, const char*, const char*,
                              const char*) {
  auto* cache = static_cast<StatementCache*>(self);
  const bool write = action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
  // SQLite also asks about writes to its own tables, such as sqlite_master for a CREATE TABLE;
  // these are left out.
  if (cache->collecting_ && write && first && std::string_view(first).rfind("sqlite_", 0) != 0) {
    cache->collecting_->insert(QString::fromUtf8(first));
  }
  return SQLITE_OK;
}

}  // namespace nolvex
