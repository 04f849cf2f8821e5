/*
 * Builds the tools through which an agent lists, adds, removes and edits a task's pages and the
 * blocks on them. Each builder returns an McpTool made of a name, a description, an argument
 * schema, an access level and a handler. A handler first resolves the task from the arguments,
 * then settles the page, and only then reads through TaskBlockX or writes through
 * repository->pages(). Block edits read a page's whole list, change it in memory and write the
 * whole list back. Bad arguments and failed store calls leave a handler as exceptions, so a reply
 * is returned only once the work is done.
 */
#include "mcp/tools/PageTools.h"

#include <algorithm>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/AttachmentTools.h"
#include "mcp/tools/PageBlockInput.h"
#include "mcp/tools/PageBlockText.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

using ToolSchema::property;

namespace PageTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

Json taskIdProperty() {
  return property("string", "The task id.");
}

// The kinds an agent may add, by stored name in the order they are offered.
Json addableKindProperty(const char* description) {
  // The typed empty list picks the enum form of property; the loop then fills it from
  // contentKinds(), so the schema follows that list without a second copy of the names here.
  Json out = property("string", std::initializer_list<const char*>{}, description);
  for (PageBlockKind kind : PageBlockInput::contentKinds()) {
    out["enum"].push_back(toUtf8(PageBlockKindX::name(kind)));
  }
  return out;
}

// Unwraps the result, so a failed read ends the call instead of passing for an empty page. That
// matters to the callers that write the list back: an empty list taken for the real one would drop
// the page's blocks.
QList<PageBlock> blocksOf(const TaskBlock& task, int page) {
  return valueOrThrow(TaskBlockX::pageBlocksFor(task, page));
}

