#include "data/TaskListQueries.h"

#include <algorithm>

#include "data/AppDatabase.h"
#include "data/KeptCount.h"
#include "data/TaskQueries.h"
#include "data/records/StoredValues.h"

namespace nolvex {

namespace {

// Stored instants are whole seconds: the first stored second at or after the instant, and the
// last one at or before it.
qint64 firstSecondFrom(const QDateTime& instant) {
  const qint64 ms = instant.toMSecsSinceEpoch();
  return ms / 1000 + (ms % 1000 > 0 ? 1 : 0);
}
qint64 lastSecondUntil(const QDateTime& instant) {
  const qint64 ms = instant.toMSecsSinceEpoch();
  return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}

// The WHERE clause of a task list, with its binds appended.
QString listConditionOf(const TaskListFilter& filter, SqlBinds& binds) {
  // Written out rather than bound, so that the index of timeline tasks can serve the list, and
  // the index of rows off the timeline (whose condition the first term repeats) the tray's.
  QString where = filter.unscheduled
                      ? QStringLiteral(
                            "WHERE (\"deleted\" = 0 AND \"unscheduled\" = 0) IS NOT 1 AND "
                            "\"deleted\" = 0 AND \"unscheduled\" = 1")
                      : QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 0");
  if (filter.endingFrom) {
    const qint64 from = firstSecondFrom(*filter.endingFrom);
    // A timeline task ending at or after the instant starts no earlier than the longest task's
    // length before it, which bounds the index range from below.
    if (!filter.unscheduled) {
      where += QStringLiteral(" AND ") + TaskQueries::startReachesSql();
      binds.emplace_back(from);
    }
    where += QStringLiteral(" AND \"end\" >= ?");
    binds.emplace_back(from);
  }
  if (filter.startingUntil) {
    where += QStringLiteral(" AND \"start\" <= ?");
    binds.emplace_back(lastSecondUntil(*filter.startingUntil));
  }
  if (filter.stateName) {
    binds.emplace_back(*filter.stateName);
    if (filter.orNoneOf.isEmpty()) {
      where += QStringLiteral(" AND \"state\" = ?");
    } else {
      QStringList marks;
      for (const QString& name : filter.orNoneOf) {
        marks << QStringLiteral("?");
        binds.emplace_back(name);
      }
      where += QStringLiteral(" AND (\"state\" = ? OR \"state\" NOT IN (") +
               marks.join(QLatin1Char(',')) + QStringLiteral("))");
    }
  }
  return where;
}

// Every row less those off the timeline: the whole table is counted from its b-tree pages and
// the tray and trash from their own small index, instead of stepping through every timeline row.
// The condition is the index's word for word.
const QString kTimelineCountSql = QStringLiteral(
    "SELECT (SELECT count(*) FROM \"task_blocks\") - (SELECT count(*) FROM \"task_blocks\" "
    "WHERE (\"deleted\" = 0 AND \"unscheduled\" = 0) IS NOT 1)");

}  // namespace

TaskListQueries::TaskListQueries() = default;
TaskListQueries::~TaskListQueries() = default;

AppDatabase& TaskListQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<TaskLines> TaskListQueries::listTaskLines(const TaskListFilter& filter, qint64 limit) {
  SqlBinds binds;
  const QString where = listConditionOf(filter, binds);
  TaskLines lines;
  if (limit > 0) {
    // Sized once for the usual page instead of moved on each growth.
    constexpr qint64 kUsualPage = 64;
    lines.shown.reserve(size_t(std::min(limit, kUsualPage)));
    SqlBinds pageBinds = binds;
    pageBinds.emplace_back(limit);
    const Status walked =
        db().forEachRow(QStringLiteral("SELECT \"id\", \"title\", \"start\", \"end\", \"state\", "
                                       "\"priority\", \"unscheduled\" FROM \"task_blocks\" ") +
                            where + QStringLiteral(" ORDER BY \"start\", rowid LIMIT ?"),
                        pageBinds, [&](const SqlStatement& row) {
                          TaskLine& task = lines.shown.emplace_back();
                          task.id = row.text(0);
                          task.title = row.text(1);
                          task.start = fromStoredSeconds(row.integer(2));
                          task.end = fromStoredSeconds(row.integer(3));
                          task.state = row.text(4);
                          task.priority = row.text(5);
                          task.unscheduled = row.integer(6) != 0;
                          return Status::success();
                        });
    if (!walked) return Result<TaskLines>::failure(walked.error());
    // A page with room left holds every match.
    if (static_cast<qint64>(lines.shown.size()) < limit) {
      lines.total = static_cast<qint64>(lines.shown.size());
      return Result<TaskLines>::success(std::move(lines));
    }
  }
  const bool wholeTimeline =
      !filter.unscheduled && !filter.endingFrom && !filter.startingUntil && !filter.stateName;
  // Counting walks an index of the whole history: the count stands until a task is written.
  if (!keptTotal_) keptTotal_ = std::make_unique<KeptCount>(db(), QStringLiteral("task_blocks"));
  const auto total =
      wholeTimeline
          ? keptTotal_->count(kTimelineCountSql, {})
          : keptTotal_->count(QStringLiteral("SELECT count(*) FROM \"task_blocks\" ") + where,
                              binds);
  if (!total) return Result<TaskLines>::failure(total.error());
  lines.total = *total;
  return Result<TaskLines>::success(std::move(lines));
}

Result<DayMeetingCounts> TaskListQueries::countTasksMeetingDay(const QDateTime& dayStart,
                                                             const QDateTime& dayEnd) {
  DayMeetingCounts counts;
  // A scheduled task overlaps the day when it starts before its end and ends after its start;
  // the timeline's index finds them from the day's start less the longest task on.
  const Status walked = db().forEachRow(
      QStringLiteral("SELECT total(\"end\" >= ?2), total(\"end\" >= ?2 AND \"state\" = 'completed') "
                     "FROM \"task_blocks\" WHERE \"deleted\" = 0 AND \"unscheduled\" = 0 AND ") +
          TaskQueries::startReachesSql().replace(QLatin1Char('?'), QStringLiteral("?2")) +
          QStringLiteral(" AND \"start\" <= ?1"),
      {lastSecondUntil(dayEnd.addMSecs(-1)), firstSecondFrom(dayStart.addMSecs(1))},
      [&](const SqlStatement& row) {
        counts.meeting = static_cast<int>(row.integer(0));
        counts.completed = static_cast<int>(row.integer(1));
        return Status::success();
      });
  if (!walked) return Result<DayMeetingCounts>::failure(walked.error());
  return Result<DayMeetingCounts>::success(counts);
}

}  // namespace nolvex
