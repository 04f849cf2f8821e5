// The recurrence tools for streaks, weekly targets and spaced review.
#include <array>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/PlanningToolSupport.h"
#include "mcp/tools/RecurrenceTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace RecurrenceTools {

namespace {

// Builds the tools that read and change habit state: day streaks, weekly targets and spaced
// review. Each factory returns a McpTool holding a name, a description, an argument schema and a
// handler lambda with its own copy of the repository handle. The handlers that take a task id
// first resolve it to a TaskBlock, then call the habit store and put the result into one line of
// text; the best and combined streak tools need no task. Store failures leave through valueOrThrow
// or okOrThrow, so no success text follows a failed call. Spaced review is meant to be enabled on
// a task before that task is reviewed.
constexpr std::array<AdaptiveGrade, 4> kReviewGrades = {AdaptiveGrade::again, AdaptiveGrade::hard,
                                                        AdaptiveGrade::good, AdaptiveGrade::easy};

// Used in both directions: _requiredGrade matches the caller's text against these names, and
// reviewTask prints the name back. A new grade needs an entry in kReviewGrades, a case here and
// its word in the review_task schema, or the three drift apart.
QString reviewGradeName(AdaptiveGrade grade) {
  switch (grade) {
    case AdaptiveGrade::again:
      return QStringLiteral("again");
    case AdaptiveGrade::hard:
      return QStringLiteral("hard");
    case AdaptiveGrade::good:
      return QStringLiteral("good");
    case AdaptiveGrade::easy:
      return QStringLiteral("easy");
  }
  // Reached only by a value outside the four cases, and gives a null string. Having no default
  // case lets a compiler warn when an enumerator is left out of the switch.
  return {};
}

// Shared by the tools here that take a task, so their schemas describe "id" in the same words.
Json streakTaskIdProperty() {
  return property("string", "The task id.");
}

}  // namespace

// The text is read first, so a missing grade fails in requiredString before any matching. The text
// "good", for instance, is then looked up among the names of the four grades and comes back as
// AdaptiveGrade::good.
AdaptiveGrade _requiredGrade(const Json& args) {
  return TaskTools::oneOf(kReviewGrades, reviewGradeName, requiredString(args, "grade"), "grade");
}

// Chooses which chain to count from the ids on the task itself and leaves the counting to the
// habit store.
McpTool getTaskStreak(Repository repository) {
  return McpTool{
      QStringLiteral("get_task_streak"),
      QStringLiteral("Current streak for a repeating or repeatedly-duplicated task — consecutive "
                     "completions counting back from today, today's own instance not held "
                     "against it early."),
      ToolSchema::object({{"id", streakTaskIdProperty()}}, {"id"}), [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        int streak = 0;
        // The recurrence wins when a task carries both ids, so one chain is counted and the two
        // are never added up.
        if (task.recurrenceId) {
          streak = valueOrThrow(repository->habits().computeStreak(*task.recurrenceId));
        } else if (task.streakGroupId) {
          streak = valueOrThrow(repository->habits().computeStreakForGroup(*task.streakGroupId));
        } else {
          // Belonging to no chain is answered as ordinary text, not thrown as an error. Returning
          // here also keeps the initial 0 from being reported as a streak.
          return QStringLiteral("\"%1\" is not part of a repeating or duplicated chain.")
              .arg(task.title);
        }
        // Both values go into one arg call because it fills the places in a single pass. With
        // chained calls, a title that itself contains "%2" would have the count put inside it.
        return QStringLiteral("\"%1\": %2 streak.")
            .arg(task.title, TaskTools::withCount(streak, "day"));
      }};
}

// Zero doubles as the clear command, so "target" is a required argument: leaving it out is an
// error and not a silent clear.
McpTool setTaskWeeklyTarget(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_weekly_target"),
      QStringLiteral("Set (or clear, with 0) how many times a repeating task should happen per "
                     "week — the goal belongs to the whole pattern, not one instance."),
      ToolSchema::object({{"id", streakTaskIdProperty()},
                          {"target", property("integer", "Times per week. 0 clears the target.")}},
                         {"id", "target"}),
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // The store keeps an int.
        const qint64 target = requiredInt(args, "target", IntRange::of<int>());
        // The cast loses nothing, because requiredInt was given the range of int and a larger
        // number does not get this far.
        okOrThrow(repository->habits().setWeeklyTarget(task.id, static_cast<int>(target)));
        // Decides the wording only; the value has already gone to the store by now. A target of 1
        // is the smallest that is reported as set.
        if (target < 1)
          return QStringLiteral("Cleared the weekly target on \"%1\".").arg(task.title);
        return QStringLiteral("Weekly target for \"%1\" set to %2.")
            .arg(task.title, QString::number(target));
      }};
}

