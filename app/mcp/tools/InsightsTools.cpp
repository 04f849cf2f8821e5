/*
 * Answers an MCP client's questions about how tasks are going, and lists or detaches the files
 * attached to them. Each builder function returns one McpTool whose handler reads any arguments,
 * queries the repository's stores and formats the result as lines of text. Most figures are
 * computed by the habit store, so the work here is checking numbers before they are narrowed,
 * choosing defaults and leaving out lines that have no data. Detaching a file is the one operation
 * that changes anything, and it needs a block id and path exactly as the file listing prints them.
 */
#include "mcp/tools/InsightsTools.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "core/Clock.h"
#include "data/TaskQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/stats/TaskInsights.h"
#include "models/task/StoredFile.h"
#include "state/repository/HabitStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"
#include "utils/format/NumberFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace InsightsTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

// The schema text of get_chronically_pushed_tasks states this default in words, so the two have to
// be changed together.
constexpr qint64 kDefaultPushThreshold = 4;
// The schema text of get_daily_activity also states this number, so it has to be changed there as
// well.
constexpr qint64 kDefaultActivityDays = 28;

// Brings an InsightDuration to milliseconds, the form in which formatDuration is called here. The
// cast drops any part finer than a millisecond and does not round.
QString lengthText(InsightDuration duration) {
  return formatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(duration));
}

// The title without the blanks around it, or "(untitled)" when that leaves nothing.
QString insightTitle(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  return title.isEmpty() ? QStringLiteral("(untitled)") : title;
}

// Sets an id off from the text before it, so "abc" becomes two blanks followed by "[abc]". Plain
// joining is used, so a percent sign in an id is not taken for a marker.
QString idSuffix(const QString& id) {
  return QStringLiteral("  [") + id + QLatin1Char(']');
}

// Puts the line break between entries only, so a reply has no trailing one, and an empty list
// gives an empty string.
QString joinedLines(const QStringList& lines) {
  return lines.join(QLatin1Char('\n'));
}

// Prints the owning task's id at the end of each line because detach_file needs it together with
// the path. The order of the files is left as the store returns it.
McpTool listStoredFiles(Repository repository) {
  return McpTool{
      QStringLiteral("list_stored_files"),
      QStringLiteral("List every attachment and voice note across every task, newest task first, "
                     "with which task it belongs to and whether it can still be found on disk."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        const QList<StoredFile> files = valueOrThrow(repository->fields().storedFiles());
        if (files.isEmpty()) return QStringLiteral("No files stored.");
        QStringList lines;
        for (const StoredFile& file : files) {
          // Kinds other than voiceNote are all labelled as a file.
          const bool voice = file.kind == StoredFileKind::voiceNote;
          // The parentheses around both conditionals are needed, since + and << bind more tightly
          // than ?: does. A file whose bytes value tests false is marked as missing. Joining the
          // path and title with + keeps any percent sign in them as plain text.
          lines << (voice ? QStringLiteral("Voice note: ") : QStringLiteral("File: ")) + file.path +
                       QStringLiteral(" — on \"") + file.blockTitle + QLatin1Char('"') +
                       (file.bytes ? QString() : QStringLiteral(" (missing)")) +
                       idSuffix(file.blockId);
        }
        return joinedLines(lines);
      }};
}

