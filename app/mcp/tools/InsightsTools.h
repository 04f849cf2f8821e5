#pragma once
// The insights tool family: the files kept with tasks, and the figures derived from the user's own
// tasks (focused time, consistency, load, pushed tasks, weekday rates, look-backs, activity).

#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class TaskRepository;

// The nine insights tools in their fixed order; only detach_file writes.
std::vector<McpTool> buildTarpinInsightsTools(const std::shared_ptr<TaskRepository>& repository);

namespace InsightsTools {

// The longest activity window: a year, so that an answer stays a readable number of lines.
constexpr qint64 kMaxActivityDays = 366;

}  // namespace InsightsTools
}  // namespace nolvex
