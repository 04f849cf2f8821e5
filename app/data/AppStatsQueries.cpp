/*
 * Reads, watches and writes the one row whose id is kAppStatsId, with getAppStats also serving as
 * the watch's read.
 */
#include "data/AppStatsQueries.h"

#include "data/QuerySupport.h"

namespace nolvex {

// The cast holds only while this object is the base part of an AppDatabase; the protected
// constructor rules out a standalone one.
AppDatabase& AppStatsQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<std::optional<AppStat>> AppStatsQueries::getAppStats() {
  return selectRowById<AppStat>(db(), QString::fromLatin1(kAppStatsId));
}

DatabaseWatch AppStatsQueries::watchAppStats(WatchReceiver<std::optional<AppStat>> receiver) {
  return watchTable<std::optional<AppStat>>(
      db(), AppStat::table(), [this] { return getAppStats(); }, std::move(receiver));
}

Status AppStatsQueries::upsertAppStats(const AppStatsCompanion& row) {
  return db().upsert(row);
}

}  // namespace nolvex
