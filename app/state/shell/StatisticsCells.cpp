/*
 * Feeds the statistics tiles, mostly by handing askPerTaskChange a question for the habit or lane
 * store. Figures built from two answers fail with the first error, which ends the stream until the
 * cell is built again. The level also depends on the stats row, and the group lookup takes its ids
 * from a joined text key.
 */
#include "state/shell/StatisticsCells.h"

#include "state/repository/HabitStore.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskLaneStore.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex {

double experiencePoints(InsightDuration focused, int openDays, int repeatCompletions) {
  // The cast drops a started minute: 119 seconds count as 1 minute.
  const double minutes =
      static_cast<double>(std::chrono::duration_cast<std::chrono::minutes>(focused).count());
  // Dividing as floating point keeps parts of a day: 720 minutes, 3 open days and 5 completions
  // give 0.5 + 3 + 2.5 = 6 points.
  return minutes / 60.0 / 24.0 + openDays + 0.5 * repeatCompletions;
}

QString groupSelectionKey(QStringList ids) {
  // Sorting makes the key independent of the order of selection, so b, a and a, b both give "a,b"
  // and share one cell of the family. The list is a by-value parameter, so the caller's order
  // stays as it was.
  ids.sort();
  return ids.join(QLatin1Char(','));
}

const StreamCell<std::optional<HabitStore::BestStreak>> bestStreakProvider{
    "bestStreakProvider",
    [](Ref& ref, Emitter<std::optional<HabitStore::BestStreak>> out) {
      askPerTaskChange<std::optional<HabitStore::BestStreak>>(
          ref, out, [](TaskRepository& repo) { return repo.habits().bestStreak(); });
    },
    kDropUnwatched};

const StreamCell<int> combinedTaskStreakProvider{
    "combinedTaskStreakProvider",
    [](Ref& ref, Emitter<int> out) {
      askPerTaskChange<int>(
          ref, out, [](TaskRepository& repo) { return repo.habits().combinedTaskStreak(); });
    },
    kDropUnwatched};

const StreamCell<std::optional<double>> consistencyProvider{
    "consistencyProvider",
    [](Ref& ref, Emitter<std::optional<double>> out) {
      askPerTaskChange<std::optional<double>>(
          ref, out, [](TaskRepository& repo) { return repo.habits().consistencyRatio(); });
    },
    kDropUnwatched};

const StreamCell<FocusStats> focusStatsProvider{
    "focusStatsProvider",
    [](Ref& ref, Emitter<FocusStats> out) {
      askPerTaskChange<FocusStats>(ref, out, [](TaskRepository& repo) -> Result<FocusStats> {
        // The two durations are published together, so a failure of either one leaves no
        // half-filled result.
        auto total = repo.habits().totalFocusedDuration();
        if (!total) return Result<FocusStats>::failure(total.error());
        auto today = repo.habits().focusedTodayDuration();
        if (!today) return Result<FocusStats>::failure(today.error());
        return Result<FocusStats>::success(FocusStats{total.value(), today.value()});
      });
    },
    kDropUnwatched};

const StreamCell<LevelProgress> levelProgressProvider{
    "levelProgressProvider",
    [](Ref& ref, Emitter<LevelProgress> out) {
      // Watched here because the task watch alone would not notice a change of the stats row; a
      // new row builds the cell again with the new day count.
      const auto& row = ref.watch(appStatsProvider);
      // Counts as 0 while the row is unavailable or absent, so the level can be shown before the
      // open days are known.
      const int openDays = row.hasValue() && row.value() ? row.value()->totalOpenDays : 0;
      askPerTaskChange<LevelProgress>(
          ref, out, [openDays](TaskRepository& repo) -> Result<LevelProgress> {
            auto focused = repo.habits().totalFocusedDuration();
            if (!focused) return Result<LevelProgress>::failure(focused.error());
            auto repeats = repo.habits().repeatCompletionCount();
            if (!repeats) return Result<LevelProgress>::failure(repeats.error());
            return Result<LevelProgress>::success(LevelProgress::fromXp(
                experiencePoints(focused.value(), openDays, repeats.value())));
          });
    },
    kDropUnwatched};

const Cell<bool> ambientGlowEnabledProvider{"ambientGlowEnabledProvider", [](Ref& ref) {
                                              const auto& row = ref.watch(appStatsProvider);
                                              // The order matters: the inner value is looked at
                                              // only once the row has one, and dereferenced only
                                              // when it is present.
                                              return !row.hasValue() || !row.value() ||
                                                     row.value()->ambientGlowEnabled;
                                            }};

const Family<StreamCell<std::optional<QString>>, QString> sharedGroupIdProvider{
    "sharedGroupIdProvider",
    [](Ref& ref, Emitter<std::optional<QString>> out, const QString& key) {
      // Undoes groupSelectionKey, which requires ids without commas. Skipping empty parts makes an
      // empty key an empty list; a plain split would give one empty id.
      const QStringList ids = key.split(QLatin1Char(','), Qt::SkipEmptyParts);
      if (ids.isEmpty()) {
        // Without ids no task change can alter the answer, so it is given once and no watch is set
        // up.
        out.value(std::nullopt);
        return;
      }
      askPerTaskChange<std::optional<QString>>(
          ref, out, [ids](TaskRepository& repo) { return repo.lanes().sharedGroupId(ids); });
    },
    kDropUnwatched};

}  // namespace nolvex
