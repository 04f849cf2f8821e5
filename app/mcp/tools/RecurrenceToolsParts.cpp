// The recurrence tools for copies and parts of a task: duplicating, splitting, cutting, moving
// the rest to tomorrow, grouping and listing segments; and the family's builder.
#include "data/TaskQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/PlanningToolSupport.h"
#include "mcp/tools/RecurrenceTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskTrashStore.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

using ToolSchema::property;

// A builder declared in RecurrenceTools.h joins the family through this list, so a new tool needs
// an entry here as well as its declaration. The entries follow the order of the header's
// declarations.
std::vector<McpTool> buildTarpinRecurrenceTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace RecurrenceTools;
  return {duplicateTask(repository),
          splitTask(repository),
          cutTask(repository),
          moveRestToTomorrow(repository),
          joinTaskGroup(repository),
          getTaskSegments(repository),
          setTaskRepeat(repository),
          setTaskRepeatMonthly(repository),
          setTaskRepeatWeekdays(repository),
          stopTaskRepeat(repository),
          getTaskRepeatFamily(repository),
          getTaskStreak(repository),
          setTaskWeeklyTarget(repository),
          getTaskWeeklyProgress(repository),
          getTaskWeeklyStreak(repository),
          getBestStreak(repository),
          getCombinedStreak(repository),
          enableAdaptiveReview(repository),
          disableAdaptiveReview(repository),
          reviewTask(repository)};
}

