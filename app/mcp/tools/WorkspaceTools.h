#pragma once
// The workspace tool family: pins, the search over everything written down, and the timeline's
// lanes.

#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class TaskRepository;

// The eleven workspace tools in their fixed order, writing through the repository.
std::vector<McpTool> buildTarpinWorkspaceTools(const std::shared_ptr<TaskRepository>& repository);

}  // namespace nolvex
