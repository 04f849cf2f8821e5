#pragma once
// The registry of the tool server: every tool "tools/list" shows, in its fixed order.

#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class AppFolders;
class TaskRepository;

// A fresh list on every call, each tool writing through the given repository and keeping attached
// files in the given folders; the controller builds one each time it starts the server.
std::vector<McpTool> buildTarpinTools(const std::shared_ptr<TaskRepository>& repository,
                                      const std::shared_ptr<const AppFolders>& folders);

}  // namespace nolvex
