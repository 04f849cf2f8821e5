#pragma once
// Prepared statements of one connection kept by their SQL text, with the tables each one writes.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Result.h"
#include "data/SqlStatement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nolvex {

struct CachedStatement {
  sqlite3_stmt* statement = nullptr;
  // Tables the statement inserts into, updates or deletes from, found while preparing it.
  QSet<QString> writes;
  std::vector<std::string> columnNames;
  // UTF-8 of the bound texts, alive until the statement is handed back.
  std::vector<QByteArray> boundTexts;
  bool busy = false;
  bool cached = true;
  quint64 lastUse = 0;
};

class StatementCache {
 public:
  static constexpr size_t kCapacity = 256;

  // Reports the tables of every write statement that ran to its end, with the rows it changed.
  explicit StatementCache(std::function<void(const QSet<QString>&, int)> onWrite);
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // Starts serving statements of this connection (and watching what they write).
  void attach(sqlite3* connection);
  // Finalizes every statement; one still checked out is finalized when handed back.
  void detach();

  // The cached statement for this SQL text, or a fresh one while the cached one is in use.
  Result<SqlStatement> checkout(const QString& sql);
  size_t size() const { return entries_.size(); }
  // How many statements were handed out since the connection opened.
  quint64 checkouts() const { return clock_; }

 private:
  friend class SqlStatement;
  void release(CachedStatement* entry);
  void noteWrite(const CachedStatement& entry, int changes) const {
    onWrite_(entry.writes, changes);
  }
  Result<std::unique_ptr<CachedStatement>> prepare(const QByteArray& sql);
  void evictIdle();
  static int authorize(void* self, int action, const char* first, const char* second,
                       const char* database, const char* trigger);

  std::function<void(const QSet<QString>&, int)> onWrite_;
  sqlite3* connection_ = nullptr;
  // Keyed by the text as given: a hit costs one hash of it, no conversion to UTF-8.
  std::unordered_map<QString, std::unique_ptr<CachedStatement>> entries_;
  QSet<QString>* collecting_ = nullptr;
  quint64 clock_ = 0;
};

}  // namespace nolvex
