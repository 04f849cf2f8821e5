#include "data/tables/AppStats.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_APP_STATS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr const char* kSecret[] = {"mcp_token", "account_json"};
constexpr TableSpec kTable{"app_stats", "AppStat", "AppStatsCompanion", kColumns, kKey, kSecret};

}  // namespace

NOLVEX_DEFINE_ROW(AppStat, kTable)
NOLVEX_DEFINE_COMPANION(AppStatsCompanion, kTable)

AppStatsCompanion AppStatsCompanion::insert(QString id, AppStatsCompanion others) {
  others.id = std::move(id);
  others.rowid = {};
  return others;
}

}  // namespace nolvex
