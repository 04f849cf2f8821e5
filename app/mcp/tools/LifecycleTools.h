#pragma once
// The lifecycle tool family: task states, the trash, changes to many tasks at once, groups, and
// single attributes, tags and free-form fields of a task.

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

class TaskRepository;
struct TaskBlock;

// The 28 lifecycle tools in their fixed order, writing through the repository.
std::vector<McpTool> buildTarpinLifecycleTools(const std::shared_ptr<TaskRepository>& repository);

namespace LifecycleTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool markMissed(Repository repository);
McpTool markPartial(Repository repository);
McpTool cancelTask(Repository repository);
McpTool listTrash(Repository repository);
McpTool restoreTask(Repository repository);
McpTool purgeTask(Repository repository);
McpTool emptyTrash(Repository repository);
McpTool bulkDelete(Repository repository);
McpTool bulkMove(Repository repository);
McpTool bulkSetColor(Repository repository);
McpTool bulkSetPriority(Repository repository);
McpTool groupTasks(Repository repository);
McpTool ungroupTasks(Repository repository);
McpTool setTaskColor(Repository repository);
McpTool setTaskFocus(Repository repository);
McpTool setTaskRating(Repository repository);
McpTool moveTask(Repository repository);
McpTool setTaskLandmark(Repository repository);
McpTool setTaskIcon(Repository repository);
McpTool setTaskDueDate(Repository repository);
McpTool setTaskTags(Repository repository);
McpTool addTaskTag(Repository repository);
McpTool removeTaskTag(Repository repository);
McpTool listTagsInUse(Repository repository);
McpTool listTasksTagged(Repository repository);
McpTool setTaskProperty(Repository repository);
McpTool removeTaskProperty(Repository repository);
McpTool listPropertiesInUse(Repository repository);

// "ids": a non-empty array of strings, in order, repeats kept.
QStringList _requiredIdList(const Json& args);
// "color": a JSON number, truncated toward zero, as the low 32 bits of that integer (ARGB).
// A string or a non-finite number is refused.
quint32 _requiredColor(const Json& args);
// "priority": a trimmed priority name, any of the five.
TaskPriority _requiredPriority(const Json& args);
// The strings of an array (other elements dropped), or nothing when the key is missing or null;
// anything but an array is refused.
std::optional<QStringList> _optionalStringList(const Json& args, std::string_view key);

// A shift by "minutes": whole seconds (minutes × 60, halves away from zero) and the minutes as a
// reply reports them ("by -2 minutes" for -1.5). A shift too large to count in microseconds is
// refused as no number.
struct MinuteShift {
  std::chrono::milliseconds shift;
  QString minutesText;
  bool onlyOneMinute = false;
};
MinuteShift _requiredShift(const Json& args);

// "<n> <noun>", with an "s" unless n is exactly 1.
QString countOf(qint64 count, const char* noun);
// "<trimmed title or (untitled)>  [<id>]", a task's line in a list.
QString listLine(const TaskBlock& task);

}  // namespace LifecycleTools
}  // namespace nolvex
