#pragma once
// The focus tool family: worked time on a task, the focus rhythms, and focus sessions laid onto
// the timeline as groups of sprint and break tasks.

#include <memory>
#include <vector>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "models/palette/FocusTemplate.h"

namespace nolvex {

class TaskRepository;

// The eight focus tools in their fixed order, writing through the repository.
std::vector<McpTool> buildTarpinFocusTools(const std::shared_ptr<TaskRepository>& repository);

namespace FocusTools {

// The longest custom rhythm a session may have, in minutes: a whole day.
constexpr qint64 kLongestCustomRhythmMinutes = 24 * 60;

// "templateId" as one of the built-in rhythms (exact id), or a custom rhythm from
// "sprintMinutes", "rounds" and "restMinutes"; a custom rhythm longer than a day is refused
// before any of its numbers is narrowed.
FocusTemplate _resolveTemplate(const Json& args);

}  // namespace FocusTools
}  // namespace nolvex