McpTool getTaskWeeklyProgress(Repository repository) {
  return McpTool{
      QStringLiteral("get_task_weekly_progress"),
      QStringLiteral("How many times a task's weekly target has been met this week (or another "
                     "week). Nothing to report if it has no weekly target — see "
                     "set_task_weekly_target."),
      ToolSchema::object({{"id", streakTaskIdProperty()},
                          {"weekOf", property("string",
                                              "ISO 8601 date inside the week to check. Defaults to "
                                              "the current week.")}},
                         {"id"}),
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Stays empty when the caller names no week, and the store receives that emptiness instead
        // of a date worked out here.
        std::optional<QDateTime> weekOf;
        // The first call only tests for presence and the second parses. A date that is given but
        // unreadable is therefore an error, not a fall back to the default week.
        if (optionalString(args, "weekOf")) weekOf = requiredDate(args, "weekOf");
        // The result has two layers: a failed query throws, while a successful one may still hold
        // nothing, which means the task has no target. Testing for that must come before done and
        // target are read.
        const auto progress = valueOrThrow(repository->habits().weeklyProgress(task.id, weekOf));
        if (!progress) return QStringLiteral("\"%1\" has no weekly target set.").arg(task.title);
        return QStringLiteral("\"%1\": %2 of %3 this week.")
            .arg(task.title, QString::number(progress->done), QString::number(progress->target));
      }};
}

McpTool getTaskWeeklyStreak(Repository repository) {
  return McpTool{
      QStringLiteral("get_task_weekly_streak"),
      QStringLiteral("Consecutive weeks a task's weekly target was met, counting back from the "
                     "current week (which is never held against the streak before it's over)."),
      ToolSchema::object({{"id", streakTaskIdProperty()}}, {"id"}), [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // The store is asked by task id alone, so no chain is chosen here as it is in
        // getTaskStreak.
        const int weeks = valueOrThrow(repository->habits().weeklyStreak(task.id));
        return QStringLiteral("\"%1\": %2 streak.")
            .arg(task.title, TaskTools::withCount(weeks, "week"));
      }};
}

McpTool getBestStreak(Repository repository) {
  return McpTool{
      QStringLiteral("get_best_streak"),
      QStringLiteral("The repeating or duplicated task with the longest current streak."),
      ToolSchema::object({}), [repository](const Json&) {
        // An empty answer is a normal outcome and gets its own sentence. The title comes from the
        // store's answer, since this handler has no task of its own to name.
        const auto best = valueOrThrow(repository->habits().bestStreak());
        if (!best) return QStringLiteral("No task has an active streak.");
        return QStringLiteral("\"%1\": %2.")
            .arg(best->title, TaskTools::withCount(best->streak, "day"));
      }};
}

McpTool getCombinedStreak(Repository repository) {
  return McpTool{QStringLiteral("get_combined_streak"),
                 QStringLiteral("Every current task streak added together — one overall number."),
                 ToolSchema::object({}), [repository](const Json&) {
                   // A plain number with no empty case: a sum of 0 is reported in the same
                   // sentence as any other, unlike in getBestStreak.
                   const int combined = valueOrThrow(repository->habits().combinedTaskStreak());
                   return QStringLiteral("Combined streak: %1 across every repeating task.")
                       .arg(TaskTools::withCount(combined, "day"));
                 }};
}

McpTool enableAdaptiveReview(Repository repository) {
  return McpTool{
      QStringLiteral("enable_adaptive_review"),
      QStringLiteral("Turn on spaced review for a task — completing it with review_task spawns "
                     "the next occurrence, timed further out each time it's graded easy, sooner "
                     "if graded hard."),
      ToolSchema::object({{"id", streakTaskIdProperty()}}, {"id"}), [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Nothing is returned but success or failure, so the reply uses the title read before the
        // call.
        okOrThrow(repository->habits().enableAdaptiveSpacing(task.id));
        return QStringLiteral("Spaced review is on for \"%1\".").arg(task.title);
      }};
}

McpTool disableAdaptiveReview(Repository repository) {
  return McpTool{QStringLiteral("disable_adaptive_review"),
                 QStringLiteral("Turn off spaced review for a task."),
                 ToolSchema::object({{"id", streakTaskIdProperty()}}, {"id"}),
                 [repository](const Json& args) {
                   const TaskBlock task = TaskTools::requireBlock(*repository, args);
                   // The counterpart of enableAdaptiveReview, with the same steps: resolve the
                   // task, switch, then confirm.
                   okOrThrow(repository->habits().disableAdaptiveSpacing(task.id));
                   return QStringLiteral("Spaced review is off for \"%1\".").arg(task.title);
                 }};
}

McpTool reviewTask(Repository repository) {
  return McpTool{
      QStringLiteral("review_task"),
      QStringLiteral("Complete a spaced-review task and spawn its next occurrence, timed by how "
                     "well it went — easy pushes it further out, hard brings it back sooner. "
                     "Only meaningful on a task with spaced review enabled (see "
                     "enable_adaptive_review)."),
      ToolSchema::object(
          {{"id", streakTaskIdProperty()},
           {"grade", property("string", {"again", "hard", "good", "easy"},
                              "How well it went. \"again\" schedules it very soon; \"easy\" "
                              "pushes it well out.")}},
          {"id", "grade"}),
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // The grade is checked before the store is touched, so a misspelt one throws while the
        // task is still not completed.
        const AdaptiveGrade grade = _requiredGrade(args);
        // One store call both completes the task and yields its next occurrence; next is that new
        // block, not the reviewed one.
        const TaskBlock next = valueOrThrow(repository->habits().reviewAdaptive(task.id, grade));
        // The title is that of the reviewed task, but the date and the id in brackets belong to
        // the next occurrence. A later review has to use that new id.
        return QStringLiteral("\"%1\" reviewed (%2) — next on %3  [%4].")
            .arg(task.title, reviewGradeName(grade), formatDateYear(next.start), next.id);
      }};
}

}  // namespace RecurrenceTools
}  // namespace nolvex
