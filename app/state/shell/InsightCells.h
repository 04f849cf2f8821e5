#pragma once
// The figures of the insight tiles, each asked of the repository again after every task change.

#include <optional>
#include <vector>

#include "core/cells/Cells.h"
#include "data/TaskQueries.h"
#include "models/stats/TaskInsights.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

struct TodayLoad {
  // More scheduled than this in a day is over-committed; exactly this much is not.
  static constexpr std::chrono::seconds kMost{36000};

  InsightDuration load{0};
  bool over = false;
  bool operator==(const TodayLoad&) const = default;
};

extern const StreamCell<std::optional<TaskBlock>> lastCompletedProvider;
extern const StreamCell<std::vector<LaneBreakdown>> trackBreakdownProvider;
extern const StreamCell<std::vector<DayActivity>> dailyActivityProvider;
extern const StreamCell<std::vector<DayActivity>> heatmapActivityProvider;
extern const StreamCell<std::optional<BestDay>> personalBestProvider;
extern const StreamCell<TaskBlocks> chronicallyPushedProvider;
extern const StreamCell<TaskBlocks> onThisDayProvider;
extern const StreamCell<TodayLoad> todayLoadProvider;
// Read once per build; it follows no task change.
extern const StreamCell<VoiceStorage> voiceStorageProvider;
// Also read every 20 seconds, so that a session beginning or a round ending shows without a write.
extern const StreamCell<std::optional<TaskFocusStore::LiveFocusSession>> liveSessionProvider;

}  // namespace nolvex
