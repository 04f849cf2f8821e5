#pragma once
// The board tool family: moving, resizing, re-texting, raising and tinting the cards of a board,
// and making, labelling, tinting and removing the connections between them.

#include <memory>
#include <optional>
#include <vector>

#include "core/Json.h"
#include "data/tables/BoardItems.h"
#include "mcp/McpTool.h"

namespace nolvex {

class TaskRepository;

// The nine board tools in their fixed order, writing through the repository.
std::vector<McpTool> buildTarpinBoardTools(const std::shared_ptr<TaskRepository>& repository);

namespace BoardFamilyTools {

// The card named by "itemId" on any board; refuses a missing, blank or unknown id.
BoardItem _requireItem(TaskRepository& repository, const Json& args);
// "color" as 32-bit ARGB (low bits of its integer part), nothing when absent or null; anything
// but a JSON number that fits 64 bits is refused with "\"color\" must be an ARGB integer".
std::optional<quint32> _optionalColorValue(const Json& args);

}  // namespace BoardFamilyTools
}  // namespace nolvex
