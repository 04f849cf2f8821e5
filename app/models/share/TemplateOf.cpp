/*
 * Copies a task's content into a TemplateSource and has Templates::from build the template. Files
 * are not copied; only their number goes along.
 */
#include "models/share/TemplateOf.h"

#include "models/task/TaskBlockX.h"
#include "models/template/Templates.h"

namespace nolvex {

// Two attachments, a voice note and canvas strokes give 4; a path or strokes text that is present
// but empty adds nothing.
int filesLeftBehindOf(const TaskBlock& task) {
  int files = static_cast<int>(TaskBlockX::attachments(task).size());
  if (task.voiceNotePath && !task.voiceNotePath->isEmpty()) ++files;
  if (task.canvasStrokesJson && !task.canvasStrokesJson->isEmpty()) ++files;
  return files;
}

TaskTemplate templateOf(const TaskBlock& task, const std::optional<QString>& by,
                        const QDateTime& at) {
  TemplateSource source;
  source.by = by;
  source.checklistJson = task.checklistJson;
  // The conversion to an unsigned type keeps the low 32 bits.
  source.color = static_cast<quint32>(task.colorValue);
  source.description = task.description;
  source.at = at;
  source.filesLeftBehind = filesLeftBehindOf(task);
  source.pageBlocksJson = task.pageBlocksJson;
  source.pagesJson = task.additionalPagesJson;
  source.seconds = task.originalPlannedSeconds;
  source.tags = TaskBlockX::tags(task);
  source.name = task.title;
  return Templates::from(source);
}

}  // namespace nolvex
