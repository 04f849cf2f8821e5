#include "data/MaintenanceQueries.h"

#include "data/QuerySupport.h"
#include "data/records/StoredValues.h"

namespace nolvex {

namespace {

// The live tasks meeting the condition, by start.
Result<TaskBlocks> liveTasksWhere(AppDatabase& db, const QString& condition,
                                  const SqlBinds& binds = {}) {
  return selectRowsWhere<TaskBlock>(
      db, QStringLiteral("WHERE \"deleted\" = 0 AND ") + condition +
              QStringLiteral(" ORDER BY \"start\""),
      binds);
}

}  // namespace

AppDatabase& MaintenanceQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<TaskBlocks> MaintenanceQueries::getTasksDueForStateChange(const QDateTime& at) {
  // The condition of the index of open tasks, word for word, so that only they are read.
  return liveTasksWhere(
      db(),
      QStringLiteral("\"unscheduled\" = 0 AND \"state\" NOT IN ('completed', 'missed', 'partial', "
                     "'cancelled') AND (\"start\" <= ? OR \"end\" < \"start\")"),
      {storedValue(at)});
}

Result<TaskBlocks> MaintenanceQueries::getCompletedTasksWithFiles() {
  return liveTasksWhere(db(), QStringLiteral("\"state\" = 'completed' AND (\"attachments_json\" "
                                             "!= '[]' OR \"voice_note_path\" IS NOT NULL)"));
}

Result<TaskBlocks> MaintenanceQueries::getTrimCandidates(const QDateTime& cutOff) {
  return liveTasksWhere(
      db(),
      QStringLiteral(
          "\"never_expires\" = 0 AND \"trimmed_at\" IS NULL AND \"state\" IN ('completed', "
          "'missed', 'cancelled') AND \"end\" <= ? AND (\"description\" != '' OR "
          "\"checklist_json\" != '[]' OR \"canvas_strokes_json\" IS NOT NULL OR "
          "\"additional_pages_json\" IS NOT NULL OR \"attachments_json\" != '[]' OR "
          "\"voice_note_path\" IS NOT NULL)"),
      {storedValue(cutOff)});
}

Result<TaskBlocks> MaintenanceQueries::getScheduledStartingWithin(const QDateTime& from,
                                                                  const QDateTime& to) {
  return liveTasksWhere(
      db(), QStringLiteral("\"unscheduled\" = 0 AND \"start\" >= ? AND \"start\" <= ?"),
      {storedValue(from), storedValue(to)});
}

Result<OpenTaskTally> MaintenanceQueries::tallyOpenTasks(const QDateTime& dayStart,
                                                         const QDateTime& dayEnd) {
  using Outcome = Result<OpenTaskTally>;
  OpenTaskTally tally;
  const Status read = db().forEachRow(
      QStringLiteral(
          "SELECT total(\"unscheduled\" = 0 AND \"state\" NOT IN ('completed', 'cancelled')), "
          "ifnull(max(\"unscheduled\" = 0 AND \"state\" NOT IN ('completed', 'cancelled') AND "
          "\"start\" >= ? AND \"start\" < ?), 0), ifnull(max(\"state\" = 'active'), 0) "
          "FROM \"task_blocks\" WHERE \"deleted\" = 0"),
      {storedValue(dayStart), storedValue(dayEnd)}, [&](const SqlStatement& row) {
        tally.open = static_cast<int>(row.value(0).toInteger());
        tally.openInDay = row.integer(1) != 0;
        tally.anyActive = row.integer(2) != 0;
        return Status::success();
      });
  if (!read) return Outcome::failure(read.error());
  return Outcome::success(tally);
}

}  // namespace nolvex
