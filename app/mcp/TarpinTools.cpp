#include "mcp/TarpinTools.h"

#include "mcp/tools/CoreTaskTools.h"

namespace nolvex {

std::vector<McpTool> buildTarpinTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace CoreTaskTools;
  return {listTasks(repository),    searchTasks(repository),  getTask(repository),
          createTask(repository),   updateTask(repository),   completeTask(repository),
          deleteTask(repository),   setChecklist(repository), dailyNote(repository),
          setDailyNote(repository), summary(repository)};
}

}  // namespace nolvex
