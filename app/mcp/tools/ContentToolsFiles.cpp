// The content tools for what a task keeps beside its pages: its voice note and the saved
// checklist templates; and the family's builder.
#include <QDateTime>
#include <algorithm>

#include "core/Clock.h"
#include "data/DatabaseWatch.h"
#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "data/tables/ChecklistSnippets.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/ContentTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/task/ChecklistItem.h"
#include "platform/AppFolders.h"
#include "state/attachments/AttachmentStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/VoiceStorageUsage.h"

namespace nolvex {

using ToolSchema::property;

namespace ContentTools {

namespace {

// 1024 times 1024 bytes, held as a double so that the division keeps its fraction: 1572864 bytes
// come out as 1.5.
constexpr double kBytesPerVoiceMegabyte = 1048576.0;

Json templateIdProperty() {
  return property("string", "The template id, from list_checklist_snippets.");
}

// The saved templates as stored now: the first result of their live query.
ChecklistSnippets savedSnippetsNow(TaskRepository& repository) {
  return currentResultOf<ChecklistSnippets>(
      [&](auto receiver) {
        // The watch is returned and not dropped here, which leaves currentResultOf in charge of it
        // while it waits for the first result.
        return repository.fields().watchChecklistSnippets(std::move(receiver));
      },
      "the checklist templates");
}

// How many entries the template's stored list holds, readable or not.
size_t snippetStepCount(const ChecklistSnippet& snippet) {
  const Json items = parseJson(snippet.itemsJson);
  // A stored list of ["Milk", 5] counts as 2, and a value that is not an array counts as 0, so one
  // odd template does not stop the whole listing.
  return items.is_array() ? items.size() : 0;
}

// A template step's text: a text entry unchanged, anything else in its JSON form.
QString snippetEntryText(const Json& entry) {
  // Text has to skip dumpJson, which would keep the JSON quotation marks as part of the step.
  // Other entries have no such marks: the number 5 becomes the text 5.
  return entry.is_string() ? fromUtf8(entry.get_ref<const std::string&>()) : dumpJson(entry);
}

}  // namespace

// Setting and clearing share one path through the code: the optional path goes to the store as it
// is, and an absent one means clear.
McpTool setVoiceNote(Repository repository) {
  return McpTool{
      QStringLiteral("set_voice_note"),
      QStringLiteral("Attach a local audio file to a task as its voice note, or clear the existing "
                     "one by omitting \"path\". Only one voice note per task — setting a new one "
                     "replaces the old."),
      ToolSchema::object(
          {{"id", property("string", "The task id.")},
           {"path",
            property("string", "Absolute path to the audio file. Omit to clear the voice note.")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const std::optional<QString> path = optionalString(args, "path");
        // The file is looked for only when a path was given, so clearing works even after the old
        // audio file has gone.
        if (path && !AttachmentStore::exists(*path))
          throw RpcInvalidParams(QStringLiteral("No file at \"%1\".").arg(*path));
        // The path is kept as given: the file stays where the agent put it.
        TaskTools::writeInOneStep(
            *repository, [&] { okOrThrow(repository->fields().setVoiceNote(task.id, path)); });
        return (path ? QStringLiteral("Set the voice note on \"%1\".")
                     : QStringLiteral("Cleared the voice note on \"%1\"."))
            .arg(task.title);
      }};
}

// The handler captures the shared pointer by value, so the folders stay alive for as long as the
// tool does.
McpTool getVoiceStorageUsage(std::shared_ptr<const AppFolders> folders) {
  return McpTool{
      QStringLiteral("get_voice_storage_usage"),
      QStringLiteral("How much disk space voice notes are using across every task."),
      ToolSchema::object({}), McpToolAccess::reads, [folders](const Json&) {
        const VoiceStorage usage = valueOrThrow(voiceStorageUsage(*folders));
        // From here on there is at least one file, so the sentence below only has to tell one from
        // several.
        if (usage.files == 0) return QStringLiteral("No voice notes stored.");
        // One file of 1572864 bytes reads "1 voice note, 1.5MB.", while three files of 20000 bytes
        // together read "3 voice notes, 0.0MB.", as the size is rounded to one decimal.
        return QStringLiteral("%1 voice note%2, %3MB.")
            .arg(
                QString::number(usage.files), QLatin1String(usage.files == 1 ? "" : "s"),
                QString::number(static_cast<double>(usage.bytes) / kBytesPerVoiceMegabyte, 'f', 1));
      }};
}

// Each line ends with the template's id in brackets, the value that insertChecklistSnippet takes
// as "snippetId" and deleteChecklistSnippet as "id".
McpTool listChecklistSnippets(Repository repository) {
  return McpTool{QStringLiteral("list_checklist_snippets"),
                 QStringLiteral("List saved checklist templates, ready to drop onto any task with "
                                "insert_checklist_snippet."),
                 ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
                   const ChecklistSnippets snippets = savedSnippetsNow(*repository);
                   if (snippets.empty()) return QStringLiteral("No saved checklist snippets.");
                   QStringList lines;
                   for (const ChecklistSnippet& snippet : snippets) {
                     // All three values go in with a single arg call, so a template name that
                     // happens to contain "%2" or "%3" is printed as it is.
                     lines << QStringLiteral("%1 (%2 steps)  [%3]")
                                  .arg(snippet.name, QString::number(snippetStepCount(snippet)),
                                       snippet.id);
                   }
                   return lines.join(QLatin1Char('\n'));
                 }};
}

McpTool saveChecklistSnippet(Repository repository) {
  return McpTool{
      QStringLiteral("save_checklist_snippet"),
      QStringLiteral("Save a reusable checklist template under a name."),
      ToolSchema::object(
          {{"name", property("string", "What to call the template.")},
           {"items", ToolSchema::array(ToolSchema::ofType("string"), "The steps, in order.")}},
          {"name", "items"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString name = requiredString(args, "name");
        const auto entries = args.find("items");
        // The order of the tests guards the later ones: the iterator may be followed only when it
        // is not the end. An empty array is refused too, so this tool saves no template without
        // steps.
        if (entries == args.end() || !entries->is_array() || entries->empty()) {
          throw RpcInvalidParams(
              QStringLiteral("\"items\" is required and must be a non-empty array of strings"));
        }
        QList<ChecklistItem> steps;
        for (const Json& entry : *entries) {
          // The position is the list's size before the step is appended, so the steps get 0, 1, 2
          // and so on. That number keeps their ids apart, as several steps are usually made within
          // the same millisecond.
          steps << _agentStep(repository->clock(), static_cast<int>(steps.size()),
                              snippetEntryText(entry));
        }
        // The steps are complete before the write starts, so the step that holds the write
        // contains nothing but the store call.
        TaskTools::writeInOneStep(*repository, [&] {
          okOrThrow(repository->fields().saveChecklistSnippet(name, steps));
        });
        return QStringLiteral("Saved the checklist template \"%1\" (%2 steps).")
            .arg(name, QString::number(steps.size()));
      }};
}

McpTool deleteChecklistSnippet(Repository repository) {
  return McpTool{QStringLiteral("delete_checklist_snippet"),
                 QStringLiteral("Delete a saved checklist template."),
                 ToolSchema::object({{"id", templateIdProperty()}}, {"id"}), McpToolAccess::changes,
                 [repository](const Json& args) {
                   const QString id = requiredString(args, "id");
                   // An id no template has deletes nothing and is no failure: the template is gone
                   // either way.
                   TaskTools::writeInOneStep(*repository, [&] {
                     okOrThrow(repository->fields().deleteChecklistSnippet(id));
                   });
                   // The wording is fixed because just the id is known here; no lookup is made
                   // that could supply the template's name.
                   return QStringLiteral("Deleted the checklist template.");
                 }};
}

// Unlike deleting, inserting needs the template itself, so it is first looked up in the saved list
// and an unknown id is an error. Task, id, page and template are all settled before the write.
McpTool insertChecklistSnippet(Repository repository) {
  return McpTool{
      QStringLiteral("insert_checklist_snippet"),
      QStringLiteral("Append a saved checklist template's steps onto a task's checklist (or a "
                     "later page's — see set_page_checklist), unticked, keeping whatever is "
                     "already there."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"snippetId", templateIdProperty()},
                          {"page", property("integer", "Which page (1-based). Defaults to 1.")}},
                         {"id", "snippetId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString snippetId = requiredString(args, "snippetId");
        // The page goes through requirePage because steps are about to be written to it, whereas
        // the draft tools take any number and simply find nothing.
        const int page = TaskTools::requirePage(task, args);
        const ChecklistSnippets snippets = savedSnippetsNow(*repository);
        const auto snippet =
            std::find_if(snippets.begin(), snippets.end(),
                         [&](const ChecklistSnippet& each) { return each.id == snippetId; });
        if (snippet == snippets.end()) {
          throw RpcInvalidParams(QStringLiteral("No checklist template with id \"%1\". Use "
                                                "list_checklist_snippets to find one.")
                                     .arg(snippetId));
        }
        TaskTools::writeInOneStep(*repository, [&] {
          // The store receives the whole template and does the appending. The iterator points into
          // the local list, which must therefore outlive this call and the reply below that reads
          // the name.
          okOrThrow(repository->fields().insertChecklistSnippet(task.id, page, *snippet));
        });
        return QStringLiteral("Inserted \"%1\" onto page %2 of \"%3\".")
            .arg(snippet->name, QString::number(page), task.title);
      }};
}

// The id joins time and position: a clock at 5000 milliseconds and position 2 give "5000000-2".
// The clock is read in milliseconds and scaled up, so the time part ends in 000 and cannot
// separate steps made in the same millisecond. Callers must therefore give each step of one list
// its own position.
ChecklistItem _agentStep(const Clock& clock, int position, const QString& text, bool done) {
  constexpr qint64 kMicrosecondsPerMillisecond = 1000;
  ChecklistItem step;
  // The clock is passed in and not taken from the system here, so a caller with a fixed clock gets
  // predictable ids.
  step.id = QStringLiteral("%1-%2").arg(
      QString::number(clock.now().toMSecsSinceEpoch() * kMicrosecondsPerMillisecond),
      QString::number(position));
  step.text = text;
  step.done = done;
  return step;
}

}  // namespace ContentTools

std::vector<McpTool> buildTarpinContentTools(const std::shared_ptr<TaskRepository>& repository,
                                             std::shared_ptr<const AppFolders> folders) {
  using namespace ContentTools;
  // The order written here is the order of the returned list, which the header promises to be
  // fixed. The folders pointer can be moved since just one tool uses it; the repository pointer is
  // copied into the others, which all work on the same repository.
  return {setVoiceNote(repository),
          getVoiceStorageUsage(std::move(folders)),
          listChecklistSnippets(repository),
          saveChecklistSnippet(repository),
          deleteChecklistSnippet(repository),
          insertChecklistSnippet(repository),
          setPageNotes(repository),
          setPageChecklist(repository),
          getPageSections(repository),
          setPageSectionVisibility(repository),
          setBoardExportVisibility(repository),
          getContentVersions(repository),
          restoreContentVersion(repository),
          getBacklinks(repository),
          getOutboundLinks(repository)};
}

}  // namespace nolvex
