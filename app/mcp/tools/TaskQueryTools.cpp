/*
 * Builds three tools that answer questions about tasks in plain text. Listing and searching ask a
 * store for a capped batch together with the total number of matches, and share one formatter that
 * closes with a count of what was left out. The third reads one live task by id and writes a
 * labelled line for each detail that is present. The ids the first two print in brackets are what
 * the third takes as its argument. Failed reads leave the handlers as exceptions, not as reply
 * text.
 */
#include "data/TaskListQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/CoreTaskTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSearchStore.h"
#include "state/repository/TaskStore.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex::CoreTaskTools {

using namespace TaskTools;
using ToolSchema::property;

namespace {

// One described line per task shown (TaskBlocks or TaskLines), then the closing line for those
// of the total left over.
template <class Rows>
QString describedLines(const Rows& shown, qint64 total, const QString& moreSuffix) {
  // A line is about 80 characters: one string sized for them all.
  constexpr qsizetype kLineGuess = 96;
  QString text;
  // The extra one leaves room for the closing line: 50 tasks reserve 51 × 96 = 4896 characters. It
  // is only a guess, so longer titles still fit and merely cost a reallocation.
  text.reserve(qsizetype(shown.size() + 1) * kLineGuess);
  for (const auto& task : shown) {
    // The separator goes before each line but the first, so the text never ends in a newline. This
    // works because a description is never empty, even for an untitled task.
    if (!text.isEmpty()) text += QLatin1Char('\n');
    appendDescription(text, task, true);
  }
  // The total counts all matches, not just those fetched: a total of 120 with 50 shown gives "…
  // and 70 more". When everything was shown the difference is 0 and no closing line is written.
  const qint64 left = total - static_cast<qint64>(shown.size());
  if (left > 0) {
    // With nothing shown, the closing line is the whole answer and must not start with a blank
    // line.
    if (!shown.empty()) text += QLatin1Char('\n');
    text += QStringLiteral("… and %1 more%2").arg(left).arg(moreSuffix);
  }
  return text;
}

}  // namespace

McpTool listTasks(Repository repository) {
  // The handler captures nothing; readingTool takes over the repository and hands it back as a
  // reference on each call.
  return readingTool(
      QStringLiteral("list_tasks"),
      QStringLiteral(
          "List tasks on the timeline, optionally within a date range or filtered by state. Use "
          "this to see what is planned before scheduling anything new, to answer \"what am I "
          "doing today\", or to find a task id needed by another tool. For tasks with no date "
          "yet, pass scheduled=false."),
      ToolSchema::object(
          {{"from", property("string",
                             "Start of the range, ISO 8601 local time (e.g. "
                             "2026-08-17T00:00:00). Omit for no lower bound.")},
           {"to", property("string",
                           "End of the range, ISO 8601 local time. Omit for no upper "
                           "bound.")},
           {"state", property("string",
                              {"upcoming", "active", "completed", "missed", "partial", "cancelled"},
                              "Only tasks in this state.")},
           {"scheduled", property("boolean",
                                  "true (default) for tasks placed on the timeline, "
                                  "false for the tray of tasks written down but not "
                                  "yet given a time.")},
           {"limit", property("integer", "Maximum tasks to return. Defaults to 50.")}}),
      std::move(repository), [](const Json& args, TaskRepository& planner) {
        // A missing "scheduled" means the timeline, so tray tasks appear only when the caller
        // passes false.
        const bool scheduled = optionalBool(args, "scheduled").value_or(true);
        const qint64 limit = optionalInt(args, "limit").value_or(50);
        // Refused before the store is asked, because a limit of 0 would show no tasks and still
        // report some left over.
        if (limit < 1) throw RpcInvalidParams(QStringLiteral("limit must be at least 1"));
        const auto from = optionalDate(args, "from");
        const auto to = optionalDate(args, "to");
        const auto state = optionalState(args);
        // A failed read becomes a ToolStorageError here, which keeps it apart from the
        // RpcInvalidParams used for a bad argument.
        const TaskLines lines =
            valueOrThrow(planner.tasks().listLines(scheduled, from, to, state, limit));
        // Tests the total, not the rows shown, so this sentence means that the filters matched
        // nothing at all.
        if (lines.total == 0) return QStringLiteral("No tasks match.");
        return describedLines(lines.shown, lines.total,
                              QStringLiteral(" (raise limit to see them)."));
      });
}

