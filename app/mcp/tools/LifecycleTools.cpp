/*
 * Gathers the lifecycle tools into the one list that callers receive. Every factory is handed the
 * same shared repository, and no tool's handler runs while the list is built.
 */
#include "mcp/tools/LifecycleTools.h"

namespace nolvex {

std::vector<McpTool> buildTarpinLifecycleTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace LifecycleTools;
  // The order written here is the order of the result. A braced list is copied into the vector, so
  // McpTool has to stay copyable.
  return {
      markMissed(repository),         markPartial(repository),     cancelTask(repository),
      listTrash(repository),          restoreTask(repository),     purgeTask(repository),
      emptyTrash(repository),         bulkDelete(repository),      bulkMove(repository),
      bulkSetColor(repository),       bulkSetPriority(repository), groupTasks(repository),
      ungroupTasks(repository),       setTaskColor(repository),    setTaskFocus(repository),
      setTaskRating(repository),      moveTask(repository),        setTaskLandmark(repository),
      setTaskIcon(repository),        setTaskDueDate(repository),  setTaskTags(repository),
      addTaskTag(repository),         removeTaskTag(repository),   listTagsInUse(repository),
      listTasksTagged(repository),    setTaskProperty(repository), removeTaskProperty(repository),
      listPropertiesInUse(repository)};
}

}  // namespace nolvex
