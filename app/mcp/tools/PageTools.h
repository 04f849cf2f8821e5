#pragma once
// The page tool family: a task's pages, the blocks on them and its attached files.

#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class AppFolders;
class TaskRepository;
struct TaskBlock;

// The nine page tools in their fixed order, writing through the repository; attached files are
// copied into the attachments folder of the given folders.
std::vector<McpTool> buildTarpinPageTools(const std::shared_ptr<TaskRepository>& repository,
                                          std::shared_ptr<const AppFolders> folders);

namespace PageTools {
// What page n holds: "notes", "<k> checklist item(s)", "<m> block(s)", or "empty".
QString _pageSummary(const TaskBlock& task, int page);
}  // namespace PageTools

}  // namespace nolvex
