/*
 * Builds the tools that change one attribute of one task: colour, focus, rating, time, landmark,
 * icon and deadline. Each factory returns a McpTool whose handler holds its own copy of the shared
 * pointer, which keeps the repository alive as long as the tool. A handler first fetches the task
 * named by "id", then reads the new value, writes it through the repository's field or move store,
 * and last builds the reply. The argument is read before the write, so a refused value changes
 * nothing, and the title in the reply is the one fetched before the write.
 */
#include "data/TaskQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/LifecycleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex::LifecycleTools {

using ToolSchema::property;

namespace {

// These limits are handed to optionalInt for "rating". The schema text "1 to 5 stars" spells them
// out by hand, so change both together.
constexpr qint64 kFewestStars = 1;
constexpr qint64 kMostStars = 5;

// Shared by the tools below, so that "id" reads the same in each schema.
Json attributeTaskIdProperty() {
  return property("string", "The task id.");
}

}  // namespace

McpTool setTaskColor(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_color"), QStringLiteral("Change a task's colour."),
      ToolSchema::object(
          {{"id", attributeTaskIdProperty()},
           {"color", property("integer", "ARGB colour as one integer, e.g. 4287323382.")}},
          {"id", "color"}),
      McpToolAccess::changes, [repository](const Json& args) {
        // The fetched copy serves twice: its id addresses the write and its title names the task
        // in the reply.
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // The schema's example 4287323382 is 0xFF8B5CF6. It is above the largest signed 32-bit
        // integer, hence the unsigned type.
        const quint32 color = _requiredColor(args);
        okOrThrow(repository->fields().setColor(task.id, color));
        return QStringLiteral("Recoloured \"%1\".").arg(task.title);
      }};
}

McpTool setTaskFocus(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_focus"),
      QStringLiteral("Toggle whether a task is flagged for deep, uninterrupted focus — the app "
                     "can surface these differently from routine tasks."),
      ToolSchema::object(
          {{"id", attributeTaskIdProperty()},
           {"focus", property("boolean", "true to flag it, false to clear the flag.")}},
          {"id", "focus"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const bool flag = requiredBool(args, "focus");
        // Both values of the flag take this one path; only the verb of the reply differs.
        okOrThrow(repository->fields().setHighFocus(task.id, flag));
        return QStringLiteral("%1 \"%2\" for deep focus.")
            .arg(QLatin1String(flag ? "Flagged" : "Unflagged"), task.title);
      }};
}

