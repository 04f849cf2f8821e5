/*
 * Feeds a day's plan from two queries joined into one list: the scheduled tasks within the day's
 * reach, then the tray. The family builds one such stream per date and runs the read through
 * watchIntoCell, which is told to watch the task_blocks table.
 */
#include "state/repository/DayPlanTaskCells.h"

#include <iterator>
#include <memory>

#include "data/DatabaseProvider.h"
#include "data/TaskSubsetQueries.h"
#include "data/WatchCell.h"
#include "models/palette/DayPlan.h"

namespace nolvex {

namespace {

Result<TaskBlocks> readDayPlanRows(AppDatabase& db, const std::pair<QDateTime, QDateTime>& reach) {
  auto scheduled = TaskSubsetQueries::scheduledStartingWithin(
      db, {reach.first.toSecsSinceEpoch(), reach.second.toSecsSinceEpoch()});
  if (!scheduled) return scheduled;
  auto tray = TaskSubsetQueries::trayInStoredOrder(db);
  if (!tray) return tray;
  TaskBlocks rows = std::move(scheduled).value();
  TaskBlocks trayRows = std::move(tray).value();
  std::move(trayRows.begin(), trayRows.end(), std::back_inserter(rows));
  return Result<TaskBlocks>::success(std::move(rows));
}

}  // namespace

const Family<StreamCell<TaskBlocks>, QDate> dayPlanBlocksProvider{
    "dayPlanBlocksProvider",
    [](Ref& ref, Emitter<TaskBlocks> out, const QDate& day) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      // The lambda holds its own pointer to the database and a reach worked out once, so every
      // later read covers the same span.
      watchIntoCell<TaskBlocks>(
          ref, *db, {QStringLiteral("task_blocks")},
          [db, reach = dayPlanReach(day)] { return readDayPlanRows(*db, reach); }, std::move(out));
    },
    kDropUnwatched};

}  // namespace nolvex
