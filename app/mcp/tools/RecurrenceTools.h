#pragma once
// The recurrence tool family: copies, splits, cuts and groups of tasks, repeat patterns, streaks,
// weekly targets and spaced review.

#include <QString>
#include <memory>
#include <vector>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "utils/dates/AdaptiveReview.h"

namespace nolvex {

class TaskRepository;

// The twenty recurrence tools in their fixed order, working through the repository.
std::vector<McpTool> buildTarpinRecurrenceTools(const std::shared_ptr<TaskRepository>& repository);

namespace RecurrenceTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool duplicateTask(Repository repository);
McpTool splitTask(Repository repository);
McpTool cutTask(Repository repository);
McpTool moveRestToTomorrow(Repository repository);
McpTool joinTaskGroup(Repository repository);
McpTool getTaskSegments(Repository repository);
McpTool setTaskRepeat(Repository repository);
McpTool setTaskRepeatMonthly(Repository repository);
McpTool setTaskRepeatWeekdays(Repository repository);
McpTool stopTaskRepeat(Repository repository);
McpTool getTaskRepeatFamily(Repository repository);
McpTool getTaskStreak(Repository repository);
McpTool setTaskWeeklyTarget(Repository repository);
McpTool getTaskWeeklyProgress(Repository repository);
McpTool getTaskWeeklyStreak(Repository repository);
McpTool getBestStreak(Repository repository);
McpTool getCombinedStreak(Repository repository);
McpTool enableAdaptiveReview(Repository repository);
McpTool disableAdaptiveReview(Repository repository);
McpTool reviewTask(Repository repository);

// The weekday number (1 Monday to 7 Sunday) of a day name in any case, untrimmed; another text
// is refused: "\"<text>\" is not a day of the week — use one of: monday, …, sunday".
int _requiredWeekday(const QString& text);
// "grade" exactly as again, hard, good or easy.
AdaptiveGrade _requiredGrade(const Json& args);

}  // namespace RecurrenceTools
}  // namespace nolvex
