#pragma once
// The schedule tool family: timeline markers and occasions, saved selections and filters, and
// putting tasks into (and out of) time slots.

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "models/schedule/MarkerRecurrence.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

class TaskRepository;

// The nineteen schedule tools in their fixed order, working through the repository.
std::vector<McpTool> buildTarpinScheduleTools(const std::shared_ptr<TaskRepository>& repository);

namespace ScheduleTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool listMarkers(Repository repository);
McpTool addMarker(Repository repository);
McpTool moveMarker(Repository repository);
McpTool renameMarker(Repository repository);
McpTool setMarkerNotify(Repository repository);
McpTool deleteMarker(Repository repository);
McpTool listOccasions(Repository repository);
McpTool addOccasion(Repository repository);
McpTool updateOccasion(Repository repository);
McpTool getOccasionsDue(Repository repository);
McpTool listSavedSelections(Repository repository);
McpTool saveSelection(Repository repository);
McpTool saveFilter(Repository repository);
McpTool resolveSavedSelection(Repository repository);
McpTool deleteSavedSelection(Repository repository);
McpTool scheduleTask(Repository repository);
McpTool unscheduleTask(Repository repository);
McpTool rippleMoveTask(Repository repository);
McpTool relocateTask(Repository repository);

// "recurrence" as exactly one of none, yearly, monthly; nothing when missing.
std::optional<MarkerRecurrence> _optionalRecurrence(const Json& args);
// "states" as exact state names, repeats collapsed; anything but an array reads as no states.
QList<BlockState> _optionalStateSet(const Json& args);
// "priorities" as exact priority names ("anyhow" included), likewise.
QList<TaskPriority> _optionalPrioritySet(const Json& args);
// "tags": each item's text (a non-text item written as JSON), unchanged, repeats collapsed;
// anything but an array reads as no tags.
QStringList _optionalStringSet(const Json& args);

}  // namespace ScheduleTools
}  // namespace nolvex
