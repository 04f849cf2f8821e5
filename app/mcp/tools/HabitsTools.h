#pragma once
// The habits tool family: sub-tasks under a parent, habit stacks, the rewards shop and its point
// balance, and starting the home dashboard's arrangement over.

#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class TaskRepository;

// The fourteen habits tools in their fixed order, writing through the repository.
std::vector<McpTool> buildTarpinHabitsTools(const std::shared_ptr<TaskRepository>& repository);

}  // namespace nolvex
