/*
 * Gathers the app_stats columns, key and secret columns into one table spec that the row and
 * partial-row definitions share.
 */
#include "data/tables/AppStats.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kAppStatColumns[] = {NOLVEX_APP_STATS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kAppStatKey[] = {"id"};
constexpr const char* kSecret[] = {"mcp_token", "account_json"};
constexpr TableSpec kAppStatTable{"app_stats",     "AppStat",   "AppStatsCompanion",
                                  kAppStatColumns, kAppStatKey, kSecret};

}  // namespace

NOLVEX_DEFINE_ROW(AppStat, kAppStatTable)
NOLVEX_DEFINE_COMPANION(AppStatsCompanion, kAppStatTable)

AppStatsCompanion AppStatsCompanion::insert(QString id, AppStatsCompanion others) {
  // Replaces any id already set in others.
  others.id = std::move(id);
  // A rowid carried in by others is dropped here.
  others.rowid = {};
  return others;
}

}  // namespace nolvex
