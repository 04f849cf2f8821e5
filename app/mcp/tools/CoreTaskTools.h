#pragma once
// The core task tools of the tool server: finding, reading, creating, changing, completing and
// deleting tasks, their checklists, the daily note and the summary of the day.

#include <memory>

#include "mcp/McpTool.h"

namespace nolvex {

class TaskRepository;

namespace CoreTaskTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool listTasks(Repository repository);
McpTool searchTasks(Repository repository);
McpTool getTask(Repository repository);
McpTool createTask(Repository repository);
McpTool updateTask(Repository repository);
McpTool completeTask(Repository repository);
McpTool deleteTask(Repository repository);
McpTool setChecklist(Repository repository);
McpTool dailyNote(Repository repository);
McpTool setDailyNote(Repository repository);
McpTool summary(Repository repository);

}  // namespace CoreTaskTools
}  // namespace nolvex
