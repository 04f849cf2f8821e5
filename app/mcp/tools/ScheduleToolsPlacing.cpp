// The schedule tools that put tasks into time slots: scheduling from the tray, back to the tray,
// rippling a lane and relocating to a time and lane at once.
#include <cmath>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/PlanningToolSupport.h"
#include "mcp/tools/ScheduleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace ScheduleTools {

namespace {

// Places tasks in time slots: out of the tray, back into it, shifted along with the rest of a
// lane, or moved to a new time and lane. The handlers resolve the task first, then check the
// remaining arguments, and only then make a single store call, so a refused argument leaves the
// schedule as it was. Scheduling and unscheduling go through the task store, rippling and
// relocating through the move store. A failed call throws, while a move that does not fit comes
// back as a normal result and is explained in words.
Json placedTaskIdProperty() {
  return property("string", "The task id.");
}

// A start date given as text, read as a date; nothing when the argument is missing.
std::optional<QDateTime> scheduleStartDate(const Json& args, const char* key) {
  // Presence is tested before parsing, so a start that is given but unreadable throws and is not
  // mistaken for a missing one.
  if (!optionalString(args, key)) return std::nullopt;
  return requiredDate(args, key);
}

// "Mar 5, 2026 10:30–11:30".
QString placedWhen(const QDateTime& start, const QDateTime& end) {
  return formatDateYear(start) + QLatin1Char(' ') + formatTimeRange(start, end);
}

}  // namespace

McpTool scheduleTask(Repository repository) {
  return McpTool{
      QStringLiteral("schedule_task"),
      QStringLiteral("Give an unscheduled task (in the tray) a real time slot. Omit \"start\" for "
                     "the next clean half hour."),
      ToolSchema::object(
          {{"id", placedTaskIdProperty()},
           {"start", property("string", "ISO 8601 local start. Defaults to soon.")},
           {"durationMinutes",
            property("integer", "How long it runs. Defaults to the task's own planned length.")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Fields left unset here tell the store to choose for itself: no start means soon, and no
        // length means the task's own planned one.
        ScheduleOptions when;
        when.start = scheduleStartDate(args, "start");
        // A task must end after it starts, and minutes × 60 must not overflow.
        if (const auto minutes =
                optionalInt(args, "durationMinutes", {1, TaskTools::kMaxTaskMinutes})) {
          // The store counts in seconds, so 90 minutes becomes 5400. The range given to
          // optionalInt has already refused 0 and negative lengths.
          when.seconds = *minutes * 60;
        }
        // Two outcomes have to be told apart: a store failure throws inside valueOrThrow, and a
        // call that worked but placed nothing returns an empty value.
        const auto placed = valueOrThrow(repository->tasks().scheduleBlock(task.id, when));
        if (!placed)
          throw RpcInvalidParams(QStringLiteral("Could not schedule \"%1\".").arg(task.title));
        // Prints the times the store returned and not the arguments, because either of them may
        // have been left out and filled in by the store.
        return QStringLiteral("Scheduled \"%1\" for %2.")
            .arg(task.title, placedWhen(placed->start, placed->end));
      }};
}

McpTool unscheduleTask(Repository repository) {
  return McpTool{
      QStringLiteral("unschedule_task"),
      QStringLiteral("Pull a scheduled task back off the timeline into the tray. Its content is "
                     "untouched — only its claim on a time slot goes away."),
      ToolSchema::object({{"id", placedTaskIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Passes only the id, since removing the time slot needs no further choice from the
        // caller.
        okOrThrow(repository->tasks().unscheduleBlock(task.id));
        return QStringLiteral("Moved \"%1\" to the tray.").arg(task.title);
      }};
}

McpTool rippleMoveTask(Repository repository) {
  return McpTool{
      QStringLiteral("ripple_move_task"),
      QStringLiteral("Move a task and carry along every other task on the same lane that starts "
                     "at or after it, all shifting by the same amount — for pushing a whole "
                     "afternoon back at once."),
      ToolSchema::object(
          {{"id", property("string", "The anchor task id.")},
           {"minutes",
            property("number", "How far to shift, in minutes. Negative moves earlier.")}},
          {"id", "minutes"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // A fractional number is accepted, and the same limit applies in both directions, since a
        // negative shift moves the tasks earlier.
        const double minutes = requiredDouble(
            args, "minutes", {-TaskTools::kMostShiftMinutes, TaskTools::kMostShiftMinutes});
        // Rounded after multiplying, so fractions of a minute survive: 1.5 minutes gives 90
        // seconds and -0.5 gives -30. Rounding the minutes first would turn 1.5 into a shift of
        // 120 seconds.
        const qint64 seconds = std::llround(minutes * 60);
        // For the reply text only, in whole minutes with halves rounded away from zero; the store
        // is given the seconds above.
        const QString shift = TaskTools::withCount(std::llround(minutes), "minute");
        const bool moved =
            valueOrThrow(repository->moves().rippleMove(task.id, std::chrono::seconds(seconds)));
        // A blocked shift is an expected answer, so it is returned as text with advice and not
        // thrown. The move is all or nothing: when it is refused, the tasks after the anchor stay
        // in place too.
        if (!moved) {
          return QStringLiteral(
                     "Did not ripple \"%1\": shifting it and everything after it by "
                     "%2 would run into another task on its lane. Nothing moved — try "
                     "a smaller shift, or move that task first.")
              .arg(task.title, shift);
        }
        return QStringLiteral("Rippled \"%1\" and everything after it by %2.")
            .arg(task.title, shift);
      }};
}

McpTool relocateTask(Repository repository) {
  return McpTool{
      QStringLiteral("relocate_task"),
      QStringLiteral("Move a task to a new time and lane together, as one step — for when both "
                     "need to change at once (update_task alone cannot change the lane)."),
      ToolSchema::object({{"id", placedTaskIdProperty()},
                          {"start", property("string", "New ISO 8601 local start.")},
                          {"end", property("string", "New ISO 8601 local end.")},
                          {"trackId", property("string", "The lane id, from list_tracks.")}},
                         {"id", "start", "end", "trackId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QDateTime start = requiredDate(args, "start");
        const QDateTime end = requiredDate(args, "end");
        const QString trackId = requiredString(args, "trackId");
        // Equal times are refused as well, so 10:00 to 10:00 fails here before the store is asked.
        // A task must have some length.
        if (end <= start)
          throw RpcInvalidParams(QStringLiteral("\"end\" must be after \"start\"."));
        // Time and lane travel in one call, so no step in between leaves the task on the old lane
        // at the new time, where it could collide with another.
        const auto moved =
            valueOrThrow(repository->moves().relocateBlock(task.id, start, end, trackId));
        // The store answers only yes or no, so the text lists the possible causes together and
        // does not name one.
        if (!moved) {
          return QStringLiteral(
                     "Did not relocate \"%1\": that lane already has a task at that "
                     "time, is archived, or is not a lane in this space. Check "
                     "list_tracks and pick a free lane or another time.")
              .arg(task.title);
        }
        // The requested times can be printed as they are, because the caller had to give both and
        // the store has accepted them.
        return QStringLiteral("Relocated \"%1\" to %2.").arg(task.title, placedWhen(start, end));
      }};
}

}  // namespace ScheduleTools
}  // namespace nolvex
