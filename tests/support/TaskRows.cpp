#include "support/TaskRows.h"

namespace nolvex::testing {

TaskBlocksCompanion plannedTaskRow(const QString& id, const QString& lane, const QDateTime& start,
                                   const QDateTime& end) {
  TaskBlocksCompanion row;
  row.id = id;
  row.title = id;
  row.trackId = lane;
  row.colorValue = qint64{0xFF4C8BF5};
  row.start = start;
  row.end = end;
  row.originalPlannedSeconds = start.secsTo(end);
  row.rootTaskId = id;
  row.createdAt = start;
  row.updatedAt = start;
  row.state = QStringLiteral("upcoming");
  return row;
}

}  // namespace nolvex::testing
