/*
 * Turns the live query for the settings row into a cell and derives the show-up ladder from it, so
 * a newly delivered row recomputes the ladder and a failed read goes out as the cell's error.
 */
#include "state/settings/AppStatsCells.h"

#include "core/Clock.h"
#include "models/schedule/ShowUpDays.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// Watched through the repository, so that its first delivery also fills the repository's
// companion-settings cache.
const StreamCell<std::optional<AppStat>> appStatsProvider{
    "appStatsProvider", [](Ref& ref, Emitter<std::optional<AppStat>> out) {
      auto repository = ref.watch(taskRepositoryProvider);
      auto handle = std::make_shared<DatabaseWatch>(
          repository->settings().watchAppStats([out](Result<std::optional<AppStat>> row) {
            if (row.ok()) {
              out.value(std::move(row).value());
            } else {
              out.error(row.error());
            }
          }));
      // The dispose callback shares ownership of the watch, which keeps it alive after this
      // factory returns and ends it with the cell.
      ref.onDispose([handle] { handle->cancel(); });
    }};

const Cell<ShowUpProgress> showUpProgressProvider{
    "showUpProgressProvider", [](Ref& ref) {
      const auto& row = ref.watch(appStatsProvider);
      // A row not yet delivered and a delivered but absent row both give zero progress.
      if (!row.hasValue() || !row.value()) return ShowUpProgress{};
      return computeShowUp(ShowUpDays::decode(row.value()->showUpDaysJson),
                           ref.read(clockProvider)->now().date());
    }};

}  // namespace nolvex
