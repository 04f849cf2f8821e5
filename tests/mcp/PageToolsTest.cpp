/*
 * Runs the page, page block and attachment tools against a real repository and checks both the
 * reply text and what was stored. Most tests make a task with an empty main page, call a tool by
 * name, then read the task again, so they see the saved state and not an old copy. Undo labels and
 * step counts show which calls changed something. The attachment tests also look at files on disk,
 * and some go through McpServer with a callback, because that tool answers only after its copy has
 * finished.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ToolFixture.h"
#include "data/TaskQueries.h"
#include "mcp/McpServer.h"
#include "mcp/TarpinTools.h"
#include "models/page/PageBlock.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "support/EventLoopWait.h"

namespace nolvex {
namespace {

// Adds helpers for files, stored blocks and nested block trees to the shared tool fixture.
class PageToolsTest : public testing::ToolFixture {
 protected:
  // Writes a file under the test's root folder and returns its full path. The QFile is local, so
  // it is closed and its bytes are flushed before the caller gets the path.
  QString file(const QString& name, const QByteArray& bytes = "content") {
    const QString path = QDir(root()).filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  // Loads the task again on each call, so the result includes changes made by a tool after the
  // caller got its own TaskBlock.
  QList<PageBlock> blocks(const QString& id, int page = 1) {
    return TaskBlockX::pageBlocksFor(reread(id), page).value();
  }
  // Sets the id by hand, so that tests can name a block to remove and can give two blocks the same
  // id on purpose.
  static PageBlock block(const QString& id, PageBlockKind kind, QList<PageBlock> children = {}) {
    PageBlock made;
    made.id = id;
    made.kind = kind;
    made.children = std::move(children);
    return made;
  }
  // A task whose main page holds no blocks (new tasks start with the placement blocks).
  TaskBlock bare(const QString& title) {
    const TaskBlock made = task(title);
    // Passing an empty list clears the starting blocks, so later checks can count only the blocks
    // a test added.
    EXPECT_TRUE(repository()->pages().setPageBlocks(made.id, 1, {}));
    return made;
  }
};

TEST_F(PageToolsTest, TheFamilyFollowsTheCoreToolsWithItsSchemas) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  // The family takes positions 18 to 26, and the indexes below depend on it: 20 is remove_page, 21
  // is get_page_blocks and 22 is add_page_block. A tool inserted earlier in the list shifts them
  // all.
  EXPECT_EQ(
      names.mid(18, 9),
      QStringList({"list_pages", "add_page", "remove_page", "get_page_blocks", "add_page_block",
                   "remove_page_block", "get_attachments", "add_attachment", "remove_attachment"}));
  const Json schema = tools[22].inputSchema;
  QStringList properties;
  for (const auto& [key, value] : schema["properties"].items())
    properties << QString::fromStdString(key);
  // The expected order is not alphabetical, so this also relies on Json keeping keys in the order
  // they were added. The dumps below rely on the same.
  EXPECT_EQ(properties,
            QStringList({"id", "page", "kind", "title", "body", "links", "checks", "cells",
                         "totals", "bars", "imagePath", "space", "questionType"}));
  EXPECT_EQ(schema["properties"]["checks"].dump(),
            R"({"type":"array","items":{"type":"object","properties":{"text":{"type":"string",)"
            R"("description":"What the step or option says."},"done":{"type":"boolean",)"
            R"("description":"Whether it is ticked."}},"required":["text"]},"description":)"
            R"("Steps for a checklist block, or the options (with any already checked) for a )"
            R"(\"pick any\" question."})");
  EXPECT_EQ(schema["properties"]["cells"]["items"].dump(),
            R"({"type":"array","items":{"type":"string"}})");
  EXPECT_EQ(schema["properties"]["bars"]["items"]["required"].dump(), R"(["label","value"])");
  EXPECT_EQ(schema["properties"]["kind"]["enum"].size(), 20u);
  // The page is not required; calls without it act on page 1, as later tests show.
  EXPECT_EQ(schema["required"].dump(), R"(["id","kind"])");
  // These hints are how an MCP client can tell a tool that deletes from one that only reads.
  EXPECT_EQ(tools[20].toJson()["annotations"]["destructiveHint"], true);
  EXPECT_EQ(tools[21].toJson()["annotations"]["readOnlyHint"], true);
  // Position 13 lies before this family. It is checked here because its "points" are also an array
  // of objects with a nested schema.
  EXPECT_EQ(tools[13].inputSchema["properties"]["points"]["items"].dump(),
            R"({"type":"object","properties":{"x":{"type":"number"},"y":{"type":"number"}},)"
            R"("required":["x","y"]})");
}

// The kinds an agent may add, in the order offered, each named where the kind is explained and
// each added as asked; the rest of the block kinds are left to the planner's own views.
TEST_F(PageToolsTest, EveryKindAnAgentMayAddIsExplainedAndAdded) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  const Json kind = tools[22].inputSchema["properties"]["kind"];
  // Compares the dump and not just the members, so a change in the order offered fails too.
  EXPECT_EQ(kind["enum"].dump(),
            R"(["heading","subtitle","text","checklist","links","bullets","numbered","code",)"
            R"("table","chart","chartLine","chartPie","progress","callout","quote","divider",)"
            R"("spacer","image","question","signature"])");
  const std::string explained = kind["description"].get<std::string>();
  const TaskBlock task = bare("Kinds");
  // The loop follows the schema itself, so a kind added to the list is tried without a change
  // here. All the blocks go onto the same page.
  for (const Json& name : kind["enum"]) {
    const std::string text = name.get<std::string>();
    SCOPED_TRACE(text);
    EXPECT_NE(explained.find(text), std::string::npos);
    const Reply added = call("add_page_block",
                             {{"id", task.id.toStdString()}, {"kind", text}, {"title", "Sample"}});
    EXPECT_FALSE(added.isError) << added.text.toStdString();
    // A new block is appended, so the last one on the page is the one this round added. Its stored
    // kind is compared by name with the kind asked for.
    EXPECT_EQ(PageBlockKindX::name(blocks(task.id).last().kind).toStdString(), text);
  }
}

// Follows one task from a single empty page to two pages, and fixes the singular and plural forms:
// "1 page" but "2 pages", "1 block" but "3 checklist items".
TEST_F(PageToolsTest, ListPagesSummarisesEachPage) {
  const TaskBlock task = bare("Trip");
  const std::string id = task.id.toStdString();
  EXPECT_EQ(call("list_pages", {{"id", id}}).text, "\"Trip\" has 1 page:\n  Page 1: empty");
  EXPECT_EQ(call("add_page", {{"id", id}}).text, "Added page 2 to \"Trip\".");
  EXPECT_EQ(undo().state().undoLabel, "Add page");
  // Text with spaces around it still counts as notes. The summary says only that notes exist and
  // does not quote them.
  ASSERT_TRUE(repository()->pages().setPageDescription(task.id, 2, "  Day one  "));
  QList<ChecklistItem> steps;
  for (const char* text : {"a", "b", "c"}) steps << ChecklistItem{.id = text, .text = text};
  ASSERT_TRUE(repository()->pages().setPageChecklist(task.id, 2, steps));
  ASSERT_TRUE(
      repository()->pages().setPageBlocks(task.id, 2, {block("x", PageBlockKind::divider)}));
  // The description of the task itself serves as the notes of page 1. This one holds only white
  // space, so page 1 must still be called empty.
  ASSERT_TRUE(repository()->fields().setDescription(task.id, " \n "));
  EXPECT_EQ(call("list_pages", {{"id", id}}).text,
            "\"Trip\" has 2 pages:\n  Page 1: empty\n  Page 2: notes, 3 checklist items, 1 block");
}

// Pages are numbered by position, so removing one renumbers those after it; the last check depends
// on that.
TEST_F(PageToolsTest, RemovePageKeepsPageOneAndTakesNestedPages) {
  const TaskBlock task = bare("Report");
  const std::string id = task.id.toStdString();
  ASSERT_EQ(repository()->pages().addPage(task.id).value(), 2);
  // The second argument makes page 3 a child of page 2, while page 4 is again a page of its own.
  ASSERT_EQ(repository()->pages().addPage(task.id, 2).value(), 3);
  ASSERT_EQ(repository()->pages().addPage(task.id).value(), 4);
  ASSERT_TRUE(repository()->pages().setPageDescription(task.id, 4, "Fourth"));
  // Zero and negative numbers get the same answer as page 1, not the "only has" message kept for
  // numbers past the end.
  for (int page : {1, 0, -3}) {
    EXPECT_EQ(call("remove_page", {{"id", id}, {"page", page}}).text,
              "Page 1 cannot be removed — it is the task itself.");
  }
  EXPECT_EQ(call("remove_page", {{"id", id}, {"page", 5}}).text, "\"Report\" only has 4 page(s).");
  EXPECT_EQ(call("remove_page", {{"id", id}}).text,
            "\"page\" is required and must be a whole number");
  // Page 3 goes along with its parent, so four pages become two. The old page 4 moves up to number
  // 2, which the notes in the listing below confirm, as only that page was given any.
  EXPECT_EQ(call("remove_page", {{"id", id}, {"page", 2}}).text, "Removed page 2 from \"Report\".");
  EXPECT_EQ(undo().state().undoLabel, "Delete page");
  EXPECT_EQ(call("list_pages", {{"id", id}}).text,
            "\"Report\" has 2 pages:\n  Page 1: empty\n  Page 2: notes");
}

// The steps build on each other: the chart and image added first are the blocks that the refused
// calls must leave alone and that the removals then look for.
TEST_F(PageToolsTest, BlocksAreAddedReadAndRemovedThroughTheWholeList) {
  const TaskBlock task = bare("Trip");
  const std::string id = task.id.toStdString();
  EXPECT_EQ(call("get_page_blocks", {{"id", id}}).text,
            "Page 1 of \"Trip\" has no summoned blocks.");
  // Reading page 0 is refused with the page count, just like a number past the end.
  EXPECT_EQ(call("get_page_blocks", {{"id", id}, {"page", 0}}).text,
            "\"Trip\" only has 1 page(s).");
  repository()->pages().addPage(task.id).value();
  // A missing page is not made on the way; the reply points to add_page instead.
  EXPECT_EQ(call("add_page_block", {{"id", id}, {"page", 3}, {"kind", "table"}}).text,
            "\"Trip\" only has 2 page(s). Use add_page first.");

  const Reply chart = call("add_page_block", {{"id", id},
                                              {"kind", "chart"},
                                              {"title", "Sales"},
                                              {"bars", {{{"label", "Q1"}, {"value", 3}}}}});
  // The id is new on each run, so it is taken out of the reply and put into the expected text. The
  // check is therefore on the words around it.
  EXPECT_EQ(chart.text,
            "Added a bar chart block to page 1 of \"Trip\" [" + idIn(chart.text) + "].");
  EXPECT_EQ(undo().state().undoLabel, "Edit page blocks");
  const Reply image = call("add_page_block", {{"id", id}, {"kind", "image"}});
  EXPECT_EQ(image.text, "Added a image block to page 1 of \"Trip\" [" + idIn(image.text) + "].");
  // Blocks are listed in the order they were added, each with the id that remove_page_block needs.
  EXPECT_EQ(call("get_page_blocks", {{"id", id}}).text,
            "Page 1 of \"Trip\":\n  [" + idIn(chart.text) + "] Bar chart \"Sales\": Q1=3.0\n  [" +
                idIn(image.text) + "] Image: (no picture yet)");

  // Taken after the two good calls. Neither refused call below may add an undo step, or the user
  // would have an undo that changes nothing.
  const int steps = undo().undoCount();
  EXPECT_EQ(call("add_page_block",
                 {{"id", id}, {"kind", "chart"}, {"bars", {{{"label", "Q1"}, {"value", "5"}}}}})
                .text,
            "bars[0] needs a \"label\" string and a numeric \"value\"");
  EXPECT_EQ(call("add_page_block", {{"id", id}, {"page", 2}, {"kind", "Table"}}).isError, true);
  // Counts page 1, where the chart and the image are still the only blocks.
  EXPECT_EQ(blocks(task.id).size(), 2);
  EXPECT_EQ(undo().undoCount(), steps);

  EXPECT_TRUE(call("add_page_block", {{"id", id}, {"page", 2}, {"kind", "divider"}})
                  .text.startsWith("Added a divider block to page 2"));
  // The label depends on the page: an edit on page 2 is "Edit page", while the one on page 1 above
  // was "Edit page blocks".
  EXPECT_EQ(undo().state().undoLabel, "Edit page");

  // With page 0 the image block of page 1 is found and removed, and the reply repeats the number
  // it was given.
  EXPECT_EQ(
      call("remove_page_block", {{"id", id}, {"page", 0}, {"blockId", toUtf8(idIn(image.text))}})
          .text,
      "Removed the block from page 0 of \"Trip\".");
  EXPECT_EQ(blocks(task.id).size(), 1);
  // Page 7 does not exist, yet the reply is about the block, which was not found there, and not
  // about the number of pages.
  EXPECT_EQ(
      call("remove_page_block", {{"id", id}, {"page", 7}, {"blockId", toUtf8(idIn(chart.text))}})
          .text,
      "No block with id \"" + idIn(chart.text) + "\" on page 7. Use get_page_blocks to find one.");
}

// The id "dup" is used twice, for a toggle inside the group and for a divider at the top level.
TEST_F(PageToolsTest, RemovingANestedBlockKeepsItsParentAndSiblings) {
  const TaskBlock task = bare("Doc");
  const std::string id = task.id.toStdString();
  const PageBlock group =
      block("g", PageBlockKind::frame,
            {block("dup", PageBlockKind::toggle, {block("deep", PageBlockKind::text)}),
             block("sib", PageBlockKind::text)});
  ASSERT_TRUE(repository()->pages().setPageBlocks(
      task.id, 1,
      {group, block("dup", PageBlockKind::divider), block("last", PageBlockKind::quote)}));
  // The id is trimmed before the search. Both blocks named "dup" go, at either depth, and the
  // toggle takes its child "deep" with it.
  EXPECT_EQ(call("remove_page_block", {{"id", id}, {"blockId", " dup "}}).text,
            "Removed the block from page 1 of \"Doc\".");
  const QList<PageBlock> left = blocks(task.id);
  // Three top-level blocks become two, the group and "last"; the group keeps its place and its
  // other child.
  ASSERT_EQ(left.size(), 2);
  EXPECT_EQ(left[0].id, "g");
  ASSERT_EQ(left[0].children.size(), 1);
  EXPECT_EQ(left[0].children[0].id, "sib");
  EXPECT_EQ(left[1].id, "last");
}

// Covers the life of an attachment: copied in, listed with its state on disk, then taken off the
// task without deleting the file.
TEST_F(PageToolsTest, AttachmentsAreCopiedListedAndDetached) {
  const TaskBlock task = bare("Trip");
  const std::string id = task.id.toStdString();
  EXPECT_EQ(call("get_attachments", {{"id", id}}).text, "No files attached to \"Trip\".");
  const QString source = file("ticket.pdf");
  // The first call has spaces around the path, which must be trimmed for the file to be found. The
  // second attaches the same file again.
  const Reply first = call("add_attachment", {{"id", id}, {"path", toUtf8(" " + source + " ")}});
  const Reply second = call("add_attachment", {{"id", id}, {"path", toUtf8(source)}});
  EXPECT_TRUE(first.text.startsWith("Attached ")) << first.text.toStdString();
  EXPECT_EQ(undo().state().undoLabel, "Update attachments");
  const QStringList kept = TaskBlockX::attachments(reread(task.id));
  ASSERT_EQ(kept.size(), 2);
  // The same source attached twice gives two copies with different paths, so neither overwrites
  // the other.
  EXPECT_NE(kept[0], kept[1]);
  for (const QString& path : kept) {
    EXPECT_NE(path, source);
    EXPECT_TRUE(QFileInfo(path).isFile());
  }
  // The reply gives the file name of the stored copy, which need not be that of the source.
  EXPECT_EQ(first.text, "Attached " + QFileInfo(kept[0]).fileName() + " to \"Trip\".");

  // Moving the second copy away leaves its entry in the list, so the tool has to look at the disk
  // to report it as missing.
  ASSERT_TRUE(QFile::rename(kept[1], kept[1] + ".moved"));
  EXPECT_EQ(call("get_attachments", {{"id", id}}).text,
            "Files on \"Trip\":\n  " + QFileInfo(kept[0]).fileName() + " — found  [" + kept[0] +
                "]\n  " + QFileInfo(kept[1]).fileName() + " — missing  [" + kept[1] + "]");

  // The list now holds the same path twice, around a path with a capital letter.
  ASSERT_TRUE(repository()->fields().setAttachments(task.id, {kept[0], "/x/A.txt", kept[0]}));
  // Paths are compared with case, so "/x/a.txt" does not match "/x/A.txt".
  EXPECT_EQ(call("remove_attachment", {{"id", id}, {"path", "/x/a.txt"}}).text,
            "\"Trip\" has no attachment at \"/x/a.txt\". Use get_attachments to find one.");
  EXPECT_EQ(call("remove_attachment", {{"id", id}, {"path", toUtf8("  " + kept[0] + "\t")}}).text,
            "Removed " + QFileInfo(kept[0]).fileName() + " from \"Trip\".");
  // Only the first of the two equal entries was removed; the order of the rest is unchanged.
  EXPECT_EQ(TaskBlockX::attachments(reread(task.id)), QStringList({"/x/A.txt", kept[0]}));
  EXPECT_TRUE(QFileInfo(kept[0]).isFile()) << "detaching leaves the file";
}

TEST_F(PageToolsTest, SpecialFilesAreNotFilesToAttach) {
  const TaskBlock task = bare("Trip");
  const int steps = undo().undoCount();
  const QString pipe = QDir(root()).filePath("pipe");
  // Opening a named pipe for reading can wait forever for a writer, so a copy tried on it could
  // hang. The tool has to turn it away before that.
  ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  // A pipe, a folder, a device and a path with nothing there all get the same reply, so only
  // regular files are taken.
  for (const QString& path :
       {pipe, root(), QStringLiteral("/dev/null"), QDir(root()).filePath("none")}) {
    const Reply reply =
        call("add_attachment", {{"id", task.id.toStdString()}, {"path", toUtf8(path)}});
    EXPECT_TRUE(reply.isError);
    EXPECT_EQ(reply.text, QStringLiteral("No file at \"%1\".").arg(path));
  }
  EXPECT_TRUE(TaskBlockX::attachments(reread(task.id)).isEmpty());
  // The refusals added no undo step.
  EXPECT_EQ(undo().undoCount(), steps);
}

// When the copy fails the file is still attached, by the path the user gave. That makes the
// recorded path the user's own file, which later clean-up must not delete.
TEST_F(PageToolsTest, ACopyThatCannotBeMadeRecordsTheSourcePath) {
  const TaskBlock task = bare("Trip");
  const QString source = file("notes.txt");
  // The attachments folder cannot be made where a plain file stands.
  QFile::remove(QDir(supportFolder()).filePath("attachments"));
  QDir().mkpath(supportFolder());
  QFile blocker(QDir(supportFolder()).filePath("attachments"));
  // Opening for writing creates an empty file under the folder's name, so making the folder there
  // fails.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(call("add_attachment", {{"id", task.id.toStdString()}, {"path", toUtf8(source)}}).text,
            "Attached notes.txt to \"Trip\".");
  // The whole path of the source is stored, not a path in the attachments folder.
  EXPECT_EQ(TaskBlockX::attachments(reread(task.id)), QStringList({source}));

  // A task deleted while such a copy was tried leaves the user's own file alone.
  const McpServer server(buildTarpinTools(repository(), container().read(appFoldersProvider)));
  // The outer optional tells whether the callback has run, the inner one whether there was a reply
  // to send, as JSON-RPC gives none for a notification.
  std::optional<std::optional<Json>> answered;
  server.handle(Json{{"jsonrpc", "2.0"},
                     {"id", 1},
                     {"method", "tools/call"},
                     {"params",
                      {{"name", "add_attachment"},
                       {"arguments", {{"id", toUtf8(task.id)}, {"path", toUtf8(source)}}}}}},
                [&answered](const std::optional<Json>& reply) { answered = reply; });
  // The task is deleted after the call has started but before the event loop runs, so the tool
  // finds it gone when it comes to finish.
  ASSERT_TRUE(repository()->trash().deleteBlock(task.id));
  ASSERT_TRUE(testing::pumpUntil([&] { return answered.has_value(); }));
  EXPECT_EQ((**answered)["result"]["isError"], true);
  // With no copy made, there is nothing to clean up, and removing the recorded path would have
  // destroyed the source.
  EXPECT_TRUE(QFileInfo(source).isFile());
}

TEST_F(PageToolsTest, AnAttachmentChangeMadeDuringTheCopyIsKeptAndADeletedTaskKeepsTheSource) {
  const TaskBlock task = bare("Trip");
  const std::string id = task.id.toStdString();
  // 4 << 20 is 4194304 bytes, 4 MiB, so the worker has a real copy to make.
  const QString source = file("big.bin", QByteArray(4 << 20, 'x'));
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  const McpServer server(tools);
  // Starts a call and returns at once. The callback keeps a reference to the caller's variable, so
  // that variable must live until the answer has come.
  const auto callLater = [&](std::optional<std::optional<Json>>& answered) {
    server.handle(
        Json{{"jsonrpc", "2.0"},
             {"id", 7},
             {"method", "tools/call"},
             {"params",
              {{"name", "add_attachment"}, {"arguments", {{"id", id}, {"path", toUtf8(source)}}}}}},
        [&answered](const std::optional<Json>& reply) { answered = reply; });
  };
  std::optional<std::optional<Json>> answered;
  callLater(answered);
  EXPECT_FALSE(answered) << "the copy runs in a worker; the call answers later";
  // Changes the list between the start of the call and its answer. If the tool wrote back the list
  // it saw at the start, this entry would be lost.
  ASSERT_TRUE(repository()->fields().setAttachments(task.id, {"/meanwhile.txt"}));
  ASSERT_TRUE(testing::pumpUntil([&] { return answered.has_value(); }));
  const QStringList paths = TaskBlockX::attachments(reread(task.id));
  ASSERT_EQ(paths.size(), 2);
  // The entry made in the meantime comes first and the new copy is added after it, so the list was
  // read again when the copy was done.
  EXPECT_EQ(paths[0], "/meanwhile.txt");

  std::optional<std::optional<Json>> refused;
  callLater(refused);
  // Deletes the task while the second copy is under way, so this call has to end in a refusal.
  ASSERT_TRUE(repository()->trash().deleteBlock(task.id));
  ASSERT_TRUE(testing::pumpUntil([&] { return refused.has_value(); }));
  ASSERT_TRUE(refused->has_value());
  EXPECT_EQ((**refused)["result"]["isError"], true);
  // The same wording as for an id that never existed, so a deleted task is simply not found.
  EXPECT_EQ((**refused)["result"]["content"][0]["text"],
            "No task with id \"" + id + "\". Use list_tasks or search_tasks to find one.");
  EXPECT_TRUE(QFileInfo(source).isFile());
  // The one file left is the copy from the first call, which stays although its task has been
  // deleted.
  EXPECT_EQ(QDir(QDir(supportFolder()).filePath("attachments")).entryList(QDir::Files).size(), 1)
      << "the copy made for the deleted task is removed";
}

}  // namespace
}  // namespace nolvex
