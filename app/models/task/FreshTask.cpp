/*
 * Builds task rows in two layers: a blank row from a place and, for a copy, the content of a
 * source laid over such a blank row. Whatever the copy does not take over, such as state,
 * progress, worked segments and history, therefore keeps its fresh value.
 */
#include "models/task/FreshTask.h"

#include "models/task/HistoryEvent.h"

namespace nolvex {

TaskBlock freshTask(const FreshTaskPlace& place) {
  TaskBlock row;
  row.id = place.id;
  // isSplitSegment in TaskBlockX takes a root other than the row's own id as the mark of a split
  // part.
  row.rootTaskId = place.id;
  row.start = place.start;
  row.end = place.end;
  row.trackId = place.trackId;
  // The plan that progress is later measured against: 09:00 to 10:30 gives 5400.
  row.originalPlannedSeconds = place.start.secsTo(place.end);
  row.state = BlockStateX::name(BlockState::upcoming);
  row.completionRatio = 0;
  row.streakCount = 0;
  row.priority = TaskPriorityX::name(TaskPriority::none);
  for (QString* list : {&row.checklistJson, &row.completedSegmentsJson, &row.attachmentsJson,
                        &row.tagsJson, &row.propertiesJson, &row.commentsJson}) {
    *list = QStringLiteral("[]");
  }
  row.historyJson = encodeHistory({HistoryEvent{place.at, place.event, place.detail}});
  row.createdAt = place.at;
  row.updatedAt = place.at;
  row.deleted = false;
  row.unscheduled = false;
  row.neverExpires = false;
  return row;
}

TaskBlock freshTaskFrom(const TaskBlock& source, const FreshTaskPlace& place,
                        const FreshTaskCarry& carry) {
  TaskBlock row = freshTask(place);
  row.title = source.title;
  row.description = source.description;
  row.checklistJson = source.checklistJson;
  row.colorValue = source.colorValue;
  row.highFocus = source.highFocus;
  row.priority = source.priority;
  row.icon = source.icon;
  row.tagsJson = source.tagsJson;
  row.propertiesJson = source.propertiesJson;
  row.commentsJson = source.commentsJson;
  row.excludeFromLearning = source.excludeFromLearning;
  // When files are not carried, the "[]" from freshTask stays.
  if (carry.files) row.attachmentsJson = source.attachmentsJson;
  if (carry.pages) {
    row.canvasStrokesJson = source.canvasStrokesJson;
    row.pageBlocksJson = source.pageBlocksJson;
    row.additionalPagesJson = source.additionalPagesJson;
  }
  return row;
}

}  // namespace nolvex
