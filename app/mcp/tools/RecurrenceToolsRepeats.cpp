// The recurrence tools for repeat patterns: every N days, a weekday of each month, chosen
// weekdays, stopping, and listing a task's lineage.
#include <limits>
#include <set>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/PlanningToolSupport.h"
#include "mcp/tools/RecurrenceTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/schedule/RelativeRule.h"
#include "models/schedule/WeekdaySetRule.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace RecurrenceTools {

namespace {

// The day names in weekday order, Monday first.
constexpr std::array<const char*, 7> kRepeatDayNames = {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

// The longest interval a fixed repeat takes: about ten years, so the instances' offsets (up to
// four intervals) stay far inside the dates the planner keeps.
constexpr qint64 kMaxRepeatDays = 3660;

Json repeatTaskIdProperty() {
  return property("string", "The task id.");
}

// The day names as an enum, for the schema.
Json repeatDayChoices(const char* description = nullptr) {
  // These names must stay in step with kRepeatDayNames: a day offered here but absent from that
  // table would be refused by _requiredWeekday when an agent picks it.
  Json names = ToolSchema::choices(
      "string", {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"});
  // Left out for the items of the "weekdays" array, where the array carries the description
  // itself.
  if (description) names["description"] = description;
  return names;
}

}  // namespace

int _requiredWeekday(const QString& text) {
  // Only the comparison uses the lowered text; the refusal below quotes what was typed.
  // "Wednesday" becomes "wednesday", matches index 2 and gives 3.
  const QString lower = text.toLower();
  for (size_t index = 0; index < kRepeatDayNames.size(); ++index) {
    if (lower == QLatin1String(kRepeatDayNames[index])) return static_cast<int>(index) + 1;
  }
  // The list in the message comes from the same table the search used, so it can't name a day that
  // would be refused.
  QStringList names;
  for (const char* name : kRepeatDayNames) names << QLatin1String(name);
  // Both values go through one arg call, so a "%2" inside the agent's text is quoted as it stands
  // and not filled with the list of days.
  throw RpcInvalidParams(QStringLiteral("\"%1\" is not a day of the week — use one of: %2")
                             .arg(text, names.join(QStringLiteral(", "))));
}

McpTool setTaskRepeat(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_repeat"),
      QStringLiteral("Repeat a task every N days, replacing any repeat pattern already on it — a "
                     "fixed interval, so \"every 30 days\" drifts across weekdays over time. For "
                     "a calendar-anchored pattern (\"last Friday of the month\") use "
                     "set_task_repeat_monthly; for specific weekdays use "
                     "set_task_repeat_weekdays."),
      ToolSchema::object(
          {{"id", repeatTaskIdProperty()},
           {"days",
            property("integer", "Repeat every this many days. 0 or negative stops repeating.")}},
          {"id", "days"}),
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Instances lie up to count × days × 24 hours out, so the interval is bounded; any
        // number below 1 stops repeating, down to the least the store's int holds.
        const qint64 days =
            requiredInt(args, "days", {std::numeric_limits<int>::min(), kMaxRepeatDays});
        // The bounds above lie within int, so the cast keeps the value. Numbers below 1 are passed
        // on too, because the store is what ends the repeat: 0 and -4 both stop it, 3660 is
        // accepted and 3661 is refused before this point.
        okOrThrow(repository->habits().setRepeatEvery(task.id, static_cast<int>(days)));
        // Uses the same boundary as the schema's "0 or negative", so the reply matches what was
        // asked of the store.
        if (days < 1) return QStringLiteral("\"%1\" no longer repeats.").arg(task.title);
        return QStringLiteral("\"%1\" now repeats every %2.")
            .arg(task.title, TaskTools::withCount(days, "day"));
      }};
}

McpTool setTaskRepeatMonthly(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_repeat_monthly"),
      QStringLiteral("Repeat a task on a calendar-anchored monthly pattern — \"the 2nd "
                     "Tuesday\" or \"the last Friday\" of every month — replacing any repeat "
                     "pattern already on it. Omit \"weekday\" to stop this kind of repeat."),
      ToolSchema::object(
          {{"id", repeatTaskIdProperty()},
           {"weekday", repeatDayChoices("Which day of the week. Omit to stop repeating this way.")},
           {"ordinal",
            property("integer", "1st through 4th occurrence in the month. Omit for \"last\".")}},
          {"id"}),
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const auto weekdayText = optionalString(args, "weekday");
        // No weekday means stop, whatever "ordinal" says; it isn't read on this path. An empty
        // rule clears the monthly pattern in the store.
        if (!weekdayText) {
          okOrThrow(repository->habits().setRelativeRecurrence(task.id, std::nullopt));
          return QStringLiteral("\"%1\" no longer repeats monthly.").arg(task.title);
        }
        RelativeRule rule;
        // Throws on an unknown day, so neither a bad weekday nor a bad ordinal reaches the store
        // and the old pattern stays in place.
        rule.weekday = _requiredWeekday(*weekdayText);
        // When "ordinal" is left out, rule.ordinal keeps its default, which stands for the last
        // such weekday of the month.
        if (const auto ordinal = optionalInt(args, "ordinal")) {
          // A month has at least 28 days, so each weekday occurs at least four times in it, while
          // a fifth is missing from many months; "last" covers that case. The test is made before
          // narrowing to int, so a huge number can't wrap into the range.
          if (*ordinal < 1 || *ordinal > 4) {
            throw RpcInvalidParams(
                QStringLiteral("\"ordinal\" must be between 1 and 4, or omitted for \"last\"."));
          }
          rule.ordinal = static_cast<int>(*ordinal);
        }
        okOrThrow(repository->habits().setRelativeRecurrence(task.id, rule));
        // The pattern is worded by the rule itself, so the reply describes exactly what was
        // stored.
        return QStringLiteral("\"%1\" now repeats: %2 of every month.")
            .arg(task.title, rule.label());
      }};
}

