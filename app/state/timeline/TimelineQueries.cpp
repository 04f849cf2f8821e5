/*
 * Reads tasks and markers whose times are stored in whole seconds, while callers give ranges in
 * milliseconds. The lower end is rounded up and the upper end down, so a second counts only if it
 * lies inside the range. Database errors travel back to the caller in the Result.
 */
#include "state/timeline/TimelineQueries.h"

#include "data/records/SqlText.h"

namespace nolvex {
namespace {

// Stored date-times are whole seconds: the range's ends as the seconds they include.
qint64 firstSecondFrom(qint64 ms) {
  // Rounds up: 1001 gives 2 and -1500 gives -1. Integer division drops the fraction towards zero,
  // so negative values need their own branch.
  return ms >= 0 ? (ms + 999) / 1000 : -((-ms) / 1000);
}
qint64 lastSecondTo(qint64 ms) {
  // Rounds down: 1999 gives 1 and -1 gives -1.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace

qint64 firstStoredSecondFrom(qint64 ms) {
  return firstSecondFrom(ms);
}

qint64 lastStoredSecondTo(qint64 ms) {
  return lastSecondTo(ms);
}

Result<std::vector<TaskBlock>> selectBlocksInRange(AppDatabase& db, qint64 fromMs, qint64 toMs) {
  return db.getBlocksMeeting(firstSecondFrom(fromMs), lastSecondTo(toMs));
}

Result<std::vector<Marker>> selectMarkersInRange(AppDatabase& db, qint64 fromMs, qint64 toMs) {
  return db.selectRows<Marker>(
      selectFromSql(Marker::table()) +
          QStringLiteral(R"( WHERE "time" >= ? AND "time" <= ? ORDER BY "time")"),
      {firstSecondFrom(fromMs), lastSecondTo(toMs)});
}

Result<std::vector<TaskBlock>> selectGroupedBlocks(AppDatabase& db) {
  return db.selectRows<TaskBlock>(
      selectFromSql(TaskBlock::table()) +
      QStringLiteral(R"( WHERE "deleted" = 0 AND "group_id" IS NOT NULL ORDER BY "start")"));
}

Result<std::optional<QDateTime>> selectEarliestBlockStart(AppDatabase& db) {
  auto found = db.selectValue(
      QStringLiteral(R"(SELECT MIN("start") FROM "task_blocks" WHERE "deleted" = 0)"));
  if (!found) return Result<std::optional<QDateTime>>::failure(found.error());
  // MIN over no rows yields a null value rather than an error, so null here means no live task.
  if (found->isNull()) return Result<std::optional<QDateTime>>::success(std::nullopt);
  return Result<std::optional<QDateTime>>::success(
      QDateTime::fromSecsSinceEpoch(found->toInteger()));
}

}  // namespace nolvex