namespace RecurrenceTools {

namespace {

// For the tools that act on the one task named; duplicate_task and get_task_segments word their
// "id" themselves, the latter because any segment will do.
Json partTaskIdProperty() {
  return property("string", "The task id.");
}

// "Mar 5, 2026 10:30–11:30".
QString partWhen(const QDateTime& start, const QDateTime& end) {
  // The date is taken from start alone; end goes only into the time range.
  return formatDateYear(start) + QLatin1Char(' ') + formatTimeRange(start, end);
}

// Both ends are excluded because a cut on either would leave one piece with no length. For a task
// from 10:00 to 11:00, 10:30 passes while 10:00 and 11:00 do not.
bool cutPointInside(const TaskBlock& task, const QDateTime& at) {
  return at > task.start && at < task.end;
}

// Shared by split_task and move_rest_to_tomorrow so both refuse in the same words. It never
// returns, so a caller can go on as if the cut point were inside the task.
[[noreturn]] void refuseCutPoint() {
  throw RpcInvalidParams(
      QStringLiteral("\"at\" must fall strictly between the task's start and end."));
}

}  // namespace

McpTool duplicateTask(Repository repository) {
  return McpTool{
      QStringLiteral("duplicate_task"),
      QStringLiteral("Make a fresh, independent copy of a task — its own identity and history, "
                     "checklist reset to unticked, not linked back to the original. Distinct "
                     "from split_task, which continues the same task rather than starting a new "
                     "one. Repeatedly duplicating a task builds a streak lineage the same way a "
                     "repeating task does — see get_task_streak."),
      ToolSchema::object(
          {{"id", property("string", "The task id to copy.")},
           {"anchorToNow", property("boolean",
                                    "Normally the copy starts right after the original ends. Set "
                                    "true to start it now instead — for copying a task whose time "
                                    "has long passed.")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // A missing flag counts as false, which is the usual case of a copy placed right after the
        // original's end.
        const bool anchorToNow = optionalBool(args, "anchorToNow").value_or(false);
        // The reply describes the returned copy and not the original, since the copy's title,
        // times and id are whatever the store gave it.
        const TaskBlock copy =
            valueOrThrow(repository->trash().duplicateBlock(task.id, anchorToNow));
        return QStringLiteral("Duplicated \"%1\" → \"%2\" (%3)  [%4].")
            .arg(task.title, copy.title, partWhen(copy.start, copy.end), copy.id);
      }};
}

McpTool splitTask(Repository repository) {
  return McpTool{
      QStringLiteral("split_task"),
      QStringLiteral("Split a task into two segments at a point strictly inside it — the same "
                     "task continued in two parts (shared notes/checklist/history going "
                     "forward), not a copy. Use for \"I worked on part of this, the rest is a "
                     "separate sitting.\""),
      ToolSchema::object(
          {{"id", partTaskIdProperty()},
           {"at",
            property("string", "ISO 8601 local time, strictly between the task's start and end.")}},
          {"id", "at"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QDateTime at = requiredDate(args, "at");
        // Tested before the store is asked to split, so a misplaced point changes nothing and
        // comes back as an argument error the agent can correct.
        if (!cutPointInside(task, at)) refuseCutPoint();
        // A task from 10:00 to 12:00 split at 10:45 continues from that same moment, with no gap.
        // The reply names both ids because later calls may need to address either piece.
        const auto pieces = valueOrThrow(repository->splits().splitBlock(task.id, at));
        // The split point is passed as both start and end to reuse the family's date and time
        // format for a single moment.
        return QStringLiteral("Split \"%1\" at %2 into [%3] and [%4].")
            .arg(task.title, partWhen(at, at), pieces.first.id, pieces.continuation.id);
      }};
}

McpTool cutTask(Repository repository) {
  return McpTool{
      QStringLiteral("cut_task"),
      QStringLiteral("Split a task and leave a real gap open between the two halves, both still "
                     "linked as one group — for \"I was interrupted partway through.\" Distinct "
                     "from split_task, which leaves no gap."),
      ToolSchema::object({{"id", partTaskIdProperty()},
                          {"cutStart", property("string", "ISO 8601 local time the gap begins.")},
                          {"cutEnd", property("string", "ISO 8601 local time the gap ends.")}},
                         {"id", "cutStart", "cutEnd"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QDateTime cutStart = requiredDate(args, "cutStart");
        const QDateTime cutEnd = requiredDate(args, "cutEnd");
        // Together these demand start < cutStart < cutEnd < end; that cutStart lies before the
        // task's end follows from the other three and needs no test. For a task from 9:00 to
        // 12:00, a gap of 10:00 to 10:30 passes. One of 9:00 to 10:00 is refused because nothing
        // would be left before it, and one of 10:30 to 10:00 because it runs backwards.
        if (!(cutStart > task.start && cutEnd < task.end && cutEnd > cutStart)) {
          throw RpcInvalidParams(
              QStringLiteral("The cut span must fall strictly inside the "
                             "task, with cutEnd after cutStart."));
        }
        // Unlike splitBlock this takes two moments, and the time between them belongs to neither
        // piece.
        const auto pieces = valueOrThrow(repository->splits().cutBlock(task.id, cutStart, cutEnd));
        return QStringLiteral("Cut \"%1\" into [%2] and [%3], with a gap between them.")
            .arg(task.title, pieces.first.id, pieces.continuation.id);
      }};
}

McpTool moveRestToTomorrow(Repository repository) {
  return McpTool{
      QStringLiteral("move_rest_to_tomorrow"),
      QStringLiteral("Cut a task at a point and send everything after it to the same clock time "
                     "tomorrow — \"got halfway through, finishing tomorrow.\" Omit the cut point "
                     "to use now, or the task's midpoint if now falls outside it."),
      ToolSchema::object(
          {{"id", partTaskIdProperty()},
           {"at", property("string",
                           "ISO 8601 local time to cut at. Omit to use now (or the midpoint).")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Left empty when the agent names no time; the store then picks the cut point itself, now
        // or the task's midpoint. The check below is therefore only for a time the agent gave.
        std::optional<QDateTime> at;
        // Serves only to see whether "at" was given. The value is then read by requiredDate, so
        // text that is not a date is refused and not taken as a request for the default.
        if (optionalString(args, "at")) {
          at = requiredDate(args, "at");
          // A bad cut point is the agent's to mend, so it hears why rather than a server failure.
          if (!cutPointInside(task, *at)) refuseCutPoint();
        }
        // Only the continuation's id goes into the reply, as that is the piece now lying on
        // another day.
        const auto pieces = valueOrThrow(repository->splits().splitToTomorrow(task.id, at));
        return QStringLiteral("Stopped \"%1\" and moved the rest to tomorrow  [%2].")
            .arg(task.title, pieces.continuation.id);
      }};
}

McpTool joinTaskGroup(Repository repository) {
  return McpTool{
      QStringLiteral("join_task_group"),
      QStringLiteral("Adds a task to an existing group (from group_tasks, or from "
                     "cut_task/split_task, which also make one) without moving or changing "
                     "anything else about it."),
      ToolSchema::object(
          {{"id", partTaskIdProperty()}, {"groupId", property("string", "The group id to join.")}},
          {"id", "groupId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString groupId = requiredString(args, "groupId");
        // The group id is handed over as given, with no check of its own here; if the store
        // refuses it, okOrThrow ends the call before the reply claims the task has joined.
        okOrThrow(repository->splits().joinGroup(task.id, groupId));
        return QStringLiteral("\"%1\" joined group [%2].").arg(task.title, groupId);
      }};
}

McpTool getTaskSegments(Repository repository) {
  return McpTool{
      QStringLiteral("get_task_segments"),
      QStringLiteral("List every segment of one task produced by split_task, cut_task or "
                     "move_rest_to_tomorrow — the pieces that share one underlying task, in "
                     "order."),
      ToolSchema::object({{"id", property("string", "Any segment's task id.")}}, {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // The lookup goes by rootTaskId, which the pieces of one task share, and not by the id
        // passed in. That is why any segment's id leads to the same list.
        TaskBlocks segments = valueOrThrow(repository->splits().getSegments(task.rootTaskId));
        // One entry is the task by itself and none means nothing is recorded under that root; both
        // are answered as never split.
        if (segments.size() <= 1)
          return QStringLiteral("\"%1\" has never been split.").arg(task.title);
        // Puts the pieces in time order here, so the reply doesn't depend on the order the store
        // returns them in.
        PlanningTools::sortByStartThenMade(segments);
        QStringList lines{QStringLiteral("Segments of \"%1\":").arg(task.title)};
        for (const TaskBlock& segment : segments) {
          // The state is worked out for each segment, since one piece of a task can be finished
          // while a later one is not. The id in brackets is what other tools take to act on that
          // piece.
          lines << QStringLiteral("%1 · %2  [%3]")
                       .arg(partWhen(segment.start, segment.end),
                            BlockStateX::name(TaskBlockX::blockState(segment)), segment.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

}  // namespace RecurrenceTools
}  // namespace nolvex
