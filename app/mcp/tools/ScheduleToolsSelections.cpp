// The schedule tools for saved selections: frozen lists of tasks and live filters.
#include <algorithm>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/PlanningToolSupport.h"
#include "mcp/tools/ScheduleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/filter/FilterRule.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

using ToolSchema::property;

namespace ScheduleTools {

namespace {

Json selectionIdProperty() {
  return property("string", "The saved selection id, from list_saved_selections.");
}

// An item of a list argument as text: a string as it is, anything else as its JSON form.
QString selectionItemText(const Json& item) {
  // A string is read by reference without its JSON quotes, and the type test must come first
  // because get_ref throws on any other type. A number such as 7 goes through dump and becomes
  // "7".
  return item.is_string() ? fromUtf8(item.get_ref<const std::string&>()) : fromUtf8(item.dump());
}

// The items of the list argument, each as named by nameOf's enum, repeats collapsed; anything
// but an array reads as none. The first unknown name is refused with the sentence.
template <class Enum, size_t N>
QList<Enum> selectionNamedSet(const Json& args, const char* key, const EnumNames<Enum, N>& names,
                              const char* refusal) {
  // Values keep the order in which they first appear, so the names of A, B, A give the list A, B.
  // An empty list comes back both for an absent key and for an empty array, and callers can't tell
  // the two apart.
  QList<Enum> set;
  // The presence test has to come first: args is const, so operator[] can't insert a missing key
  // and must not be used to look one up.
  if (!args.contains(key) || !args[key].is_array()) return set;
  for (const Json& item : args[key]) {
    const QString text = selectionItemText(item);
    bool known = false;
    for (const Enum value : names.values()) {
      // Only a string item can match. A number or null leaves known false and is refused below,
      // where text shows its JSON form.
      if (item.is_string() && names.nameOf(value) == text) {
        // A repeat is skipped but still counts as known, so it isn't refused.
        if (!set.contains(value)) set << value;
        known = true;
        break;
      }
    }
    // The throw drops the values gathered so far. saveFilter calls this while it is still building
    // its rule, so a refused name stops the call before its write.
    if (!known) throw RpcInvalidParams(QLatin1String(refusal) + text);
  }
  return set;
}

// The store offers the selections as a watch, and currentResultOf turns that into the single value
// a tool call needs. Frozen lists and live filters arrive in one collection, so listing and
// resolving both search the same set.
SavedSelections savedSelectionsNow(TaskRepository& repository) {
  return currentResultOf<SavedSelections>(
      [&](WatchReceiver<SavedSelections> receiver) {
        return repository.markers().watchSavedSelections(std::move(receiver));
      },
      "the saved selections");
}

}  // namespace

// An empty result leaves the rule's states unset, which the tool description defines as any state.
// Accepted names come from kBlockStateNames, not from the schema in saveFilter, so the two lists
// have to be kept in step.
QList<BlockState> _optionalStateSet(const Json& args) {
  return selectionNamedSet(args, "states", kBlockStateNames,
                           "\"states\" contains an unknown state: ");
}

// Works as the state reader does, with kTaskPriorityNames as the list of accepted names. The
// schema in saveFilter repeats those names by hand.
QList<TaskPriority> _optionalPrioritySet(const Json& args) {
  return selectionNamedSet(args, "priorities", kTaskPriorityNames,
                           "\"priorities\" contains an unknown priority: ");
}

// Reads the "tags" key. Tags have no fixed list of names, so nothing is refused: "home", "home", 7
// becomes "home", "7". The comparison is exact, so "Home" and "home" stay two tags.
QStringList _optionalStringSet(const Json& args) {
  QStringList set;
  if (!args.contains("tags") || !args["tags"].is_array()) return set;
  for (const Json& item : args["tags"]) {
    const QString text = selectionItemText(item);
    if (!set.contains(text)) set << text;
  }
  return set;
}

// The handler holds its own copy of the repository handle, because it runs long after this builder
// has returned. It prints one line per selection with the id last, which is the value the resolve
// and delete tools ask for.
McpTool listSavedSelections(Repository repository) {
  return McpTool{
      QStringLiteral("list_saved_selections"),
      QStringLiteral("List saved selections — either a frozen set of tasks or a live filter "
                     "re-evaluated every time. Use resolve_saved_selection to see what one "
                     "currently matches."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        const SavedSelections selections = savedSelectionsNow(*repository);
        if (selections.empty()) return QStringLiteral("No saved selections.");
        QStringList lines;
        for (const SavedSelection& selection : selections) {
          // The stored rule text is what tells the two kinds apart: a selection whose rule decodes
          // is described as a filter, and one without a decodable rule is shown as a frozen list.
          const auto rule = FilterRule::decode(selection.ruleJson);
          // The three-argument form of arg fills all places in one pass, so a name that happens to
          // contain %2 is printed as it is.
          lines << QStringLiteral("%1 — %2  [%3]")
                       .arg(selection.name, rule ? rule->describe() : QStringLiteral("frozen list"),
                            selection.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// Stores the ids themselves rather than a rule. The arguments are checked first and the store is
// called once at the end, so a refusal leaves nothing saved.
McpTool saveSelection(Repository repository) {
  return McpTool{
      QStringLiteral("save_selection"),
      QStringLiteral("Save a fixed list of tasks under a name — frozen at the moment you save "
                     "it, unlike save_filter which stays live."),
      ToolSchema::object(
          {{"name", property("string", "What to call it.")},
           {"ids", ToolSchema::array(ToolSchema::ofType("string"), "The task ids to save.")}},
          {"name", "ids"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString name = requiredString(args, "name");
        if (!args.contains("ids") || !args["ids"].is_array())
          throw RpcInvalidParams(QStringLiteral("\"ids\" must be an array of task ids"));
        QStringList ids;
        // Ids are passed on in the order given, without looking the tasks up or collapsing
        // repeats. The count in the reply is therefore the number of ids received. An empty array
        // passes the check above and is handed to the store too.
        for (const Json& item : args["ids"]) ids << selectionItemText(item);
        const SavedSelection saved = valueOrThrow(repository->markers().saveSelection(name, ids));
        return QStringLiteral("Saved \"%1\" with %2  [%3].")
            .arg(name, TaskTools::withCount(ids.size(), "task"), saved.id);
      }};
}

// Builds a FilterRule from the arguments and stores the rule, not its matches. No task is read
// here; matching is left to resolve_saved_selection.
McpTool saveFilter(Repository repository) {
  return McpTool{
      QStringLiteral("save_filter"),
      QStringLiteral("Save a live filter under a name — re-evaluated every time it's resolved, "
                     "so it always reflects the current state rather than freezing a list. Unset "
                     "fields mean \"any\"."),
      ToolSchema::object(
          {{"name", property("string", "What to call it.")},
           {"states",
            ToolSchema::array(ToolSchema::choices("string", {"upcoming", "active", "completed",
                                                             "missed", "partial", "cancelled"}),
                              "Only tasks in one of these states.")},
           {"priorities",
            ToolSchema::array(ToolSchema::choices("string", {"none", "low", "medium", "high"}),
                              "Only tasks with one of these priorities.")},
           {"trackId", property("string", "Only tasks on this lane.")},
           {"withinDays", property("integer",
                                   "Only tasks starting within this many days of now, either "
                                   "direction.")},
           {"text", property("string", "Only tasks whose title or notes contain this.")},
           {"includeUnscheduled",
            property("boolean", "Whether to include tasks with no time yet. Defaults to false.")},
           {"tags", ToolSchema::array(ToolSchema::ofType("string"),
                                      "Only tasks carrying every one of these tags.")}},
          {"name"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString name = requiredString(args, "name");
        FilterRule rule;
        // Every field is read before the write below, so an argument refused by one of the readers
        // ends the call with nothing stored. Fields left out stay as empty lists or empty
        // optionals.
        rule.states = _optionalStateSet(args);
        rule.priorities = _optionalPrioritySet(args);
        rule.track = optionalString(args, "trackId");
        rule.within = optionalInt(args, "withinDays");
        rule.text = optionalString(args, "text");
        // The default of false promised in the schema is applied here, since tray is a plain bool
        // with no unset state.
        rule.tray = optionalBool(args, "includeUnscheduled").value_or(false);
        rule.tags = _optionalStringSet(args);
        const SavedSelection saved = valueOrThrow(repository->markers().saveFilter(name, rule));
        // describe() puts the rule into words, the same call list_saved_selections makes on the
        // decoded rule, so the caller can check at once how the arguments were understood.
        return QStringLiteral("Saved the filter \"%1\" (%2)  [%3].")
            .arg(name, rule.describe(), saved.id);
      }};
}

// Finds the selection by id in the current collection, then lets the store work out its tasks for
// either kind. An unknown id is an error, while a known selection without matches is an ordinary
// answer.
McpTool resolveSavedSelection(Repository repository) {
  return McpTool{QStringLiteral("resolve_saved_selection"),
                 QStringLiteral("List the tasks a saved selection or filter currently matches."),
                 ToolSchema::object({{"id", selectionIdProperty()}}, {"id"}), McpToolAccess::reads,
                 [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   const SavedSelections selections = savedSelectionsNow(*repository);
                   // The ids are compared exactly. The iterator points into the local selections,
                   // which therefore has to stay alive until the last use of found.
                   const auto found = std::find_if(
                       selections.begin(), selections.end(),
                       [&id](const SavedSelection& selection) { return selection.id == id; });
                   // This test must come before found is dereferenced. The refusal names the tool
                   // that lists valid ids so that the caller can recover.
                   if (found == selections.end()) {
                     throw RpcInvalidParams(QStringLiteral("No saved selection with id \"%1\". Use "
                                                           "list_saved_selections to find one.")
                                                .arg(id));
                   }
                   TaskBlocks tasks = valueOrThrow(repository->markers().resolveSelection(*found));
                   if (tasks.empty())
                     return QStringLiteral("\"%1\" matches nothing right now.").arg(found->name);
                   // Sorting happens on the local result, so the reply follows this order even for
                   // a frozen list whose ids were saved in another.
                   PlanningTools::sortByStartThenMade(tasks);
                   QStringList lines;
                   for (const TaskBlock& task : tasks) {
                     // Trimming affects only the printed line. A title of blanks becomes
                     // "(untitled)" and can still be told apart by its id.
                     const QString title = task.title.trimmed();
                     // The parentheses keep the id outside the choice, so it follows both the real
                     // title and the placeholder.
                     lines << (title.isEmpty() ? QStringLiteral("(untitled)") : title) +
                                  QStringLiteral("  [") + task.id + QLatin1Char(']');
                   }
                   return lines.join(QLatin1Char('\n'));
                 }};
}

// One tool removes both kinds, because they share one collection and one id argument.
McpTool deleteSavedSelection(Repository repository) {
  return McpTool{QStringLiteral("delete_saved_selection"),
                 QStringLiteral("Delete a saved selection or filter."),
                 ToolSchema::object({{"id", selectionIdProperty()}}, {"id"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   // The selection isn't looked up first, so the handling of an unknown id is up
                   // to the store. That is also why the reply gives no name.
                   okOrThrow(repository->markers().deleteSavedSelection(id));
                   return QStringLiteral("Deleted the saved selection.");
                 }};
}

}  // namespace ScheduleTools
}  // namespace nolvex
