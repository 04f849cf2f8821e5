#pragma once
// The read, live query and write of the one app-wide row of app_stats, as members of AppDatabase.

#include <optional>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/AppStats.h"

namespace nolvex {

class AppDatabase;

// The id of the app-wide row.
inline constexpr const char* kAppStatsId = "singleton";

class AppStatsQueries {
 public:
  // The app-wide row, or none before it is first written.
  Result<std::optional<AppStat>> getAppStats();
  [[nodiscard]] DatabaseWatch watchAppStats(WatchReceiver<std::optional<AppStat>> receiver);
  Status upsertAppStats(const AppStatsCompanion& row);

 protected:
  AppStatsQueries() = default;
  ~AppStatsQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