// Finds the stored record first and hands that whole record to the store, so its kind comes from
// the data and not from the client. The write runs only when a match exists.
McpTool detachFile(Repository repository) {
  return McpTool{
      QStringLiteral("detach_file"),
      QStringLiteral("Detach a file or voice note from its task — only the record; the file on "
                     "disk is left alone. Use list_stored_files first to get the exact path."),
      ToolSchema::object({{"blockId", property("string", "The task id, from list_stored_files.")},
                          {"path", property("string", "The stored path, from list_stored_files.")}},
                         {"blockId", "path"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString blockId = requiredString(args, "blockId");
        const QString path = requiredString(args, "path");
        const QList<StoredFile> files = valueOrThrow(repository->fields().storedFiles());
        // Both parts must match, because a path alone would not say which task to detach it from.
        // The comparison is exact, so a path written in another form is not found.
        const auto found = std::find_if(files.begin(), files.end(), [&](const StoredFile& file) {
          return file.blockId == blockId && file.path == path;
        });
        // Has to come before the iterator is dereferenced, which would be undefined at end().
        if (found == files.end()) {
          throw RpcInvalidParams(
              QStringLiteral("No stored file at that path on that task. Use "
                             "list_stored_files to find one."));
        }
        // This copy serves both the write and the reply, which still needs the kind and the task's
        // title after the record has been detached.
        const StoredFile file = *found;
        TaskTools::writeInOneStep(*repository,
                                  [&] { okOrThrow(repository->fields().detachFile(file)); });
        return QStringLiteral("Detached %1 from \"%2\".")
            .arg(file.kind == StoredFileKind::voiceNote ? QStringLiteral("voice note")
                                                        : QStringLiteral("file"),
                 file.blockTitle);
      }};
}

// Collects its figures from three habit store reads, any of which ends the whole reply if it
// fails. Optional figures then decide which lines appear.
McpTool getInsights(Repository repository) {
  return McpTool{
      QStringLiteral("get_insights"),
      QStringLiteral("A deeper set of numbers than get_summary: total and today's focused time, "
                     "consistency over the last month, how many streak-earning completions, the "
                     "best focus day, the most recently finished task, and how today split across "
                     "lanes."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        // The figures over every task come from one read; the day figures read narrow rows.
        HabitStore& habits = repository->habits();
        const HabitStore::TaskFigures figures = valueOrThrow(habits.taskFigures());
        const InsightDuration today = valueOrThrow(habits.focusedTodayDuration());
        const std::optional<BestDay> best = valueOrThrow(habits.personalBest());

        // These three lines are printed every time. Consistency is optional and is dereferenced
        // only in the branch where it is present; otherwise a sentence says so instead of showing
        // 0 percent.
        QStringList lines{QStringLiteral("Focused: %1 total, %2 today.")
                              .arg(lengthText(figures.totalFocused), lengthText(today)),
                          figures.consistency
                              ? QStringLiteral("Consistency (last 30 days): %1.")
                                    .arg(formatPercent(*figures.consistency))
                              : QStringLiteral("Consistency: not enough resolved tasks yet."),
                          QStringLiteral("Streak-earning completions: %1.")
                              .arg(formatInteger(figures.repeatCompletions))};
        // With no best day on record the line is left out altogether.
        if (best) {
          lines << QStringLiteral("Best focus day: %1 (%2).")
                       .arg(formatDateYear(best->day), lengthText(best->focused));
        }
        // The reference binds to the optional inside figures without copying the task, and the
        // condition tests whether it holds one. figures outlives the block, so the reference stays
        // valid.
        if (const std::optional<TaskBlock>& last = figures.lastCompleted) {
          lines << QStringLiteral("Last completed: \"") + last->title + QLatin1Char('"') +
                       idSuffix(last->id) + QLatin1Char('.');
        }
        // The heading is added only when at least one lane follows it. A lane with 2 of 5 tasks
        // done is shown as "2/5" after its name.
        if (!figures.lanes.empty()) {
          lines << QStringLiteral("Today by lane:");
          for (const LaneBreakdown& lane : figures.lanes) {
            lines << QStringLiteral("  %1: %2/%3")
                         .arg(lane.name, formatInteger(lane.done), formatInteger(lane.total));
          }
        }
        return joinedLines(lines);
      }};
}

// The figure is asked for by rootTaskId, not by the id that was passed, so segments sharing a root
// give the same progress. The title in the reply is that of the segment named by the client.
McpTool getTaskProgress(Repository repository) {
  return McpTool{
      QStringLiteral("get_task_progress"),
      QStringLiteral("Aggregate progress across every segment of a task that has been split — the "
                     "whole thing's completion, not just whichever segment you're looking at."),
      ToolSchema::object({{"id", property("string", "Any segment's task id.")}}, {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const double progress = valueOrThrow(repository->pages().rootTaskProgress(task.rootTaskId));
        return QStringLiteral("\"") + task.title + QStringLiteral("\": ") +
               formatPercent(progress) + QStringLiteral(" done.");
      }};
}

// Combines two stores: the load comes from the habit store and the overcommitted verdict from the
// completion store. The threshold behind that verdict is not applied here.
McpTool getScheduledLoad(Repository repository) {
  return McpTool{
      QStringLiteral("get_scheduled_load"),
      QStringLiteral("Total scheduled time on a given day, and whether it counts as "
                     "overcommitted."),
      ToolSchema::object({{"day", property("string", "ISO 8601 date. Defaults to today.")}}),
      McpToolAccess::reads, [repository](const Json& args) {
        // Present but blank is refused rather than taken as today.
        const QDateTime day =
            optionalString(args, "day") ? requiredDate(args, "day") : repository->clock().now();
        // Both reads use the one day value fixed above. Asking the clock again for the second
        // could give another date around midnight.
        const InsightDuration load = valueOrThrow(repository->habits().scheduledLoadOn(day));
        const bool overcommitted = valueOrThrow(repository->completion().isOvercommitted(day));
        return QStringLiteral("%1: %2 scheduled%3.")
            .arg(formatDateYear(day), lengthText(load),
                 overcommitted ? QStringLiteral(" — overcommitted") : QString());
      }};
}

// The threshold is optional and is narrowed from qint64 to int before the habit store sees it.
// Finding nothing gives an ordinary reply, not an error.
McpTool getChronicallyPushedTasks(Repository repository) {
  return McpTool{
      QStringLiteral("get_chronically_pushed_tasks"),
      QStringLiteral("List unresolved tasks that have been rescheduled enough times to be worth "
                     "asking about."),
      ToolSchema::object(
          {{"threshold",
            property("integer", "Minimum number of reschedules to count. Defaults to 4.")}}),
      McpToolAccess::reads, [repository](const Json& args) {
        const qint64 threshold = optionalInt(args, "threshold").value_or(kDefaultPushThreshold);
        // Counts are never negative, so every threshold at or below 0 lists the same tasks, and
        // one past the int range lists none: clamping keeps the meaning when narrowing.
        const int narrowed =
            static_cast<int>(std::clamp<qint64>(threshold, 0, std::numeric_limits<int>::max()));
        // A threshold of -3 arrives here as 0, and 5,000,000,000 as 2,147,483,647. A bare cast
        // would usually turn the latter into 705,032,704, a different question.
        const TaskBlocks pushed = valueOrThrow(repository->habits().chronicallyPushed(narrowed));
        if (pushed.empty()) return QStringLiteral("Nothing chronically pushed.");
        QStringList lines;
        for (const TaskBlock& task : pushed) {
          // The count shown is taken from each task by HabitStore::rescheduleCount, so the client
          // sees the actual number and not just that the threshold was met.
          lines << QStringLiteral("%1 — %2 reschedules")
                           .arg(insightTitle(task),
                                formatInteger(HabitStore::rescheduleCount(task))) +
                       idSuffix(task.id);
        }
        return joinedLines(lines);
      }};
}

// The store returns seven rates by position, and this handler gives them names. The position is
// the only link between the two, with index 0 standing for Monday.
McpTool getWeekdayPattern(Repository repository) {
  return McpTool{
      QStringLiteral("get_weekday_pattern"),
      QStringLiteral("Completion rate per weekday for a repeating or duplicated task — which days "
                     "actually get kept, not just the streak length."),
      ToolSchema::object({{"id", property("string", "The task id.")}}, {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const std::array<double, 7> rates =
            valueOrThrow(repository->habits().weekdayPattern(task.id));
        // Must keep seven entries in the order of the rates, because the loop below runs to
        // rates.size() and uses the same index for both.
        static const char* const kWeekdayNames[] = {"Mon", "Tue", "Wed", "Thu",
                                                    "Fri", "Sat", "Sun"};
        // The week is given as one line separated by commas, unlike the listings here that use a
        // line per entry.
        QStringList entries;
        for (size_t day = 0; day < rates.size(); ++day)
          entries << QLatin1String(kWeekdayNames[day]) + QStringLiteral(": ") +
                         formatPercent(rates[day]);
        return entries.join(QStringLiteral(", "));
      }};
}

// Which days count as a match is decided by the habit store. The date is printed with its year
// because the tasks can come from different years, and no ids are given.
McpTool getOnThisDay(Repository repository) {
  return McpTool{
      QStringLiteral("get_on_this_day"),
      QStringLiteral("Completed tasks from a year ago today, or whole weeks back on the same "
                     "weekday — a small \"remember this?\" rather than a full history search."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        const TaskBlocks tasks = valueOrThrow(repository->habits().onThisDay());
        if (tasks.empty())
          return QStringLiteral("Nothing from this day in previous weeks or years.");
        QStringList lines;
        for (const TaskBlock& task : tasks)
          lines << insightTitle(task) + QStringLiteral(" — ") + formatDateYear(task.start);
        return joinedLines(lines);
      }};
}

// Takes the window length from the client, bounds it on both sides and prints one line per entry
// returned. The oldest-first order is the store's, as nothing is sorted here.
McpTool getDailyActivity(Repository repository) {
  return McpTool{
      QStringLiteral("get_daily_activity"),
      QStringLiteral("Completions and focused time per day over a recent window, oldest first."),
      ToolSchema::object(
          {{"days", property("integer", "How many days back to include. Defaults to 28.")}}),
      McpToolAccess::reads, [repository](const Json& args) {
        const qint64 days = optionalInt(args, "days").value_or(kDefaultActivityDays);
        // Both bounds are tested on the 64-bit value, before the cast to int below, so an
        // oversized number is refused and not cut down to another one. The error text takes its
        // limit from kMaxActivityDays and so follows any change to it.
        if (days < 1) throw RpcInvalidParams(QStringLiteral("\"days\" must be at least 1"));
        if (days > kMaxActivityDays) {
          throw RpcInvalidParams(
              QStringLiteral("\"days\" must be at most %1").arg(kMaxActivityDays));
        }
        const std::vector<DayActivity> activity =
            valueOrThrow(repository->habits().dailyActivity(static_cast<int>(days)));
        QStringList lines;
        for (const DayActivity& day : activity) {
          lines << QStringLiteral("%1: %2 completed, %3 focused")
                       .arg(formatDateYear(day.day), formatInteger(day.completed),
                            lengthText(day.focused));
        }
        return joinedLines(lines);
      }};
}

}  // namespace

}  // namespace InsightsTools

// The handlers hold copies of the shared pointer, so the repository is kept alive for as long as
// these tools exist.
std::vector<McpTool> buildTarpinInsightsTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace InsightsTools;
  return {listStoredFiles(repository),   detachFile(repository),
          getInsights(repository),       getTaskProgress(repository),
          getScheduledLoad(repository),  getChronicallyPushedTasks(repository),
          getWeekdayPattern(repository), getOnThisDay(repository),
          getDailyActivity(repository)};
}

}  // namespace nolvex
