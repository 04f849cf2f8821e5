#pragma once
// The settings tool family: one read of every content-affecting setting and a setter for each.

#include <memory>
#include <optional>
#include <vector>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "models/shell/ShellEnums.h"
#include "theme/AmbientSound.h"

namespace nolvex {

class TaskRepository;

// The nine settings tools in their fixed order, writing through the repository's settings row.
std::vector<McpTool> buildTarpinSettingsTools(const std::shared_ptr<TaskRepository>& repository);

namespace SettingsTools {

// The longest retention: beyond a century the maintenance pass's days-to-seconds sum overflows.
constexpr qint64 kMaxRetentionDays = 36500;
// The longest work or break length: a day, well inside the focus timer's millisecond interval.
constexpr qint64 kMaxPomodoroMinutes = 1440;
// The widest second-clock offset from local time: 26 hours, the widest gap between two zones.
constexpr qint64 kMaxClockOffsetMinutes = 1560;

// "sound": absent or null for none, else exactly one sound's name (untrimmed, case counts);
// another text is refused with all 28 names in order.
std::optional<AmbientSound> _optionalSound(const Json& args);
// "policy", trimmed, exactly one policy's name; another text is refused with the three names.
ClearAttachmentsPolicy _requiredPolicy(const Json& args);

}  // namespace SettingsTools
}  // namespace nolvex
