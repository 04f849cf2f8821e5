#include "state/settings/StoredThemeChoice.h"

#include "core/Diagnostics.h"
#include "data/records/SqlText.h"
#include "data/tables/AppStats.h"

namespace nolvex {

namespace {

Result<std::optional<QString>> readChoice(AppDatabase& database) {
  auto row = database.selectFirst<AppStat>(
      selectFromSql(AppStat::table()) + QStringLiteral(" WHERE \"id\" = ?"),
      {SqlValue(QStringLiteral("singleton"))});
  if (!row.ok()) return Result<std::optional<QString>>::failure(row.error());
  if (!row.value()) return Result<std::optional<QString>>::success(std::nullopt);
  return Result<std::optional<QString>>::success(row.value()->themePackId);
}

}  // namespace

StoredThemeChoice::StoredThemeChoice(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)),
      watch_(database_->watch<std::optional<QString>>(
          {QStringLiteral("app_stats")}, [db = database_.get()] { return readChoice(*db); },
          [this](Result<std::optional<QString>> choice) {
            if (choice.ok()) adopt(std::move(choice).value());
          })) {}

void StoredThemeChoice::setThemePackId(std::optional<QString> id) {
  if (id == id_) return;
  AppStatsCompanion change;
  change.themePackId = id;
  const Status written =
      database_->upsert(AppStatsCompanion::insert(QStringLiteral("singleton"), change));
  if (!written.ok()) {
    printDiagnostic(QStringLiteral("could not store the theme choice"), written.error());
    return;
  }
  adopt(std::move(id));
}

void StoredThemeChoice::adopt(std::optional<QString> id) {
  if (id == id_) return;
  id_ = std::move(id);
  emit changed();
}

}  // namespace nolvex
