#include "state/palette/LinkCandidates.h"

#include <algorithm>

#include "models/task/TaskBlockX.h"

namespace nolvex {

TaskBlocks latestLinkCandidates(const TaskBlocks& byStart, const QDateTime& now,
                                const QSet<QString>& unsealedIds) {
  TaskBlocks latest;
  for (auto it = byStart.rbegin(); it != byStart.rend(); ++it) {
    if (static_cast<int>(latest.size()) == kLinkPickerLatest) break;
    if (TaskBlockX::isSealedAt(*it, now) && !unsealedIds.contains(it->id)) continue;
    latest.push_back(*it);
  }
  return latest;
}

TaskBlocks withoutTask(TaskBlocks tasks, const QString& editedId) {
  std::erase_if(tasks, [&](const TaskBlock& task) { return task.id == editedId; });
  return tasks;
}

}  // namespace nolvex