McpTool setTaskRepeatWeekdays(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_repeat_weekdays"),
      QStringLiteral("Repeat a task on a specific set of weekdays, e.g. Monday/Wednesday/Friday, "
                     "replacing any repeat pattern already on it. Pass an empty list to stop "
                     "this kind of repeat."),
      ToolSchema::object({{"id", repeatTaskIdProperty()},
                          {"weekdays", ToolSchema::array(repeatDayChoices(),
                                                         "The days it repeats on. Empty "
                                                         "stops repeating this way.")}},
                         {"id", "weekdays"}),
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // contains has to come first: reading a key that a const Json object lacks is not allowed,
        // so the type test may run only once the key is known to be there.
        if (!args.contains("weekdays") || !args["weekdays"].is_array())
          throw RpcInvalidParams(QStringLiteral("\"weekdays\" must be an array of day names"));
        WeekdaySetRule rule;
        for (const Json& item : args["weekdays"]) {
          if (!item.is_string()) continue;
          // Names become weekday numbers before they are collected, so spelling variants and
          // repeats fall together: "Monday", "monday" and "friday" give 1, 1 and 5, kept as 1 and
          // 5. One unknown name refuses the whole call, with nothing written yet.
          rule.selected.insert(_requiredWeekday(fromUtf8(item.get_ref<const std::string&>())));
        }
        // A request to stop is sent as no rule at all, so the store is never handed a weekday rule
        // without days.
        if (rule.selected.empty()) {
          okOrThrow(repository->habits().setWeekdaySetRecurrence(task.id, std::nullopt));
          return QStringLiteral("\"%1\" no longer repeats on specific weekdays.").arg(task.title);
        }
        okOrThrow(repository->habits().setWeekdaySetRecurrence(task.id, rule));
        return QStringLiteral("\"%1\" now repeats: %2.").arg(task.title, rule.label());
      }};
}

McpTool stopTaskRepeat(Repository repository) {
  return McpTool{
      QStringLiteral("stop_task_repeat"),
      QStringLiteral("Stops a task repeating, however it was set up (fixed interval, monthly, or "
                     "weekdays). Past instances are left alone; only future ones stop being "
                     "generated."),
      ToolSchema::object({{"id", repeatTaskIdProperty()}}, {"id"}), [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // A task without a recurrence id has no series to stop, so it is answered without a write.
        // This also guards the dereference in the next step.
        if (!task.recurrenceId) return QStringLiteral("\"%1\" was not repeating.").arg(task.title);
        // Stops the series by its recurrence id and not by the task's, so naming any instance that
        // carries the id has the same effect.
        okOrThrow(repository->habits().stopRecurrence(*task.recurrenceId));
        return QStringLiteral("\"%1\" no longer repeats.").arg(task.title);
      }};
}

McpTool getTaskRepeatFamily(Repository repository) {
  return McpTool{
      QStringLiteral("get_task_repeat_family"),
      QStringLiteral("List every instance sharing a repeating or duplicated task's lineage, "
                     "oldest first — the run of days its streak is computed from."),
      ToolSchema::object({{"id", property("string", "Any instance's task id.")}}, {"id"}),
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Looks up the lineage from the task's own id, so it covers duplicated tasks as well as
        // repeating ones, and a missing recurrence id is no reason to turn back here.
        TaskBlocks family = valueOrThrow(repository->habits().recurrenceFamily(task.id));
        // A task with no relatives yields at most itself, which is reported as having no lineage
        // instead of as a list of one.
        if (family.size() <= 1)
          return QStringLiteral("\"%1\" has no repeat or duplicate lineage.").arg(task.title);
        // Gives the oldest-first order the tool promises, whatever order the store returned.
        PlanningTools::sortByStartThenMade(family);
        QStringList lines{QStringLiteral("Lineage of \"%1\":").arg(task.title)};
        for (const TaskBlock& member : family) {
          // Shows the start's date without a time, since a streak is read from the days the
          // instances fall on; get_task_segments prints the time range because its pieces often
          // share a day.
          lines << QStringLiteral("%1 · %2  [%3]")
                       .arg(formatDateYear(member.start),
                            BlockStateX::name(TaskBlockX::blockState(member)), member.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

}  // namespace RecurrenceTools
}  // namespace nolvex
