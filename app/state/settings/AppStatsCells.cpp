#include "state/settings/AppStatsCells.h"

#include "data/DatabaseProvider.h"
#include "data/WatchCell.h"
#include "data/records/SqlText.h"

namespace nolvex {

const StreamCell<std::optional<AppStat>> appStatsProvider{
    "appStatsProvider", [](Ref& ref, Emitter<std::optional<AppStat>> out) {
      auto db = ref.watch(databaseProvider);
      watchIntoCell<std::optional<AppStat>>(
          ref, *db, {QStringLiteral("app_stats")},
          [db] {
            return db->selectFirst<AppStat>(selectFromSql(AppStat::table()) +
                                                QStringLiteral(" WHERE \"id\" = ?"),
                                            {SqlValue(QStringLiteral("singleton"))});
          },
          out);
    }};

}  // namespace nolvex
