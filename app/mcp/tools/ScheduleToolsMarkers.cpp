// The schedule tools for markers and occasions, and the family's builder.
#include <algorithm>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/PlanningToolSupport.h"
#include "mcp/tools/ScheduleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

using ToolSchema::property;

// Assembles the schedule tool family and defines its marker and occasion tools. A handler reads
// and checks its arguments, makes one call on the marker store and answers with text; a bad
// argument or a failed store call throws before any reply is built. The listing tools share one
// ordering, so equal times come out the same way on each call, and they print ids in brackets that
// the changing tools take back as "id". Markers and occasions are both held as Marker values,
// which is why they share the label and order helpers.
std::vector<McpTool> buildTarpinScheduleTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace ScheduleTools;
  // The position in this list is the position in the returned vector, so a new tool's place here
  // matters. Each factory receives its own copy of the shared pointer, which keeps the repository
  // alive for as long as the handler that captured it.
  return {listMarkers(repository),          addMarker(repository),
          moveMarker(repository),           renameMarker(repository),
          setMarkerNotify(repository),      deleteMarker(repository),
          listOccasions(repository),        addOccasion(repository),
          updateOccasion(repository),       getOccasionsDue(repository),
          listSavedSelections(repository),  saveSelection(repository),
          saveFilter(repository),           resolveSavedSelection(repository),
          deleteSavedSelection(repository), scheduleTask(repository),
          unscheduleTask(repository),       rippleMoveTask(repository),
          relocateTask(repository)};
}

