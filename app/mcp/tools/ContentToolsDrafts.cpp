// The content tools for what a page's notes were and where they point: saved drafts and the links
// between tasks.
#include <algorithm>
#include <limits>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/ContentTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace ContentTools {

namespace {

Json draftTaskIdProperty() {
  return property("string", "The task id.");
}

// "page" as asked, 1 when absent; any number is taken, since a page without drafts has none.
qint64 draftPageOf(const Json& args) {
  return optionalInt(args, "page").value_or(1);
}

// The page's drafts, newest first; a page number no page can have holds none.
ContentVersions draftsOf(TaskRepository& repository, const QString& taskId, qint64 page) {
  // The store takes an int, so the range is tested before the cast. Without this, page 4294967297
  // would typically wrap to 1 and the drafts of page 1 would be shown as that page's.
  if (page < std::numeric_limits<int>::min() || page > std::numeric_limits<int>::max()) return {};
  return valueOrThrow(repository.pages().versionsFor(taskId, static_cast<int>(page)));
}

// "Title  [id]", "(untitled)" for a blank title.
QString linkedTaskLine(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  // Blankness is judged after trimming, so a title made only of spaces also reads "(untitled)".
  // The id follows in brackets, ready to be passed to another tool.
  return (title.isEmpty() ? QStringLiteral("(untitled)") : title) + QStringLiteral("  [") +
         task.id + QLatin1Char(']');
}

QString linkedTaskLines(const TaskBlocks& tasks) {
  QStringList lines;
  for (const TaskBlock& task : tasks) lines << linkedTaskLine(task);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The page is deliberately loose here: it is not checked against the pages the task has, so asking
// for page 9 of a task with two pages and no such drafts gets the "No saved drafts" sentence and
// not an error.
McpTool getContentVersions(Repository repository) {
  return McpTool{
      QStringLiteral("get_content_versions"),
      QStringLiteral("List past saved drafts of a page's notes, newest first — snapshots taken "
                     "automatically as it was edited. Use restore_content_version to bring one "
                     "back."),
      ToolSchema::object({{"id", draftTaskIdProperty()},
                          {"page", property("integer", "Which page (1-based). Defaults to 1.")}},
                         {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const qint64 page = draftPageOf(args);
        const ContentVersions drafts = draftsOf(*repository, task.id, page);
        if (drafts.empty()) {
          return QStringLiteral("No saved drafts for page %1 of \"%2\".")
              .arg(QString::number(page), task.title);
        }
        QStringList lines;
        for (const ContentVersion& draft : drafts) {
          // A draft has one moment, not a span, so the same time is passed as both ends of the
          // range. The id in brackets is what restore_content_version expects as "versionId".
          lines << formatDateYear(draft.savedAt) + QLatin1Char(' ') +
                       formatTimeRange(draft.savedAt, draft.savedAt) + QStringLiteral("  [") +
                       draft.id + QLatin1Char(']');
        }
        return lines.join(QLatin1Char('\n'));
      }};
}

// Finds the draft by searching the same list that getContentVersions prints. The page must
// therefore match as well as the id: a draft listed for page 2 is refused when "page" is left out,
// because page 1 is searched.
McpTool restoreContentVersion(Repository repository) {
  return McpTool{
      QStringLiteral("restore_content_version"),
      QStringLiteral("Bring back an earlier draft of a page's notes. What's there now is "
                     "snapshotted first, so restoring is itself undoable with another "
                     "restore_content_version call."),
      ToolSchema::object(
          {{"id", draftTaskIdProperty()},
           {"versionId", property("string", "The version id, from get_content_versions.")},
           {"page", property("integer", "Which page (1-based). Defaults to 1.")}},
          {"id", "versionId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString versionId = requiredString(args, "versionId");
        const qint64 page = draftPageOf(args);
        const ContentVersions drafts = draftsOf(*repository, task.id, page);
        const auto draft =
            std::find_if(drafts.begin(), drafts.end(),
                         [&](const ContentVersion& each) { return each.id == versionId; });
        // An unknown id is an argument error, thrown before the write begins, so the current notes
        // stay as they are.
        if (draft == drafts.end()) {
          throw RpcInvalidParams(QStringLiteral("No saved draft with id \"%1\" on page %2. Use "
                                                "get_content_versions to find one.")
                                     .arg(versionId, QString::number(page)));
        }
        // The draft is an iterator into the local list above, so that list has to stay alive and
        // unchanged until the reply is built. The store gets the draft and no page number; the
        // page named in the reply is the one whose drafts were searched.
        TaskTools::writeInOneStep(
            *repository, [&] { okOrThrow(repository->pages().restoreVersion(task.id, *draft)); });
        return QStringLiteral("Restored the draft from %1 onto page %2 of \"%3\".")
            .arg(formatDateYear(draft->savedAt), QString::number(page), task.title);
      }};
}

// The reverse of getOutboundLinks: if the notes of task A contain a link to task B, asking here
// about B lists A, and asking there about A lists B.
McpTool getBacklinks(Repository repository) {
  return McpTool{
      QStringLiteral("get_backlinks"),
      QStringLiteral("List every task whose notes link to this one, across all of their pages. A "
                     "link is written inline as @[Title](task-id)."),
      ToolSchema::object({{"id", draftTaskIdProperty()}}, {"id"}), McpToolAccess::reads,
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const TaskBlocks linking = valueOrThrow(repository->pages().backlinksTo(task.id));
        // An empty list joined into lines would be an empty reply, so the absence of links is put
        // into words.
        if (linking.empty()) return QStringLiteral("Nothing links to \"%1\".").arg(task.title);
        return linkedTaskLines(linking);
      }};
}

McpTool getOutboundLinks(Repository repository) {
  return McpTool{
      QStringLiteral("get_outbound_links"),
      QStringLiteral("List every task this one's notes link to, in writing order. Write a link as "
                     "@[Title](task-id) in a notes field to create one."),
      ToolSchema::object({{"id", draftTaskIdProperty()}}, {"id"}), McpToolAccess::reads,
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const TaskBlocks linked = valueOrThrow(repository->pages().outboundLinksOf(task.id));
        if (linked.empty()) return QStringLiteral("\"%1\" links to nothing.").arg(task.title);
        // The lines keep the order the store returned, which is what the writing order promised in
        // the description rests on; sorting them here would break it.
        return linkedTaskLines(linked);
      }};
}

}  // namespace ContentTools
}  // namespace nolvex
