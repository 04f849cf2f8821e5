/*
 * Builds the tools for pins, timeline lanes and the search across everything written down, and
 * returns them as one list. A handler reads what arguments it has, makes one call on a store
 * reached through the shared repository, turns a failed result into an exception and answers with
 * a short text. The two listings read through a live watch that is cancelled at once. They print
 * ids in brackets, and those ids are what the changing tools expect back. Arguments are read
 * before the store is called, so a refused one leaves the data as it was.
 */
#include "mcp/tools/WorkspaceTools.h"

#include <QStringList>
#include <optional>

#include "data/AppSchema.h"
#include "data/DatabaseWatch.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/ArgbArgument.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/links/SearchHit.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSearchStore.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

using ToolSchema::property;

namespace WorkspaceTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

// Shared by the pin tools, so they all point the caller to the same place for an id.
Json pinIdProperty() {
  return property("string", "The pin id, from list_pins.");
}

Json laneIdProperty() {
  return property("string", "The lane id, from list_tracks.");
}

// The label that opens each line of search_everything. The switch has no default, which lets a
// compiler warn when a new kind is added without a label.
QString searchKindName(SearchHitKind kind) {
  switch (kind) {
    case SearchHitKind::task:
      return QStringLiteral("Task");
    case SearchHitKind::pin:
      return QStringLiteral("Pin");
    case SearchHitKind::dailyNote:
      return QStringLiteral("Daily note");
    case SearchHitKind::boardNote:
      return QStringLiteral("Board");
    case SearchHitKind::attachment:
      return QStringLiteral("File");
  }
  // Reached only by a value outside the cases above; the function has to return something on that
  // path too.
  return QStringLiteral("Task");
}

McpTool listPins(Repository repository) {
  return McpTool{QStringLiteral("list_pins"),
                 QStringLiteral("List every pin — small scratch notes kept always-visible, not "
                                "attached to a task."),
                 ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
                   // The store offers pins as a live query, so this takes its first result and
                   // drops the watch. The lambda may capture by reference because it is used only
                   // during this call. If no result arrives at once, a ToolStorageError names "the
                   // pins".
                   const Pins pins = currentResultOf<Pins>(
                       [&](WatchReceiver<Pins> receiver) {
                         return repository->markers().watchPins(std::move(receiver));
                       },
                       "the pins");
                   if (pins.empty()) return QStringLiteral("No pins.");
                   QStringList lines;
                   for (const Pin& pin : pins) {
                     // The body comes first and the id last, as in "Buy stamps (collapsed)  [id]".
                     // An empty body gets a placeholder, so that the line does not start with a
                     // bare id.
                     lines << (pin.body.isEmpty() ? QStringLiteral("(empty)") : pin.body) +
                                  (pin.collapsed ? QStringLiteral(" (collapsed)") : QString()) +
                                  QStringLiteral("  [") + pin.id + QLatin1Char(']');
                   }
                   return lines.join(QLatin1Char('\n'));
                 }};
}

McpTool addPin(Repository repository) {
  return McpTool{
      QStringLiteral("add_pin"),
      QStringLiteral("Add a pin — a small scratch note kept always-visible, not attached to a "
                     "task."),
      ToolSchema::object(
          {{"body", property("string", "What it says.")},
           {"color",
            property("integer",
                     "ARGB colour as one integer. Omit for an automatically-chosen one.")}}),
      McpToolAccess::changes, [repository](const Json& args) {
        // The body is optional: without one, a pin with empty text is added, which list_pins then
        // shows as "(empty)".
        const QString body = optionalString(args, "body").value_or(QString());
        const std::optional<qint64> color = optionalInt(args, "color");
        // Keeps the low 32 bits, so a colour written as a signed number works too: -16776961
        // becomes 0xFF0000FF, the same as 4278190335. The cast to unsigned comes first so that the
        // mask works on a well-defined bit pattern. An absent colour stays absent, which asks the
        // store to choose one.
        const std::optional<quint32> argb =
            color ? std::optional(static_cast<quint32>(static_cast<quint64>(*color) & 0xFFFFFFFFu))
                  : std::nullopt;
        const Pin pin = valueOrThrow(repository->markers().addPin(body, argb));
        // The reply carries the new id, so the caller can change or delete the pin without listing
        // them first.
        return QStringLiteral("Added a pin  [%1].").arg(pin.id);
      }};
}

