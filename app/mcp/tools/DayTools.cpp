/*
 * Builds the tools that read and replace the free-form note of a day and that sum up how today
 * stands. Both note tools settle the day in the same way, taking the optional "date" or else the
 * present moment of the repository's clock, so a read and a write without a date meet on the same
 * day. The summary joins task counts from one store with focus time from another. The handlers
 * keep nothing between calls; what they share lives in the repository.
 */
#include "core/Clock.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/CoreTaskTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/HabitStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex::CoreTaskTools {

using namespace TaskTools;
using ToolSchema::property;

McpTool dailyNote(Repository repository) {
  return McpTool{
      QStringLiteral("get_daily_note"),
      QStringLiteral("Read the free-form note for a given day. This is where thoughts go that "
                     "aren't attached to any particular task."),
      ToolSchema::object(
          {{"date", property("string", "ISO 8601 date (e.g. 2026-08-17). Defaults to today.")}}),
      McpToolAccess::reads, [repository](const Json& args) {
        const QDateTime date = optionalDate(args, "date").value_or(repository->clock().now());
        const auto note = valueOrThrow(repository->markers().getDailyNote(date));
        // A day without a note and a day whose note holds only blanks get the same reply, because
        // both end up as an empty text here.
        const QString text = note ? note->description.trimmed() : QString();
        if (text.isEmpty()) return QStringLiteral("No note for %1.").arg(formatDateYear(date));
        return formatDateYear(date) + QStringLiteral(":\n") + text;
      }};
}

McpTool setDailyNote(Repository repository) {
  return McpTool{
      QStringLiteral("set_daily_note"),
      QStringLiteral("Write the free-form note for a day, replacing whatever was there. Read it "
                     "first with get_daily_note if you mean to append."),
      ToolSchema::object({{"text", property("string", "The note text.")},
                          {"date", property("string", "ISO 8601 date. Defaults to today.")}},
                         {"text"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString text = requiredString(args, "text", true);
        const QDateTime date = optionalDate(args, "date").value_or(repository->clock().now());
        okOrThrow(repository->markers().setDailyNote(text, date));
        return QStringLiteral("Saved the note for %1.").arg(formatDateYear(date));
      }};
}

McpTool summary(Repository repository) {
  // readingTool hands the repository to the handler as a reference, so this lambda captures
  // nothing.
  return readingTool(
      QStringLiteral("get_summary"),
      QStringLiteral("A short overview of how things stand: what is on today, what is overdue, "
                     "and recent focus time. Use this to open a planning conversation."),
      ToolSchema::object({}), std::move(repository), [](const Json&, TaskRepository& planner) {
        // The day starts at local midnight of the clock's date: at 15:40 on the 17th, the count
        // starts at 00:00 on the 17th.
        const QDateTime dayStart(planner.clock().now().date(), QTime(0, 0));
        const QDateTime dayEnd = dayStart.addSecs(86400);
        const TaskStore::TaskDayCounts counts = valueOrThrow(planner.tasks().dayCounts(dayStart, dayEnd));
        const auto focused = valueOrThrow(planner.habits().focusedTodayDuration());
        // With one task and none finished this reads "Today: 1 task scheduled, 0 finished."
        QStringList lines{QStringLiteral("Today: %1 task%2 scheduled, %3 finished.")
                              .arg(counts.today)
                              .arg(counts.today == 1 ? "" : "s")
                              .arg(counts.finished)};
        // The missed and waiting lines appear only when there is something to count, so a quiet
        // day gives just two lines, the tasks and the focus time.
        if (counts.missed > 0) {
          lines << QStringLiteral("Missed and not reopened: %1.").arg(counts.missed);
        }
        if (counts.waiting > 0) {
          lines << QStringLiteral("Waiting without a time: %1.").arg(counts.waiting);
        }
        lines << QStringLiteral("Focused today: ") +
                     formatDuration(
                         std::chrono::duration_cast<std::chrono::milliseconds>(focused)) +
                     '.';
        return lines.join(QLatin1Char('\n'));
      });
}

}  // namespace nolvex::CoreTaskTools