// The handler holds its own copy of the shared pointer, so the repository lives at least as long
// as the tool; the other builders do the same.
McpTool listPages(Repository repository) {
  return McpTool{
      QStringLiteral("list_pages"),
      QStringLiteral("List a task's pages — every task has at least page 1; the '+' in the app "
                     "adds more for a document too long for one. Reports what each page holds: "
                     "notes, a checklist, and how many summoned blocks. Call before "
                     "get_page_blocks to pick which page to read in full."),
      ToolSchema::object({{"id", taskIdProperty()}}, {"id"}), McpToolAccess::reads,
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int count = TaskBlockX::pageCount(task);
        // A task "Trip" whose first page has notes and one block, and whose second is blank, gives
        // "Trip" has 2 pages, then "Page 1: notes, 1 block" and "Page 2: empty".
        QStringList lines{
            QStringLiteral("\"%1\" has %2:").arg(task.title, TaskTools::withCount(count, "page"))};
        // Pages are numbered from 1, so the loop runs up to and including count.
        for (int page = 1; page <= count; ++page)
          lines << QStringLiteral("  Page %1: ").arg(page) + _pageSummary(task, page);
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool addPage(Repository repository) {
  return McpTool{
      QStringLiteral("add_page"),
      QStringLiteral("Add a blank page to a task, the same as the '+' in the app. Use for a "
                     "document too long for one page — a multi-day itinerary, a long report."),
      ToolSchema::object({{"id", taskIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // The store settles the new page's number and hands it back; the reply quotes that instead
        // of working it out from the task, which was read before the page was added.
        const int page = valueOrThrow(repository->pages().addPage(task.id));
        // The number is turned into text so that both values go through one arg call. That call
        // fills the placeholders in a single pass, so a title that itself contains "%1" or "%2" is
        // printed unchanged.
        return QStringLiteral("Added page %1 to \"%2\".").arg(QString::number(page), task.title);
      }};
}

McpTool removePage(Repository repository) {
  return McpTool{
      QStringLiteral("remove_page"),
      QStringLiteral("Remove page 2 or later from a task, along with everything on it. Page 1 "
                     "cannot be removed — it is the task itself, not an entry in this list."),
      ToolSchema::object({{"id", taskIdProperty()},
                          {"page", property("integer", "Which page to remove (2 or higher).")}},
                         {"id", "page"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const qint64 page = requiredInt(args, "page");
        // Tested before requirePage so that page 1, zero and negative numbers are refused with the
        // reason that fits them. Page 1 does exist, so a check for existence alone would let it
        // through.
        if (page < 2) {
          throw RpcInvalidParams(
              QStringLiteral("Page 1 cannot be removed — it is the task itself."));
        }
        // Called for its check against the task's pages; the result is dropped because page
        // already holds the number. It has to come before the narrowing to int in the next step.
        TaskTools::requirePage(task, args);
        okOrThrow(repository->pages().deletePage(task.id, static_cast<int>(page)));
        return QStringLiteral("Removed page %1 from \"%2\".")
            .arg(QString::number(page), task.title);
      }};
}

McpTool getPageBlocks(Repository repository) {
  return McpTool{
      QStringLiteral("get_page_blocks"),
      QStringLiteral("Read the summoned blocks on one of a task's pages — tables, charts, "
                     "callouts, quotes, code, and everything else beyond notes and the checklist "
                     "— without a screenshot. Call before add_page_block or remove_page_block so "
                     "you know what is there and what ids to use."),
      ToolSchema::object({{"id", taskIdProperty()},
                          {"page", property("integer",
                                            "Which page (1-based). Defaults to 1. See list_pages "
                                            "for how many exist.")}},
                         {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // "page" is optional in the schema, so this yields page 1 when it is left out.
        const int page = TaskTools::requirePage(task, args);
        const QList<PageBlock> blocks = blocksOf(task, page);
        // An empty page gets a sentence of its own, so the agent doesn't receive a heading with
        // nothing under it.
        if (blocks.isEmpty()) {
          return QStringLiteral("Page %1 of \"%2\" has no summoned blocks.")
              .arg(QString::number(page), task.title);
        }
        QStringList lines{
            QStringLiteral("Page %1 of \"%2\":").arg(QString::number(page), task.title)};
        // The list holds top-level blocks; what is nested inside a group can reach the reply only
        // through the text _describeBlock returns for that group.
        for (const PageBlock& block : blocks) lines << PageBlockText::_describeBlock(block, 0);
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool addPageBlock(Repository repository) {
  // The item schemas for "checks" and "bars" are built first and moved into the tool's schema
  // below. A check needs only its text, while a bar needs both its label and its value.
  Json check = ToolSchema::object({{"text", property("string", "What the step or option says.")},
                                   {"done", property("boolean", "Whether it is ticked.")}},
                                  {"text"});
  Json bar = ToolSchema::object(
      {{"label", ToolSchema::ofType("string")}, {"value", ToolSchema::ofType("number")}},
      {"label", "value"});
  return McpTool{
      QStringLiteral("add_page_block"),
      QStringLiteral("Add a block to one of a task's pages: a table, a bar/line/pie chart, a "
                     "progress list, a callout, a quote, code, a checklist of its own, a question "
                     "to answer, a signature line, and the rest of the block palette. New blocks "
                     "are appended at the end, top-level (not inside any group). Call "
                     "get_page_blocks first to see what is already there."),
      ToolSchema::object(
          {{"id", taskIdProperty()},
           {"page", property("integer", "Which page (1-based). Defaults to 1.")},
           {"kind",
            addableKindProperty(
                "heading/subtitle: a title, with a paragraph under a heading. text: a plain "
                "paragraph. checklist: its own list of steps. links/bullets/numbered: lines "
                "of text. code: a monospaced block. table: a grid. "
                "chart/chartLine/chartPie/progress: label-value bars, drawn as bars, a "
                "line, a pie, or percent-of-target. callout: a boxed aside. quote: a pulled "
                "quote. divider: a plain rule, no content. spacer: empty space. image: a "
                "picture from a local file. question: something to answer on the page. "
                "signature: a blank line to sign.")},
           {"title", property("string",
                              "heading/subtitle text, code's language, a table/chart's caption, "
                              "an image's caption, a question's prompt, or who a signature line "
                              "is for.")},
           {"body", property("string",
                             "heading's paragraph, plain text, code's source, a callout/quote's "
                             "text, or a question's answer (for a short answer, long answer, "
                             "number, date, or yes/no question).")},
           {"links", ToolSchema::array(ToolSchema::ofType("string"),
                                       "The lines for links/bullets/numbered, or the option list "
                                       "for a \"pick one\" question.")},
           {"checks", ToolSchema::array(std::move(check),
                                        "Steps for a checklist block, or the options (with any "
                                        "already checked) for a \"pick any\" question.")},
           {"cells", ToolSchema::array(ToolSchema::array(ToolSchema::ofType("string")),
                                       "A table's grid, row-major — the first row reads as the "
                                       "header.")},
           {"totals", property("boolean", "Show a totals row under a table's columns.")},
           {"bars", ToolSchema::array(std::move(bar),
                                      "The label/value pairs a chart, line chart, pie chart or "
                                      "progress block draws.")},
           {"imagePath", property("string", "Local file path for an image block's picture.")},
           {"space", property("number", "How much empty space a spacer block leaves, in pixels.")},
           {"questionType",
            property("string",
                     {"text", "longText", "number", "date", "choice", "checkboxes", "yesNo"},
                     "What kind of answer a question block takes. Defaults to a short answer.")}},
          {"id", "kind"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int page = TaskTools::requirePage(task, args, QStringLiteral("Use add_page first."));
        // Built before the page's blocks are read or written, so arguments it refuses leave the
        // page untouched.
        const PageBlock block = PageBlockInput::_buildContentBlock(args);
        // setPageBlocks takes the page's full list, so the new block is appended to the current
        // ones: a page with three blocks is written back with four. Passing the new block alone
        // would lose the other three.
        QList<PageBlock> blocks = blocksOf(task, page);
        blocks << block;
        okOrThrow(repository->pages().setPageBlocks(task.id, page, blocks));
        // The reply ends with the new block's id, which lets the agent pass it to
        // remove_page_block without reading the page again.
        return QStringLiteral("Added a %1 block to page %2 of \"%3\" [%4].")
            .arg(PageBlockKindX::label(block.kind).toLower(), QString::number(page), task.title,
                 block.id);
      }};
}

McpTool removePageBlock(Repository repository) {
  return McpTool{
      QStringLiteral("remove_page_block"),
      QStringLiteral("Remove one block from a task's page. Use get_page_blocks first to find its "
                     "id."),
      ToolSchema::object({{"id", taskIdProperty()},
                          {"page", property("integer", "Which page (1-based). Defaults to 1.")},
                          {"blockId", property("string", "The block id, from get_page_blocks.")}},
                         {"id", "blockId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Not checked against the page count: a page that does not exist has no blocks, and
        // every page below 2 is page 1.
        const qint64 asked = optionalInt(args, "page").value_or(1);
        const QString blockId = requiredString(args, "blockId");
        // With 3 pages, 2 stays 2, -5 becomes 1 and 9 becomes 4. The upper bound is one past the
        // last page on purpose: clamping to 3 would search, and could change, a real page that was
        // not asked for. Clamping in 64 bits also keeps the cast to int from wrapping.
        const int page =
            static_cast<int>(std::clamp<qint64>(asked, 1, TaskBlockX::pageCount(task) + 1));
        const QList<PageBlock> blocks = blocksOf(task, page);
        // Looks through groups as well as the top level. It relies on descendants() listing the
        // block itself along with what is nested in it, since top.id is not compared here.
        const bool held = std::any_of(blocks.begin(), blocks.end(), [&](const PageBlock& top) {
          const QList<PageBlock> all = top.descendants();
          return std::any_of(all.begin(), all.end(),
                             [&](const PageBlock& each) { return each.id == blockId; });
        });
        // Without this test an unknown id would write the same list back and still report a
        // removal. The message quotes the page as asked for, not the clamped one.
        if (!held) {
          throw RpcInvalidParams(QStringLiteral("No block with id \"%1\" on page %2. Use "
                                                "get_page_blocks to find one.")
                                     .arg(blockId, QString::number(asked)));
        }
        // A matching top-level block is left out together with everything inside it; any other is
        // kept without the matching descendant. From A and a group G holding B and C, removing B
        // leaves A and G with C, while removing G leaves only A.
        QList<PageBlock> kept;
        for (const PageBlock& top : blocks) {
          if (top.id != blockId) kept << top.removeDescendant(blockId);
        }
        okOrThrow(repository->pages().setPageBlocks(task.id, page, kept));
        return QStringLiteral("Removed the block from page %1 of \"%2\".")
            .arg(QString::number(asked), task.title);
      }};
}

}  // namespace

QString _pageSummary(const TaskBlock& task, int page) {
  QString notes;
  qsizetype steps = 0;
  // Page 1 is stored on the task itself, so its notes and checklist come from the task's own
  // fields and not from the additional pages.
  if (page <= 1) {
    notes = task.description;
    steps = TaskBlockX::checklist(task).size();
  } else {
    const QList<BlockPage> pages = valueOrThrow(TaskBlockX::additionalPages(task));
    // Page 2 is index 0 of the additional pages. A number past the last one leaves notes empty and
    // steps at 0 instead of reading out of range.
    if (page - 2 < pages.size()) {
      notes = pages.at(page - 2).description;
      steps = valueOrThrow(pages.at(page - 2).checklist()).size();
    }
  }
  QStringList parts;
  // Notes made only of spaces or line breaks count as none.
  if (!notes.trimmed().isEmpty()) parts << QStringLiteral("notes");
  if (steps > 0) parts << TaskTools::withCount(steps, "checklist item");
  // Counts top-level blocks, so a group adds one however many blocks it holds.
  if (const qsizetype blocks = blocksOf(task, page).size(); blocks > 0)
    parts << TaskTools::withCount(blocks, "block");
  return parts.isEmpty() ? QStringLiteral("empty") : parts.join(QStringLiteral(", "));
}

}  // namespace PageTools

// The order here is the order the header promises. The folders go only to addAttachment and are
// therefore moved, while the repository pointer is shared by the whole family.
std::vector<McpTool> buildTarpinPageTools(const std::shared_ptr<TaskRepository>& repository,
                                          std::shared_ptr<const AppFolders> folders) {
  using namespace PageTools;
  return {listPages(repository),
          addPage(repository),
          removePage(repository),
          getPageBlocks(repository),
          addPageBlock(repository),
          removePageBlock(repository),
          AttachmentTools::getAttachments(repository),
          AttachmentTools::addAttachment(repository, std::move(folders)),
          AttachmentTools::removeAttachment(repository)};
}

}  // namespace nolvex
