/*
 * Gathers the tools of the server into one list, whose order is the order of the calls here. The
 * core tools are written out one by one, and the families are then appended by their own builders.
 * The repository goes to every builder, the folders just to the page and content families.
 */
#include "mcp/TarpinTools.h"

#include "mcp/tools/BoardFamilyTools.h"
#include "mcp/tools/BoardTools.h"
#include "mcp/tools/CanvasTools.h"
#include "mcp/tools/ContentTools.h"
#include "mcp/tools/CoreTaskTools.h"
#include "mcp/tools/FocusTools.h"
#include "mcp/tools/HabitsTools.h"
#include "mcp/tools/LifecycleTools.h"
#include "mcp/tools/PageTools.h"
#include "mcp/tools/RecurrenceTools.h"
#include "mcp/tools/ScheduleTools.h"
#include "mcp/tools/WorkspaceTools.h"

namespace nolvex {

// The eleven unqualified calls at the head of the list come from CoreTaskTools; the canvas and
// board ones name their namespace. A tool added inside this list shifts all the families after it,
// while one added within a family shifts just what follows there.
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
  // The tools are moved, not copied, out of the family's list, which is not used again after its
  // loop.
  for (McpTool& tool : buildTarpinPageTools(repository, folders)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinLifecycleTools(repository)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinRecurrenceTools(repository)) tools.push_back(std::move(tool));
  // These board tools come after the recurrence family, apart from the three board tools already
  // placed in the core list.
  for (McpTool& tool : buildTarpinBoardTools(repository)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinFocusTools(repository)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinContentTools(repository, folders))
    tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinWorkspaceTools(repository)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinScheduleTools(repository)) tools.push_back(std::move(tool));
  for (McpTool& tool : buildTarpinHabitsTools(repository)) tools.push_back(std::move(tool));
  // The habits family closes the list, so a new family appended after it leaves the existing
  // places unchanged.
  return tools;
}

}  // namespace nolvex
