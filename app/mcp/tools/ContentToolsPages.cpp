// The content tools for one page of a task: its notes, its checklist, which built-in sections it
// shows, and whether the task's board goes into exports.
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/ContentTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/board/BoardLayout.h"
#include "models/page/PageLayout.h"
#include "models/page/PageSectionLabel.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/BoardStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

using ToolSchema::property;

namespace ContentTools {

namespace {

// The six sections an agent is offered; the reader takes all eleven.
constexpr const char* kOfferedSectionNames[] = {"properties", "description", "checklist",
                                                "canvas",     "board",       "utilities"};

Json pageTaskIdProperty() {
  return property("string", "The task id.");
}

// The two section tools use this one, and their schemas leave "page" out of the required list. The
// notes and checklist tools describe "page" themselves and require it.
Json defaultPageProperty() {
  return property("integer", "Which page (1-based). Defaults to 1.");
}

// The steps of "items", every entry checked before any is made.
QList<ChecklistItem> agentChecklistOf(const Clock& clock, const Json& args) {
  // Arguments that are not an object, a missing "items" and an "items" of another type all get the
  // same refusal. The iterator is compared with end() before it is read, so a missing key is never
  // dereferenced.
  const auto items = args.is_object() ? args.find("items") : args.end();
  if (items == args.end() || !items->is_array())
    throw RpcInvalidParams(QStringLiteral("items must be an array"));
  // The entries are first gathered as plain pairs. If the third of five is bad, the refusal is
  // thrown before _agentStep has run for the first.
  QList<std::pair<QString, bool>> steps;
  for (const Json& entry : *items) {
    // Each earlier entry has either been appended or ended the call, so the size of the list is
    // the index of the current entry. It counts from zero: a bad second entry is reported as
    // items[1].
    const QString at = QString::number(steps.size());
    if (!entry.is_object())
      throw RpcInvalidParams(QStringLiteral("items[%1] must be an object").arg(at));
    // A missing text, one that is not a string and one of blanks alone all become an empty string
    // here, so one check covers the three. The type is tested first because get_ref throws its own
    // error on a mismatch. The trimmed form is also the one kept for the step.
    const auto text = entry.find("text");
    const QString trimmed = text != entry.end() && text->is_string()
                                ? fromUtf8(text->get_ref<const std::string&>()).trimmed()
                                : QString();
    if (trimmed.isEmpty())
      throw RpcInvalidParams(QStringLiteral("items[%1] needs a non-empty \"text\"").arg(at));
    // "done" is read leniently, unlike "text": when it is missing or not a boolean, such as 1 or
    // "true", the step simply counts as not ticked.
    const auto done = entry.find("done");
    steps.append({trimmed, done != entry.end() && done->is_boolean() && done->get<bool>()});
  }
  // An empty "items" array passes through both loops and gives an empty list, which the caller
  // then writes as the page's new checklist.
  QList<ChecklistItem> made;
  // The size is read before the new step is appended, so the steps get the positions 0, 1, 2 in
  // the order the agent sent them.
  for (const auto& [text, done] : steps)
    made << _agentStep(clock, static_cast<int>(made.size()), text, done);
  return made;
}

}  // namespace

// The handler holds its own copy of the shared pointer, so the repository lives at least as long
// as the tool does.
McpTool setPageNotes(Repository repository) {
  return McpTool{
      QStringLiteral("set_page_notes"),
      QStringLiteral("Replace the notes on one of a task's pages. For page 1 this is the same "
                     "field update_task's \"notes\" sets — use this tool for page 2 and up, which "
                     "update_task can't reach."),
      ToolSchema::object({{"id", pageTaskIdProperty()},
                          {"page", property("integer", "Which page (1-based).")},
                          {"notes", property("string", "The replacement notes text.")}},
                         {"id", "page", "notes"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // The result is dropped on purpose; the call is here to refuse a missing page. requirePage
        // alone also serves the tools where "page" may be left out, so it cannot be relied on for
        // that.
        requiredInt(args, "page");
        const QString notes = requiredString(args, "notes", true);
        const int page = TaskTools::requirePage(task, args);
        // The task, notes and page have all been settled by now, so a refused argument ends the
        // call before the write step is opened.
        TaskTools::writeInOneStep(*repository, [&] {
          okOrThrow(repository->pages().setPageDescription(task.id, page, notes));
        });
        // Passing both values in one arg call fills the places in a single pass. With chained
        // calls, a title that itself contains "%2" would be taken for a place to fill.
        return QStringLiteral("Updated the notes on page %1 of \"%2\".")
            .arg(QString::number(page), task.title);
      }};
}

// The new list is built from the arguments alone and nothing is merged with the old one. An agent
// that wants to keep a tick must send that step again with "done" set to true.
McpTool setPageChecklist(Repository repository) {
  Json step = ToolSchema::object({{"text", property("string", "What the step says.")},
                                  {"done", property("boolean", "Whether it is already ticked.")}},
                                 {"text"});
  // Unlike the other arrays, this one is described before its items.
  Json items = Json::object();
  items["type"] = "array";
  items["description"] = "The steps, in order.";
  items["items"] = std::move(step);
  return McpTool{
      QStringLiteral("set_page_checklist"),
      QStringLiteral("Replace the checklist on one of a task's pages. For page 1 this is the same "
                     "as set_checklist — use this tool for page 2 and up, which set_checklist "
                     "can't reach."),
      ToolSchema::object({{"id", pageTaskIdProperty()},
                          {"page", property("integer", "Which page (1-based).")},
                          {"items", std::move(items)}},
                         {"id", "page", "items"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        requiredInt(args, "page");
        const int page = TaskTools::requirePage(task, args);
        // The steps are built outside the write step, so a malformed entry is refused before
        // anything is stored.
        const QList<ChecklistItem> steps = agentChecklistOf(repository->clock(), args);
        TaskTools::writeInOneStep(*repository, [&] {
          okOrThrow(repository->pages().setPageChecklist(task.id, page, steps));
        });
        // One step reads "Set 1 step on page 2", while none reads "Set 0 steps on page 2".
        return QStringLiteral("Set %1 step%2 on page %3 of \"%4\".")
            .arg(QString::number(steps.size()), QLatin1String(steps.size() == 1 ? "" : "s"),
                 QString::number(page), task.title);
      }};
}

McpTool getPageSections(Repository repository) {
  return McpTool{
      QStringLiteral("get_page_sections"),
      QStringLiteral("Which of a page's built-in sections (properties, notes, checklist, canvas, "
                     "board, voice/files/time) are shown or hidden. A page can be stripped down "
                     "to just its summoned blocks — a table, a chart — by hiding the rest."),
      ToolSchema::object({{"id", pageTaskIdProperty()}, {"page", defaultPageProperty()}}, {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int page = TaskTools::requirePage(task, args);
        // The layout is worked out from the block just loaded, with no further call to the
        // repository. If it cannot be worked out, the call fails instead of listing guessed
        // states.
        const PageLayout layout = valueOrThrow(TaskBlockX::pageLayoutFor(task, page));
        QStringList lines;
        // The listing walks PageSectionX::all() and not kOfferedSectionNames, so it is not limited
        // to the names the visibility tool offers.
        for (const PageSection section : PageSectionX::all()) {
          lines << PageSectionX::name(section) + QStringLiteral(": ") +
                       (layout.shows(section) ? QStringLiteral("shown") : QStringLiteral("hidden"));
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// The layout can only flip a section, while the agent names the state it wants. The handler
// bridges the two by reading the current state and flipping only when it differs, so repeating a
// call leaves the section as it is.
McpTool setPageSectionVisibility(Repository repository) {
  return McpTool{
      QStringLiteral("set_page_section_visibility"),
      QStringLiteral("Show or hide one of a page's built-in sections — the same as the section's "
                     "own remove button in the app. Content is kept either way; hiding only turns "
                     "off where it's drawn."),
      ToolSchema::object({{"id", pageTaskIdProperty()},
                          {"page", defaultPageProperty()},
                          {"section", property("string",
                                               {"properties", "description", "checklist", "canvas",
                                                "board", "utilities"},
                                               "Which built-in section.")},
                          {"shown", property("boolean", "true to show it, false to hide it.")}},
                         {"id", "section", "shown"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int page = TaskTools::requirePage(task, args);
        const PageSection section = _requiredSection(args);
        const bool shown = requiredBool(args, "shown");
        const PageLayout layout = valueOrThrow(TaskBlockX::pageLayoutFor(task, page));
        // Asking for the state the section already has writes nothing and records no undo step.
        if (layout.shows(section) != shown) {
          TaskTools::writeInOneStep(*repository, [&] {
            // The store takes the hidden sections of the page as a whole, not one section at a
            // time. The new value is therefore derived from the layout read above, so that the
            // page's other sections keep their state.
            okOrThrow(repository->pages().setHiddenSections(task.id, page,
                                                            layout.toggle(section).hidden));
          });
        }
        // The reply names the state that now holds, so it reads the same whether or not a write
        // was needed.
        return QStringLiteral("%1 is now %2 on page %3 of \"%4\".")
            .arg(PageSectionX::label(section), QLatin1String(shown ? "shown" : "hidden"),
                 QString::number(page), task.title);
      }};
}

McpTool setBoardExportVisibility(Repository repository) {
  return McpTool{
      QStringLiteral("set_board_export_visibility"),
      QStringLiteral("Whether a task's board is included when the task is exported to PDF. The "
                     "board is still visible in the app either way — this only affects what "
                     "leaves it."),
      ToolSchema::object(
          {{"id", pageTaskIdProperty()},
           {"included",
            property("boolean", "true to include the board in exports, false to leave it out.")}},
          {"id", "included"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const bool included = requiredBool(args, "included");
        // A stored layout that does not read is never rewritten (its artboards would be lost);
        // the agent learns that much and nothing of the stored text or the reader's complaint.
        const auto layout = BoardLayout::decode(task.boardFrameJson);
        if (!layout) {
          throw ToolStorageError(QStringLiteral("the board layout of this task cannot be read"));
        }
        // The frame stores the opposite of what the agent sends: included true becomes hidden
        // false. Only that field is named in the copy, so the rest of the frame is carried over
        // from the stored layout.
        const ContentFrame frame = layout->frame.copyWith({.hidden = !included});
        TaskTools::writeInOneStep(
            *repository, [&] { okOrThrow(repository->boards().setBoardFrame(task.id, frame)); });
        return (included ? QStringLiteral("The board will be included when \"%1\" is exported.")
                         : QStringLiteral("The board will be left out when \"%1\" is exported."))
            .arg(task.title);
      }};
}

// Whatever PageSectionX::fromName can read is accepted, which is more than the refusal lists. The
// offered names serve only to tell the agent what to choose from after a name has failed to match.
PageSection _requiredSection(const Json& args) {
  const QString name = requiredString(args, "section");
  if (const auto section = PageSectionX::fromName(name)) return *section;
  QStringList offered;
  for (const char* each : kOfferedSectionNames) offered << QLatin1String(each);
  throw RpcInvalidParams(
      QStringLiteral("\"section\" must be one of: %1").arg(offered.join(QStringLiteral(", "))));
}

}  // namespace ContentTools
}  // namespace nolvex