namespace ScheduleTools {

namespace {

// Shared by the four tools that act on an existing marker. The occasion update describes its id
// separately, since that one comes from list_occasions.
Json markerIdProperty() {
  return property("string", "The marker id.");
}

// An empty label reads "(unnamed)"; one of blanks only is shown as it is.
QString markerLabelText(const Marker& marker) {
  return marker.label.isEmpty() ? QStringLiteral("(unnamed)") : marker.label;
}

// By time; markers of the same time in the order they were made, then by id, so a list never
// reshuffles.
bool markerComesFirst(const Marker& a, const Marker& b) {
  // Each field is compared only when the ones before it are equal, which gives the strict ordering
  // that std::stable_sort requires. Two markers at 09:00 made at 08:00 and 08:05 come out in that
  // order; had both been made at 08:00, the smaller id would go first.
  if (a.time != b.time) return a.time < b.time;
  if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
  return a.id < b.id;
}

// Takes the list by value, so the sort works on its own copy and the caller's list keeps its
// order.
Markers inMarkerOrder(Markers markers) {
  std::stable_sort(markers.begin(), markers.end(), markerComesFirst);
  return markers;
}

// The markers a live marker query holds now, in marker order.
template <class StartWatch>
Markers markersNow(StartWatch&& startWatch) {
  // The store offers markers as a watch that reports to a receiver, while a tool needs a single
  // answer. The caller passes a callable that starts the watch, currentResultOf supplies the
  // receiver and yields the current list, and the sort comes last.
  return inMarkerOrder(
      currentResultOf<Markers>(std::forward<StartWatch>(startWatch), "the markers"));
}

}  // namespace

// Keeps "not given" apart from a given value, because the two callers treat absence differently:
// addOccasion falls back to yearly and updateOccasion leaves the field alone. The text "none" is a
// given value, so it sets the recurrence and does not count as missing.
std::optional<MarkerRecurrence> _optionalRecurrence(const Json& args) {
  const auto text = optionalString(args, "recurrence");
  if (!text) return std::nullopt;
  return TaskTools::oneOf(kMarkerRecurrenceNames, *text, "recurrence");
}

McpTool listMarkers(Repository repository) {
  return McpTool{
      QStringLiteral("list_markers"),
      QStringLiteral("List plain timeline pings (not occasions — see list_occasions) in a date "
                     "range."),
      ToolSchema::object({{"from", property("string", "ISO 8601 start of the range.")},
                          {"to", property("string", "ISO 8601 end of the range.")}},
                         {"from", "to"}),
      McpToolAccess::reads, [repository](const Json& args) {
        // Both ends are parsed before the query starts, so an unreadable date fails without a
        // watch being opened.
        const QDateTime from = requiredDate(args, "from");
        const QDateTime to = requiredDate(args, "to");
        // The receiver is moved on to the store because this lambda has no further use for it.
        const Markers markers = markersNow([&](WatchReceiver<Markers> receiver) {
          return repository->markers().watchMarkersInRange(from, to, std::move(receiver));
        });
        // Without this an empty range would be answered with an empty string.
        if (markers.empty()) return QStringLiteral("No markers in that range.");
        QStringList lines;
        for (const Marker& marker : markers) {
          // All four texts go into one arg call, so a label containing something like "%4" is
          // printed as written and not filled in. The clock time is shown because a marker stands
          // for a moment, not a day.
          lines << QStringLiteral("%1 at %2 %3  [%4]")
                       .arg(markerLabelText(marker), formatDateYear(marker.time),
                            formatClock(marker.time), marker.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool addMarker(Repository repository) {
  return McpTool{
      QStringLiteral("add_marker"),
      QStringLiteral("Drop a one-off ping on the timeline at a specific moment."),
      ToolSchema::object(
          {{"time", property("string", "ISO 8601 local time.")},
           {"label", property("string", "What it marks.")},
           {"notify", property("boolean", "Whether it reminds you. Defaults to true.")}},
          {"time", "label"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QDateTime time = requiredDate(args, "time");
        const QString label = requiredString(args, "label", true);
        // The default applies only when the argument is missing; an explicit false is kept.
        const bool notify = optionalBool(args, "notify").value_or(true);
        // The store returns the finished marker, and its id is needed in the reply so that the
        // caller can move, rename or delete it later.
        const Marker marker = valueOrThrow(repository->markers().addMarker(time, label, notify));
        return QStringLiteral("Added a marker at %1  [%2].").arg(formatDateYear(time), marker.id);
      }};
}

McpTool moveMarker(Repository repository) {
  return McpTool{QStringLiteral("move_marker"), QStringLiteral("Move a marker to a new time."),
                 ToolSchema::object({{"id", markerIdProperty()},
                                     {"time", property("string", "New ISO 8601 local time.")}},
                                    {"id", "time"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   // The id goes to the store as it was given, with no lookup here first, so an id
                   // the store refuses surfaces through okOrThrow.
                   const QString id = requiredString(args, "id");
                   const QDateTime time = requiredDate(args, "time");
                   okOrThrow(repository->markers().moveMarker(id, time));
                   return QStringLiteral("Moved the marker.");
                 }};
}

// Changes the label alone; the time and the reminder have tools of their own.
McpTool renameMarker(Repository repository) {
  return McpTool{QStringLiteral("rename_marker"), QStringLiteral("Rename a timeline marker."),
                 ToolSchema::object(
                     {{"id", markerIdProperty()}, {"label", property("string", "The new label.")}},
                     {"id", "label"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   const QString label = requiredString(args, "label", true);
                   okOrThrow(repository->markers().renameMarker(id, label));
                   return QStringLiteral("Renamed the marker.");
                 }};
}

McpTool setMarkerNotify(Repository repository) {
  return McpTool{
      QStringLiteral("set_marker_notify"),
      QStringLiteral("Turn a marker's reminder on or off without deleting it."),
      ToolSchema::object({{"id", markerIdProperty()},
                          {"notify", property("boolean", "true to remind, false to stay silent.")}},
                         {"id", "notify"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        // Required and without a default, unlike in addMarker: the call exists to choose one of
        // the two states, so leaving it out says nothing.
        const bool notify = requiredBool(args, "notify");
        okOrThrow(repository->markers().setMarkerNotify(id, notify));
        // The wording follows the requested value, which the store has accepted by this point.
        return notify ? QStringLiteral("The marker will remind you.")
                      : QStringLiteral("The marker will stay silent.");
      }};
}

McpTool deleteMarker(Repository repository) {
  return McpTool{QStringLiteral("delete_marker"), QStringLiteral("Remove a timeline marker."),
                 ToolSchema::object({{"id", markerIdProperty()}}, {"id"}), McpToolAccess::changes,
                 [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   // Throws if the store reports a failure, so the confirmation below is not given
                   // for a deletion that failed.
                   okOrThrow(repository->markers().deleteMarker(id));
                   return QStringLiteral("Removed the marker.");
                 }};
}

McpTool listOccasions(Repository repository) {
  return McpTool{
      QStringLiteral("list_occasions"),
      QStringLiteral("List every occasion — a birthday, salary day, renewal, or anything else "
                     "that comes round again and never belongs on the timeline as work."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        // Uses the same one-time reading of a watch as listMarkers, but with no date range, so the
        // query has nothing to capture except the repository.
        const Markers markers = markersNow([&](WatchReceiver<Markers> receiver) {
          return repository->markers().watchOccasions(std::move(receiver));
        });
        if (markers.empty()) return QStringLiteral("No occasions.");
        QStringList lines;
        for (const Marker& marker : markers) {
          // The date is the marker's own stored one, whereas getOccasionsDue prints the occurrence
          // that is due. The lead days pass through QString::number because the arg form with
          // several values takes strings only.
          lines << QStringLiteral("%1 — %2, %3, %4 day(s) lead time  [%5]")
                       .arg(markerLabelText(marker), formatDateYear(marker.time), marker.recurrence,
                            QString::number(marker.leadDays), marker.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool addOccasion(Repository repository) {
  return McpTool{QStringLiteral("add_occasion"),
                 QStringLiteral("Add a recurring occasion — a birthday, salary day, renewal."),
                 ToolSchema::object(
                     {{"date", property("string", "ISO 8601 date of the (first) occurrence.")},
                      {"label", property("string", "What it is.")},
                      {"recurrence", property("string", {"none", "yearly", "monthly"},
                                              "How often it comes round. Defaults to yearly.")},
                      {"leadDays", property("integer",
                                            "Days of advance warning before the date itself. "
                                            "Defaults to 0.")},
                      {"notify", property("boolean", "Whether it reminds you. Defaults to true.")}},
                     {"date", "label"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const QDateTime date = requiredDate(args, "date");
                   const QString label = requiredString(args, "label", true);
                   // An absent recurrence becomes yearly here, before the store call, so the store
                   // is given a definite value. A recurrence that is present but unknown has
                   // already thrown inside the helper.
                   const MarkerRecurrence recurrence =
                       _optionalRecurrence(args).value_or(MarkerRecurrence::yearly);
                   // Without a lead time the occasion gets 0 days of advance warning.
                   const qint64 leadDays = optionalInt(args, "leadDays").value_or(0);
                   const bool notify = optionalBool(args, "notify").value_or(true);
                   const Marker marker = valueOrThrow(repository->markers().addOccasion(
                       date, label, leadDays, notify, recurrence));
                   return QStringLiteral("Added the occasion \"%1\"  [%2].").arg(label, marker.id);
                 }};
}

McpTool updateOccasion(Repository repository) {
  return McpTool{
      QStringLiteral("update_occasion"),
      QStringLiteral("Change an occasion's recurrence, lead time or reminder. Only the fields "
                     "passed are touched."),
      ToolSchema::object(
          {{"id", property("string", "The occasion id, from list_occasions.")},
           {"recurrence", ToolSchema::choices("string", {"none", "yearly", "monthly"})},
           {"leadDays", property("integer", "Days of advance warning.")},
           {"notify", property("boolean", "Whether it reminds you.")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "id");
        // Three optional fields, where an empty one means "leave as it is". That is how an omitted
        // argument differs from one set to 0 or false.
        MarkerStore::OccasionChanges changes;
        changes.recurrence = _optionalRecurrence(args);
        changes.leadDays = optionalInt(args, "leadDays");
        changes.notify = optionalBool(args, "notify");
        // Tests whether a field is present, not what it holds. A call with only "notify" set to
        // false, or only "leadDays" set to 0, therefore counts as a change and goes through.
        if (!changes.recurrence && !changes.leadDays && !changes.notify) {
          // Thrown before the store is called, so a request without changes is reported to the
          // caller and not confirmed as an update.
          throw RpcInvalidParams(QStringLiteral(
              "Nothing to change — pass at least one of recurrence, leadDays or notify."));
        }
        okOrThrow(repository->markers().updateOccasion(id, changes));
        return QStringLiteral("Updated the occasion.");
      }};
}

McpTool getOccasionsDue(Repository repository) {
  return McpTool{
      QStringLiteral("get_occasions_due"),
      QStringLiteral("Occasions due today, or coming up within their own lead time."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        // Not const, unlike the lists above, because it is sorted in place.
        QList<DueOccasion> due = valueOrThrow(repository->markers().occasionsDue());
        // A DueOccasion wraps a marker, so the order is taken from the marker inside and ties are
        // settled by the same rules as in the other lists.
        std::stable_sort(due.begin(), due.end(), [](const DueOccasion& a, const DueOccasion& b) {
          return markerComesFirst(a.marker, b.marker);
        });
        if (due.isEmpty()) return QStringLiteral("No occasions due.");
        QStringList lines;
        for (const DueOccasion& occasion : due) {
          // Prints the due date and not the marker's stored time. The suffix has two cases: a
          // lead-up reads "(coming up)" and the rest read "(today)".
          lines << QStringLiteral("%1 — %2%3  [%4]")
                       .arg(markerLabelText(occasion.marker), formatDateYear(occasion.due),
                            occasion.isLeadUp ? QStringLiteral(" (coming up)")
                                              : QStringLiteral(" (today)"),
                            occasion.marker.id);
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

}  // namespace ScheduleTools
}  // namespace nolvex