McpTool searchTasks(Repository repository) {
  // Built directly instead of through readingTool, so the handler keeps its own copy of the
  // repository handle and dereferences it itself.
  return McpTool{
      QStringLiteral("search_tasks"),
      QStringLiteral("Find tasks whose title or notes match a search term. Tolerates small "
                     "typos. Use this when the user refers to a task by name rather than by "
                     "date."),
      ToolSchema::object({{"query", property("string", "Text to look for.")},
                          {"limit", property("integer", "Maximum results. Defaults to 20.")}},
                         {"query"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const QString query = requiredString(args, "query");
        const qint64 limit = optionalInt(args, "limit").value_or(20);
        const TaskSearchStore::SearchPage found =
            valueOrThrow(repository->taskSearch().searchFirst(query, limit));
        if (found.total == 0) return QStringLiteral("Nothing matches \"%1\".").arg(query);
        // The suffix is just a full stop, giving "… and 5 more." without the advice on raising the
        // limit that list_tasks adds.
        return describedLines(found.shown, found.total, QStringLiteral("."));
      }};
}

McpTool getTask(Repository repository) {
  return readingTool(
      QStringLiteral("get_task"),
      QStringLiteral("Read one task in full: its times, state, notes, and checklist. Use after "
                     "list_tasks or search_tasks when the details matter."),
      ToolSchema::object({{"id", property("string", "The task id.")}}, {"id"}),
      std::move(repository), [](const Json& args, TaskRepository& planner) {
        // Throws for an unknown or deleted id, so everything below can rely on a live task.
        const TaskBlock task = requireBlock(planner, args);
        QString text;
        // Every line gets a newline at its end, which lets the optional sections below be added or
        // skipped independently. The surplus newline after the last one is trimmed at the end.
        const auto line = [&](const QString& content) { text += content + QLatin1Char('\n'); };
        line((task.title.isEmpty() ? QStringLiteral("(untitled)") : task.title) +
             QStringLiteral("  [") + task.id + QLatin1Char(']'));
        // Tray tasks have no place on the timeline, so their start and end must not be formatted
        // as if they were real times.
        if (task.unscheduled) {
          line(QStringLiteral("Not yet scheduled."));
        } else {
          // The length is the time elapsed between the two instants: 09:00 to 10:30 is 5,400,000
          // ms, handed on as a chrono duration so that the unit is explicit.
          line(formatDateYear(task.start) + QStringLiteral(" · ") +
               formatTimeRange(task.start, task.end) + QStringLiteral(" (") +
               formatDuration(std::chrono::milliseconds(task.start.msecsTo(task.end))) +
               QLatin1Char(')'));
        }
        line(QStringLiteral("State: ") + BlockStateX::name(TaskBlockX::blockState(task)) +
             QStringLiteral(" · Priority: ") + TaskPriorityX::name(TaskBlockX::taskPriority(task)));
        if (task.dueAt) line(QStringLiteral("Due: ") + formatDateYear(*task.dueAt));
        if (task.rating) line(QStringLiteral("Rating: %1★").arg(*task.rating));
        // An icon can be absent or present but empty; both leave the line out.
        if (task.icon && !task.icon->isEmpty()) line(QStringLiteral("Icon: ") + *task.icon);
        if (task.neverExpires) {
          line(QStringLiteral("Landmark (never marked missed by the passage of time)."));
        }
        if (const QStringList tags = TaskBlockX::tags(task); !tags.isEmpty()) {
          line(QStringLiteral("Tags: ") + tags.join(QStringLiteral(", ")));
        }
        if (const auto fields = TaskBlockX::properties(task); !fields.isEmpty()) {
          QStringList pairs;
          for (const TaskProperty& field : fields) pairs << field.name + '=' + field.value;
          line(QStringLiteral("Fields: ") + pairs.join(QStringLiteral(", ")));
        }
        if (task.parentId) line(QStringLiteral("Sub-task of [") + *task.parentId + "].");
        if (task.externalSource) {
          line(QStringLiteral("Imported from ") + *task.externalSource + '.');
        }
        // Trimmed before the test, so notes made only of spaces or newlines do not produce a bare
        // "Notes:" heading.
        if (!task.description.trimmed().isEmpty()) {
          line(QStringLiteral("Notes:"));
          line(task.description.trimmed());
        }
        if (const auto steps = TaskBlockX::checklist(task); !steps.isEmpty()) {
          line(QStringLiteral("Checklist:"));
          for (const ChecklistItem& step : steps) {
            // A finished step reads "  [x] Buy milk" and an open one "  [ ] Buy milk"; the blank
            // keeps the texts aligned.
            line(QStringLiteral("  [") + (step.done ? 'x' : ' ') + QStringLiteral("] ") +
                 step.text);
          }
        }
        while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
        return text;
      });
}

}  // namespace nolvex::CoreTaskTools
