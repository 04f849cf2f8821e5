/*
 * Asks the page store for the newest link candidates, up to the picker's limit, and filters the
 * edited task out of a list.
 */
#include "state/palette/LinkCandidates.h"

#include "state/repository/PageStore.h"

namespace nolvex {

Result<TaskBlocks> latestLinkCandidates(PageStore& pages, const QDateTime& now,
                                        const QSet<QString>& unsealedIds) {
  return pages.latestLinkCandidates(now, unsealedIds, kLinkPickerLatest);
}

TaskBlocks withoutTask(TaskBlocks tasks, const QString& editedId) {
  std::erase_if(tasks, [&](const TaskBlock& task) { return task.id == editedId; });
  return tasks;
}

}  // namespace nolvex
