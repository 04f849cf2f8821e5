#pragma once
// Test support: database files as older schema versions left them, written and inspected with
// SQLite directly rather than through the application's database.

#include <QString>
#include <QStringList>
#include <map>
#include <set>

struct sqlite3;

namespace nolvex::testing {

// A connection of its own to a database file, for setting up and checking from the outside.
class RawFile {
 public:
  explicit RawFile(const QString& path);
  ~RawFile();
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // Runs statements that must succeed.
  void run(const QString& sql);
  qint64 integer(const QString& sql);
  QString text(const QString& sql);
  // Every table's column definitions and key clause as stored in its CREATE text, as a set:
  // columns added later follow the key clause there, so order is no guide.
  std::map<QString, std::set<QString>> tableDefinitions();

 private:
  sqlite3* db_ = nullptr;
};

// Writes, at path, the tables of the given schema version with the columns they had then, and
// stores the version. A version above the current one gets the current tables.
void writeOldSchemaFile(const QString& path, int version);

// The tables and definitions every file has once opened: what a new file is created with.
std::map<QString, std::set<QString>> currentTableDefinitions();

}  // namespace nolvex::testing