McpTool setTaskRating(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_rating"),
      QStringLiteral("Set or clear a task's star rating, usually given after finishing it."),
      ToolSchema::object(
          {{"id", attributeTaskIdProperty()},
           {"rating", property("integer", "1 to 5 stars. Omit to clear the rating.")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const auto rating = optionalInt(args, "rating", {kFewestStars, kMostStars});
        // No rating stays no rating, and the store reads that as "clear". A given one lies between
        // 1 and 5, so narrowing it to int loses nothing.
        const auto stars = rating ? std::optional<int>(static_cast<int>(*rating)) : std::nullopt;
        okOrThrow(repository->fields().setRating(task.id, stars));
        if (!stars) return QStringLiteral("Cleared the rating on \"%1\".").arg(task.title);
        // Both values go in with a single arg call. With chained calls, a title that contains "%2"
        // would have the star count put into it.
        return QStringLiteral("Rated \"%1\" %2★.").arg(task.title, QString::number(*stars));
      }};
}

McpTool moveTask(Repository repository) {
  return McpTool{
      QStringLiteral("move_task"),
      QStringLiteral("Shift a task earlier or later by an amount of time, keeping its duration. "
                     "For an exact new time use update_task instead."),
      ToolSchema::object(
          {{"id", attributeTaskIdProperty()},
           {"minutes",
            property("number", "How far to shift, in minutes. Negative moves earlier.")}},
          {"id", "minutes"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Read ahead of the write step, so that a refused shift never opens one.
        const MinuteShift by = _requiredShift(args);
        // The move and the habit series that follows it undo as one step.
        std::optional<TaskBlock> moved;
        // The result is assigned to a variable outside the lambda because the reply needs it after
        // the step has ended. valueOrThrow runs inside, so a failed move leaves the step by
        // exception.
        TaskTools::writeInOneStep(*repository, [&] {
          moved = valueOrThrow(repository->moves().moveBlock(task.id, by.shift));
        });
        // A move without a result is no failure: the call succeeded but found no free lane. It is
        // therefore answered with ordinary text that says what to try next, not with an exception.
        if (!moved) {
          return QStringLiteral(
                     "Did not move \"%1\": every lane is already taken at that time. "
                     "Pick another time, or ask the owner to add a lane.")
              .arg(task.title);
        }
        // The text uses the rounded minutes, not the exact shift: 1.4 moves the task by 84 seconds
        // and is reported as "1 minute". Minus one still takes the plural.
        return QStringLiteral("Moved \"%1\" by %2 minute%3.")
            .arg(task.title, by.minutesText, QLatin1String(by.onlyOneMinute ? "" : "s"));
      }};
}

McpTool setTaskLandmark(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_landmark"),
      QStringLiteral("Turn a task into a landmark — one that never gets auto-marked missed just "
                     "because its time passed, for something worth keeping visible regardless "
                     "of when it happened. Turning it off hands it back to the normal "
                     "missed-after-a-while rule, which may mark it missed immediately if its time "
                     "is long past."),
      ToolSchema::object({{"id", attributeTaskIdProperty()},
                          {"landmark", property("boolean", "true to make it a landmark.")}},
                         {"id", "landmark"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const bool flag = requiredBool(args, "landmark");
        // The landmark flag is stored as "never expires" without being inverted: true exempts the
        // task, false puts it back under the missed rule.
        okOrThrow(repository->fields().setNeverExpires(task.id, flag));
        return flag ? QStringLiteral("\"%1\" is now a landmark.").arg(task.title)
                    : QStringLiteral("\"%1\" is a deadline again.").arg(task.title);
      }};
}

McpTool setTaskIcon(Repository repository) {
  return McpTool{QStringLiteral("set_task_icon"),
                 QStringLiteral("Set or clear a task's icon (a single emoji)."),
                 ToolSchema::object(
                     {{"id", attributeTaskIdProperty()},
                      {"icon", property("string", "An emoji. Omit or send empty to clear it.")}},
                     {"id"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const TaskBlock task = TaskTools::requireBlock(*repository, args);
                   const auto icon = optionalString(args, "icon");
                   // The value goes to the store just as optionalString returned it, missing or
                   // blank included.
                   okOrThrow(repository->fields().setIcon(task.id, icon));
                   // This test only picks the wording: a missing, empty or blank icon is reported
                   // as cleared. The null check must come first, since trimmed() is called through
                   // the optional.
                   if (icon && !icon->trimmed().isEmpty())
                     return QStringLiteral("Set the icon on \"%1\" to %2.").arg(task.title, *icon);
                   return QStringLiteral("Cleared the icon on \"%1\".").arg(task.title);
                 }};
}

McpTool setTaskDueDate(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_due_date"),
      QStringLiteral("Set or clear a task's real deadline, distinct from its scheduled time slot "
                     "— a task can be scheduled for tomorrow morning but due at the end of the "
                     "week."),
      ToolSchema::object(
          {{"id", attributeTaskIdProperty()},
           {"due", property("string", "ISO 8601 date or date-time. Omit to clear the deadline.")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // A missing "due" yields no date, which clears the deadline, so leaving the argument out
        // is a change and not a no-op. The scheduled slot is not touched here; moveTask shifts
        // that.
        const auto due = optionalDate(args, "due");
        okOrThrow(repository->fields().setDueDate(task.id, due));
        if (!due) return QStringLiteral("Cleared the deadline on \"%1\".").arg(task.title);
        return QStringLiteral("Due date for \"%1\" set to %2.")
            .arg(task.title, formatDateYear(*due));
      }};
}

}  // namespace nolvex::LifecycleTools
