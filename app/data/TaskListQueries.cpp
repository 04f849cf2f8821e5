#include "data/TaskListQueries.h"

#include "data/AppDatabase.h"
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
  // Written out rather than bound, so that the index of timeline tasks can serve the list.
  QString where = filter.unscheduled
                      ? QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 1")
                      : QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 0");
  if (filter.endingFrom) {
    where += QStringLiteral(" AND \"end\" >= ?");
    binds.emplace_back(firstSecondFrom(*filter.endingFrom));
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

}  // namespace

AppDatabase& TaskListQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<TaskLines> TaskListQueries::listTaskLines(const TaskListFilter& filter, qint64 limit) {
  SqlBinds binds;
  const QString where = listConditionOf(filter, binds);
  TaskLines lines;
  const auto total =
      db().selectValue(QStringLiteral("SELECT count(*) FROM \"task_blocks\" ") + where, binds);
  if (!total) return Result<TaskLines>::failure(total.error());
  lines.total = total->toInteger();
  if (lines.total == 0 || limit < 1) return Result<TaskLines>::success(std::move(lines));
  binds.emplace_back(limit);
  const Status walked = db().forEachRow(
      QStringLiteral("SELECT \"id\", \"title\", \"start\", \"end\", \"state\", \"priority\", "
                     "\"unscheduled\" FROM \"task_blocks\" ") +
          where + QStringLiteral(" ORDER BY \"start\", rowid LIMIT ?"),
      binds, [&](const SqlStatement& row) {
        TaskBlock task;
        task.id = row.text(0);
        task.title = row.text(1);
        task.start = fromStoredSeconds(row.integer(2));
        task.end = fromStoredSeconds(row.integer(3));
        task.state = row.text(4);
        task.priority = row.text(5);
        task.unscheduled = row.integer(6) != 0;
        lines.shown.push_back(std::move(task));
        return Status::success();
      });
  if (!walked) return Result<TaskLines>::failure(walked.error());
  return Result<TaskLines>::success(std::move(lines));
}

Result<TaskDayCounts> TaskListQueries::countTasksForDay(const QDateTime& dayStart,
                                                        const QDateTime& dayEnd) {
  TaskDayCounts counts;
  // A scheduled task overlaps the day when it starts before its end and ends after its start.
  const Status walked = db().forEachRow(
      QStringLiteral(
          "SELECT total(\"unscheduled\" = 0 AND \"start\" <= ? AND \"end\" >= ?), "
          "total(\"unscheduled\" = 0 AND \"start\" <= ? AND \"end\" >= ? AND \"state\" = "
          "'completed'), total(\"unscheduled\" = 0 AND \"state\" = 'missed'), "
          "total(\"unscheduled\" <> 0) FROM \"task_blocks\" WHERE \"deleted\" = 0"),
      {lastSecondUntil(dayEnd.addMSecs(-1)), firstSecondFrom(dayStart.addMSecs(1)),
       lastSecondUntil(dayEnd.addMSecs(-1)), firstSecondFrom(dayStart.addMSecs(1))},
      [&](const SqlStatement& row) {
        counts.today = static_cast<int>(row.integer(0));
        counts.finished = static_cast<int>(row.integer(1));
        counts.missed = static_cast<int>(row.integer(2));
        counts.waiting = static_cast<int>(row.integer(3));
        return Status::success();
      });
  if (!walked) return Result<TaskDayCounts>::failure(walked.error());
  return Result<TaskDayCounts>::success(counts);
}

}  // namespace nolvex
