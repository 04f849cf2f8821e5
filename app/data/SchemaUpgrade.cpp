#include "data/SchemaUpgrade.h"

#include <QSet>
#include <QString>

#include "data/AppDatabase.h"
#include "data/UpgradeEntries.h"
#include "data/records/SqlText.h"

namespace nolvex {

namespace {

Result<QSet<QString>> columnNames(AppDatabase& db, const TableSpec& table) {
  QSet<QString> names;
  const Status read = db.forEachRow(
      QStringLiteral("PRAGMA table_info(") + quoteIdentifier(table.name) + QLatin1Char(')'), {},
      [&](const SqlStatement& row) {
        names.insert(row.text(row.columnIndex("name")));
        return Status::success();
      });
  if (!read) return Result<QSet<QString>>::failure(read.error());
  return Result<QSet<QString>>::success(std::move(names));
}

// A table created earlier in the same run already has every current column, so a column the
// table already lists is skipped rather than added twice.
Status addColumns(AppDatabase& db, const TableSpec& table, const std::vector<const char*>& added) {
  const auto existing = columnNames(db, table);
  if (!existing) return Status::failure(existing.error());
  for (const char* name : added) {
    if (existing->contains(QString::fromUtf8(name))) continue;
    const int index = table.indexOf(name);
    if (index < 0) {
      return Status::failure(QStringLiteral("no column %1 in %2")
                                 .arg(QString::fromUtf8(name), QString::fromLatin1(table.name)));
    }
    if (auto done = db.execute(addColumnSql(table, table.columns[index])); !done) {
      return Status::failure(done.error());
    }
  }
  return Status::success();
}

Status runAction(AppDatabase& db, const UpgradeAction& action) {
  switch (action.kind) {
    case UpgradeAction::Kind::CreateTable:
      if (auto done = db.execute(createTableSql(*action.table)); !done) {
        return Status::failure(done.error());
      }
      return Status::success();
    case UpgradeAction::Kind::AddColumns:
      return addColumns(db, *action.table, action.columns);
    case UpgradeAction::Kind::RewriteRows:
      break;
  }
  return action.rewrite(db);
}

}  // namespace

Status upgradeSchema(AppDatabase& db, int fromVersion, int toVersion) {
  for (const UpgradeEntry& entry : upgradeEntries()) {
    if (fromVersion >= entry.version || entry.version > toVersion) continue;
    for (const UpgradeAction& action : entry.actions) {
      if (Status done = runAction(db, action); !done) {
        return Status::failure(QStringLiteral("cannot upgrade from schema version %1 (step %2): %3")
                                   .arg(fromVersion)
                                   .arg(entry.version)
                                   .arg(done.error()));
      }
    }
  }
  return Status::success();
}

}  // namespace nolvex
