#include "mcp/TarpinTools.h"

#include "mcp/tools/BoardTools.h"
#include "mcp/tools/CanvasTools.h"
#include "mcp/tools/ContentTools.h"
#include "mcp/tools/CoreTaskTools.h"
#include "mcp/tools/ExperimentalTools.h"
#include "mcp/tools/InsightsTools.h"
#include "mcp/tools/PageTools.h"
#include "mcp/tools/SettingsTools.h"

namespace nolvex {

std::vector<McpTool> buildTarpinTools(const std::shared_ptr<TaskRepository>& repository,
                                      const std::shared_ptr<const AppFolders>& folders) {
  using namespace CoreTaskTools;
  // The 18 core tools, then each family in its fixed place.
  std::vector<McpTool> tools = {listTasks(repository),
                                searchTasks(repository),
                                getTask(repository),
                                createTask(repository),
                                updateTask(repository),
                                completeTask(repository),
                                deleteTask(repository),
                                setChecklist(repository),
                                dailyNote(repository),
                                setDailyNote(repository),
                                summary(repository),
                                CanvasTools::getCanvas(repository),
                                CanvasTools::addCanvasNote(repository),
                                CanvasTools::addCanvasShape(repository),
                                CanvasTools::addCanvasImage(repository),
                                BoardTools::getBoard(repository),
                                BoardTools::addBoardItem(repository),
                                BoardTools::removeBoardItem(repository)};
  for (McpTool& tool : buildTarpinPageTools(repository, folders)) tools.push_back(std::move(tool));
  // The lifecycle, recurrence, board and focus families come between these two once they exist.
  for (McpTool& tool : buildTarpinContentTools(repository, folders))
    tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinExperimentalTools(repository)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinInsightsTools(repository)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinSettingsTools(repository)) tools.push_back(std::move(tool));
  return tools;
}

}  // namespace nolvex