McpTool setPinText(Repository repository) {
  return McpTool{
      QStringLiteral("set_pin_text"), QStringLiteral("Replace a pin's text."),
      ToolSchema::object({{"id", pinIdProperty()}, {"body", property("string", "The new text.")}},
                         {"id", "body"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        const QString body = requiredString(args, "body", true);
        // A failed write throws here, so the confirmation below is sent only after the store has
        // reported success.
        okOrThrow(repository->markers().setPinText(id, body));
        return QStringLiteral("Updated the pin.");
      }};
}

McpTool setPinColor(Repository repository) {
  return McpTool{QStringLiteral("set_pin_color"), QStringLiteral("Change a pin's colour."),
                 ToolSchema::object({{"id", pinIdProperty()},
                                     {"color", property("integer", "ARGB colour as one integer.")}},
                                    {"id", "color"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   const auto given = args.find("color");
                   // A missing key and a value that argbOfNumber cannot turn into a colour both
                   // end up as an empty optional, so the one refusal below covers both. The end
                   // test has to come first, because the iterator may not be dereferenced
                   // otherwise.
                   const std::optional<quint32> color =
                       given == args.end() ? std::nullopt : ArgbArgument::argbOfNumber(*given);
                   if (!color) {
                     throw RpcInvalidParams(
                         QStringLiteral("\"color\" is required and must be an ARGB integer"));
                   }
                   okOrThrow(repository->markers().setPinColor(id, *color));
                   return QStringLiteral("Recoloured the pin.");
                 }};
}

McpTool setPinCollapsed(Repository repository) {
  return McpTool{
      QStringLiteral("set_pin_collapsed"), QStringLiteral("Collapse or expand a pin."),
      ToolSchema::object(
          {{"id", pinIdProperty()},
           {"collapsed", property("boolean", "true to collapse it, false to expand it.")}},
          {"id", "collapsed"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        // Required, with no default: the tool sets a given state and does not toggle, so repeating
        // a call asks for the same state again.
        const bool collapsed = requiredBool(args, "collapsed");
        okOrThrow(repository->markers().setPinCollapsed(id, collapsed));
        return collapsed ? QStringLiteral("Collapsed the pin.")
                         : QStringLiteral("Expanded the pin.");
      }};
}

McpTool deletePin(Repository repository) {
  return McpTool{
      QStringLiteral("delete_pin"),
      QStringLiteral("Remove a pin for good — pins are scratch notes, not undo-tracked."),
      ToolSchema::object({{"id", pinIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        // Nothing here keeps a copy of the pin, so its text cannot be brought back from this
        // reply.
        okOrThrow(repository->markers().deletePin(id));
        return QStringLiteral("Removed the pin.");
      }};
}

McpTool searchEverything(Repository repository) {
  return McpTool{
      QStringLiteral("search_everything"),
      QStringLiteral("Search across everything written down in Nolvex, not just tasks: pins, "
                     "daily notes, moodboard notes, and attachment filenames. Use search_tasks "
                     "instead when only tasks matter — it tolerates typos search_everything does "
                     "not weight as heavily."),
      ToolSchema::object({{"query", property("string", "Text to look for.")}}, {"query"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const QString query = requiredString(args, "query");
        // No limit is passed and no total comes back, so unlike search_tasks the reply has no
        // closing line about results left out.
        const QList<SearchHit> hits =
            valueOrThrow(repository->taskSearch().searchEverything(query));
        if (hits.isEmpty()) return QStringLiteral("Nothing matches \"%1\".").arg(query);
        QStringList lines;
        lines.reserve(hits.size());
        for (const SearchHit& hit : hits) {
          QString line = searchKindName(hit.kind) + QStringLiteral(": ") + hit.title;
          // Text and id are both optional in a hit, and each part is added only when present. A
          // full line reads "Pin: Groceries — milk, eggs  [id]"; one with neither is just "File:
          // plan.pdf".
          if (hit.text && !hit.text->isEmpty()) line += QStringLiteral(" — ") + *hit.text;
          if (hit.id) line += QStringLiteral("  [") + *hit.id + QLatin1Char(']');
          lines << line;
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool listTracks(Repository repository) {
  return McpTool{QStringLiteral("list_tracks"),
                 QStringLiteral("List the named timeline lanes tasks are laid out across."),
                 ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
                   // The same one-time read of a live query as in list_pins. Lanes are read
                   // through the task store, while the tools that change them go through the lane
                   // store.
                   const Tracks lanes = currentResultOf<Tracks>(
                       [&](WatchReceiver<Tracks> receiver) {
                         return repository->tasks().watchTracks(std::move(receiver));
                       },
                       "the lanes");
                   if (lanes.empty()) return QStringLiteral("No lanes.");
                   QStringList lines;
                   for (const Track& lane : lanes) {
                     // A lane with a cospaceId is marked as shared, which warns the caller that
                     // renaming or removing it may concern others.
                     lines << lane.name +
                                  (lane.cospaceId
                                       ? QStringLiteral("  (clan lane — shared with that clan)")
                                       : QString()) +
                                  QStringLiteral("  [") + lane.id + QLatin1Char(']');
                   }
                   return lines.join(QLatin1Char('\n'));
                 }};
}

McpTool addTrack(Repository repository) {
  return McpTool{
      QStringLiteral("add_track"),
      QStringLiteral("Add a new timeline lane. Omit \"name\" for an automatically-generated one."),
      ToolSchema::object(
          {{"name", property("string", "What to call it. Omit to auto-generate one.")}}),
      McpToolAccess::changes, [repository](const Json& args) {
        const std::optional<QString> name = optionalString(args, "name");
        // A missing name takes a separate store call that makes one up, instead of passing an
        // empty name to addTrack.
        const Track lane = valueOrThrow(name ? repository->lanes().addTrack(*name)
                                             : repository->lanes().addNextTrack());
        // The name is taken from the lane the store returned, not from the argument, so a
        // generated name is reported as well. Name and id go in through one arg call, which keeps
        // a "%2" inside a name from being replaced.
        return QStringLiteral("Added lane \"%1\"  [%2].").arg(lane.name, lane.id);
      }};
}

McpTool renameTrack(Repository repository) {
  return McpTool{
      QStringLiteral("rename_track"), QStringLiteral("Rename a timeline lane."),
      ToolSchema::object({{"id", laneIdProperty()}, {"name", property("string", "The new name.")}},
                         {"id", "name"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        const QString name = requiredString(args, "name");
        // The id is passed on without a lookup here, so an id the store reports as an error
        // surfaces as a storage error, not as a refused argument.
        okOrThrow(repository->lanes().renameTrack(id, name));
        return QStringLiteral("Renamed the lane to \"%1\".").arg(name);
      }};
}

McpTool deleteTrack(Repository repository) {
  return McpTool{
      QStringLiteral("delete_track"),
      QStringLiteral("Remove a timeline lane. Refused if it still has tasks on it — move or delete "
                     "those first."),
      ToolSchema::object({{"id", laneIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        // The id is compared with the default lane before the store is called. The store call
        // below is described only by whether the lane is empty, so an empty default lane needs
        // this separate refusal.
        const QString id = requiredString(args, "id");
        // New tasks, focus sessions and placement all start from this lane, so it stays.
        if (id == QLatin1String(kDefaultLaneId)) {
          throw RpcInvalidParams(QStringLiteral(
              "The default lane cannot be removed — rename it with rename_track instead."));
        }
        // There are three outcomes: a storage failure throws inside valueOrThrow, false means
        // tasks remain and becomes a refusal, and true means the lane is gone. Checking and
        // deleting are one store call, so this code has no gap between them in which a task could
        // be added.
        if (!valueOrThrow(repository->lanes().deleteTrackIfEmpty(id))) {
          throw RpcInvalidParams(
              QStringLiteral("That lane still has tasks on it — move or delete them first."));
        }
        return QStringLiteral("Removed the lane.");
      }};
}

}  // namespace

}  // namespace WorkspaceTools

// Each builder takes its own copy of the shared pointer and its handler keeps one, so the
// repository lives at least as long as any of these tools. The vector keeps the order written
// here, and a new builder takes effect only once it is added to this list.
std::vector<McpTool> buildTarpinWorkspaceTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace WorkspaceTools;
  return {listPins(repository),         addPin(repository),          setPinText(repository),
          setPinColor(repository),      setPinCollapsed(repository), deletePin(repository),
          searchEverything(repository), listTracks(repository),      addTrack(repository),
          renameTrack(repository),      deleteTrack(repository)};
}

}  // namespace nolvex
