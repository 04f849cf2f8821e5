// The canvas, board and page tools as an agent reaches them: loopback HTTP with the bearer token,
// through the controller's guarded tool list, with the screens' live queries following.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <map>

#include "mcp/McpCells.h"
#include "mcp/RawHttpClient.h"
#include "mcp/tools/LifecycleTools.h"
#include "state/repository/BoardStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using testing::RawHttpClient;
using testing::rawRequest;

// Turns the controller on with settings kept in memory, then talks to it through a real socket.
// Tests go through callTool() or rpc() for what an agent does, and use repository() to prepare
// tasks or check what was stored.
class ToolsOverHttpTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    // The override comes before the controller is read, so that enable() works with the memory
    // store.
    container().overrideWith(
        mcpSettingsStoreProvider,
        std::shared_ptr<McpSettingsStore>(std::make_shared<MemoryMcpSettingsStore>()));
    ASSERT_TRUE(container().read(mcpControllerProvider).enable());
  }
  std::shared_ptr<TaskRepository> repository() { return container().read(taskRepositoryProvider); }

  // The result (or error) of one JSON-RPC request sent over its own connection.
  Json rpc(const char* method, const Json& params) {
    // Read anew for each request, so the port and token are those the controller reports at that
    // moment. Both are dereferenced, which needs the controller to be enabled.
    const McpStatus status = container().read(mcpControllerProvider).state();
    RawHttpClient client(static_cast<quint16>(QUrl(*status.url).port()));
    const Json request = {
        {"jsonrpc", "2.0"}, {"id", ++sent_}, {"method", method}, {"params", params}};
    const auto reply = client.send(rawRequest(client.port(), "POST", "/mcp",
                                              {"Authorization: Bearer " + status.token->toLatin1()},
                                              QByteArray::fromStdString(request.dump())));
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value; the check below then returns a null Json when nothing came back.
    EXPECT_TRUE(reply && reply->status == 200);
    if (!reply) return Json();
    const Json body = Json::parse(reply->body.toStdString());
    // A tool's refusal is still a "result", marked by "isError"; only a protocol failure comes
    // back as the "error" object, which has no "content" for textOf() to read.
    return body.contains("result") ? body["result"] : body["error"];
  }
  Json callTool(const char* name, const Json& arguments) {
    return rpc("tools/call", {{"name", name}, {"arguments", arguments}});
  }
  static QString textOf(const Json& result) {
    // Needs a tool result whose first content item has a string "text"; get() throws on another
    // type.
    return fromUtf8(result["content"][0]["text"].get<std::string>());
  }

 private:
  int sent_ = 0;
};

TEST_F(ToolsOverHttpTest, TheListShowsTheCoreToolsThenThePageFamilyWithTheirHints) {
  const Json tools = rpc("tools/list", Json::object())["tools"];
  QStringList names;
  for (const Json& tool : tools) names << fromUtf8(tool["name"].get<std::string>());
  // Sixteen names from index 11 to 26: the last seven core tools, get_canvas to remove_board_item,
  // then the nine page tools from list_pages at 18 to remove_attachment at 26.
  EXPECT_EQ(
      names.mid(11, 16),
      QStringList({"get_canvas", "add_canvas_note", "add_canvas_shape", "add_canvas_image",
                   "get_board", "add_board_item", "remove_board_item", "list_pages", "add_page",
                   "remove_page", "get_page_blocks", "add_page_block", "remove_page_block",
                   "get_attachments", "add_attachment", "remove_attachment"}));
  // The indexes rest on the order checked above: 11 is get_canvas, 17 remove_board_item, 20
  // remove_page, 21 get_page_blocks and 12 add_canvas_note. A tool inserted before them shifts
  // these lines too.
  EXPECT_EQ(tools[11]["annotations"]["readOnlyHint"], true);
  EXPECT_EQ(tools[17]["annotations"]["destructiveHint"], true);
  EXPECT_EQ(tools[20]["annotations"]["destructiveHint"], true);
  EXPECT_EQ(tools[21]["annotations"]["readOnlyHint"], true);
  EXPECT_EQ(tools[12]["annotations"]["openWorldHint"], false);
}

TEST_F(ToolsOverHttpTest, AnAgentsCardAndNoteReachTheLiveQueriesOnce) {
  const TaskBlock task = repository()->tasks().createUnscheduled(QStringLiteral("Trip")).value();
  const std::string id = task.id.toStdString();
  int boardEmits = 0;
  int taskEmits = 0;
  const DatabaseWatch board = repository()->boards().watchBoardItems(
      task.id, [&](const Result<BoardItems>&) { ++boardEmits; });
  const DatabaseWatch row = repository()->tasks().watchBlock(
      task.id, [&](const Result<std::optional<TaskBlock>>&) { ++taskEmits; });
  // Lets emissions already on their way arrive before the baselines are taken, so that only those
  // caused by the tool calls are counted below.
  testing::drainEvents();
  const int boardBefore = boardEmits;
  const int taskBefore = taskEmits;

  const Json added =
      callTool("add_board_item", {{"id", id}, {"kind", "note"}, {"content", "Pack light"}});
  EXPECT_EQ(added["isError"], false) << added.dump();
  testing::drainEvents();
  // Exactly one more: a write that notifies twice fails here just as one that doesn't notify at
  // all.
  EXPECT_EQ(boardEmits, boardBefore + 1);

  const Json noted = callTool("add_canvas_note", {{"id", id}, {"text", "Window seat"}});
  // The call names neither page nor position, so the reply also shows the defaults, page 1 and
  // (40, 40).
  EXPECT_EQ(textOf(noted), "Added a note to the canvas on page 1 of \"Trip\" at (40, 40).");
  testing::drainEvents();
  // The baseline dates from before the board item was added, so one emission in total also means
  // that the board item left the task's own query quiet.
  EXPECT_EQ(taskEmits, taskBefore + 1);

  EXPECT_TRUE(
      textOf(callTool("get_board", {{"id", id}})).contains("] note — Pack light at (40, 40)"));
  EXPECT_TRUE(textOf(callTool("get_canvas", {{"id", id}})).contains("\"Window seat\" at (40, 40)"));
}

TEST_F(ToolsOverHttpTest, ATableRoundTripsAndRefusalsAreResultsMarkedAsErrors) {
  const TaskBlock task = repository()->tasks().createUnscheduled(QStringLiteral("Budget")).value();
  // Gives page 1 an empty block list, so the exact listing compared below holds the added table
  // and nothing else.
  ASSERT_TRUE(repository()->pages().setPageBlocks(task.id, 1, {}));
  const std::string id = task.id.toStdString();
  // One cell is the number 120 rather than text; the listing below shows it as plain 120 beside
  // the text cells.
  const Json added =
      callTool("add_page_block",
               {{"id", id},
                {"kind", "table"},
                {"cells", Json::array({Json::array({"Item", "Cost"}), Json::array({"Tent", 120})})},
                {"totals", true}});
  EXPECT_EQ(added["isError"], false) << added.dump();
  // The reply ends with the new block's id in brackets: the part after the last '[' is cut at the
  // first ']'.
  const QString blockId = textOf(added).section('[', -1).section(']', 0, 0);
  EXPECT_EQ(
      textOf(callTool("get_page_blocks", {{"id", id}})),
      "Page 1 of \"Budget\":\n  [" + blockId + "] Table 2x2 with totals: Item | Cost / Tent | 120");
  // The capital letter is the point: "table" was accepted above, "Table" is not a kind. Only the
  // start of the refusal is compared, since the list of kinds goes on.
  const Json refused = callTool("add_page_block", {{"id", id}, {"kind", "Table"}});
  EXPECT_EQ(refused["isError"], true);
  EXPECT_TRUE(textOf(refused).startsWith("\"kind\" must be one of: heading, subtitle"));
}

TEST_F(ToolsOverHttpTest, AnAttachmentIsCopiedInAWorkerWhileTheConnectionWaits) {
  const TaskBlock task = repository()->tasks().createUnscheduled(QStringLiteral("Trip")).value();
  const QString source = QDir(root()).filePath("ticket.pdf");
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 1 << 20 bytes is 1 MiB. The file is closed before the call so that its buffered bytes are on
  // disk when the tool reads it.
  file.write(QByteArray(1 << 20, 'p'));
  file.close();
  const Json attached =
      callTool("add_attachment", {{"id", task.id.toStdString()}, {"path", toUtf8(source)}});
  EXPECT_EQ(attached["isError"], false) << attached.dump();
  EXPECT_TRUE(textOf(attached).startsWith("Attached ")) << attached.dump();
  // The connection goes on serving after a reply that came late.
  EXPECT_TRUE(
      textOf(callTool("get_attachments", {{"id", task.id.toStdString()}})).contains(" — found  ["));
}

TEST_F(ToolsOverHttpTest, ContentToolsCarryTheirHintsAndAChecklistRefusalChangesNothing) {
  const Json tools = rpc("tools/list", Json::object())["tools"];
  std::map<std::string, Json> hints;
  // Keyed by name, so these checks don't depend on where a tool stands in the list.
  for (const Json& tool : tools) hints[tool["name"].get<std::string>()] = tool["annotations"];
  EXPECT_EQ(hints["delete_checklist_snippet"]["destructiveHint"], true);
  // Setting the same value again ends in the same state, hence idempotent. Inserting a snippet,
  // checked further down, is marked false.
  for (const char* name : {"set_voice_note", "set_page_notes", "set_page_checklist",
                           "set_page_section_visibility", "set_board_export_visibility"}) {
    EXPECT_EQ(hints[name]["idempotentHint"], true) << name;
    EXPECT_EQ(hints[name]["destructiveHint"], false) << name;
  }
  for (const char* name :
       {"get_voice_storage_usage", "list_checklist_snippets", "get_page_sections",
        "get_content_versions", "get_backlinks", "get_outbound_links"}) {
    EXPECT_EQ(hints[name]["readOnlyHint"], true) << name;
    // The hint has to be absent, not false: for a tool that only reads, idempotence has no
    // meaning.
    EXPECT_FALSE(hints[name].contains("idempotentHint")) << name;
  }
  EXPECT_EQ(hints["insert_checklist_snippet"]["idempotentHint"], false);

  const TaskBlock task = repository()->tasks().createUnscheduled(QStringLiteral("Trip")).value();
  const std::string id = task.id.toStdString();
  // The extra braces matter: they make the item an object {"text": "Pack"}, where one pair fewer
  // would give the array ["text", "Pack"].
  const Json set =
      callTool("set_page_checklist",
               {{"id", id}, {"page", 1}, {"items", Json::array({{{"text", "Pack"}}})}});
  EXPECT_EQ(set["isError"], false) << set.dump();
  EXPECT_EQ(textOf(set), "Set 1 step on page 1 of \"Trip\".");
  // Three spaces count as empty text, and the message names the item by its zero-based index.
  const Json refused = callTool(
      "set_page_checklist", {{"id", id}, {"page", 1}, {"items", Json::array({{{"text", "   "}}})}});
  EXPECT_EQ(refused["isError"], true);
  EXPECT_EQ(textOf(refused), "items[0] needs a non-empty \"text\"");
  // The step from the accepted call is still there, so the refused one neither cleared nor
  // replaced the checklist.
  EXPECT_TRUE(textOf(callTool("get_task", {{"id", id}})).endsWith("Checklist:\n  [ ] Pack"));
}

TEST_F(ToolsOverHttpTest, LifecycleToolsFollowThePageToolsAndTheirRefusalsChangeNothing) {
  const Json tools = rpc("tools/list", Json::object())["tools"];
  QStringList names;
  std::map<std::string, Json> hints;
  for (const Json& tool : tools) {
    names << fromUtf8(tool["name"].get<std::string>());
    hints[tool["name"].get<std::string>()] = tool["annotations"];
  }
  // remove_attachment closes the page family, so the next index opens the lifecycle family. With
  // 28 tools in it, the last stands at first + 27.
  const qsizetype first = names.indexOf("remove_attachment") + 1;
  EXPECT_EQ(names.mid(first, 3), QStringList({"mark_missed", "mark_partial", "cancel_task"}));
  EXPECT_EQ(names.at(first + 27), "list_properties_in_use");
  QStringList family;
  // Comparing with the builder's own list proves the family is served whole and in order; the
  // names written out above also pin both ends, which the builder alone couldn't.
  for (const McpTool& tool : buildTarpinLifecycleTools(repository())) family << tool.name;
  EXPECT_EQ(names.mid(first, family.size()), family);
  EXPECT_EQ(hints["remove_task_tag"]["destructiveHint"], true);
  EXPECT_EQ(hints["bulk_set_color"]["idempotentHint"], true);
  EXPECT_EQ(hints["list_trash"]["readOnlyHint"], true);
  EXPECT_FALSE(hints["list_trash"].contains("destructiveHint"));

  const QDateTime nine(QDate(2025, 6, 10), QTime(9, 0));
  const TaskBlock task =
      repository()->tasks().createBlock(nine, nine.addSecs(3600), {.title = "Plan"}).value();
  // A stored tag gives the refused set_task_tags calls something to lose: if one cleared the tags,
  // the snapshots would differ.
  ASSERT_TRUE(repository()->fields().setTags(task.id, {"home"}));
  const std::string id = task.id.toStdString();
  // Reads the row from the store each time and gathers the fields that the refused tools would
  // change, so one comparison covers them all. The due date counts only as set or not set.
  const auto snapshot = [&] {
    const TaskBlock row = repository()->tasks().getBlock(task.id).value().value();
    return Json{{"color", row.colorValue},      {"priority", toUtf8(row.priority)},
                {"tags", toUtf8(row.tagsJson)}, {"start", row.start.toSecsSinceEpoch()},
                {"focus", row.highFocus},       {"due", row.dueAt.has_value()},
                {"ratio", row.completionRatio}, {"state", toUtf8(row.state)}};
  };
  const Json before = snapshot();
  // Each case breaks one argument and leaves the others valid. In the first, a good id stands
  // beside the number 3, so the whole call must be refused without colouring the good one. A
  // missing "tags" and one of the wrong type get different messages, and the texts "NaN" and
  // "Infinity" don't pass as numbers.
  const struct {
    const char* tool;
    Json arguments;
    const char* refusal;
  } kRefused[] = {
      {"bulk_set_color",
       {{"ids", Json::array({id, 3})}, {"color", 1}},
       "\"ids\" must be an array of strings"},
      {"set_task_color",
       {{"id", id}, {"color", "4287323382"}},
       "\"color\" is required and must be an ARGB integer"},
      {"bulk_set_priority",
       {{"ids", Json::array({id})}, {"priority", "urgent"}},
       "\"priority\" must be one of: none, low, medium, high, anyhow"},
      {"set_task_tags", {{"id", id}}, "\"tags\" is required and must be an array of strings"},
      {"set_task_tags", {{"id", id}, {"tags", "home"}}, "\"tags\" must be an array of strings"},
      {"mark_partial",
       {{"id", id}, {"ratio", "NaN"}},
       "\"ratio\" is required and must be a number"},
      {"move_task",
       {{"id", id}, {"minutes", "Infinity"}},
       "\"minutes\" is required and must be a number"},
      {"set_task_focus", {{"id", id}, {"focus", "no"}}, "\"focus\" must be true or false"},
      {"set_task_due_date", {{"id", id}, {"due", ""}}, "\"due\" must be an ISO 8601 date string"}};
  for (const auto& [tool, arguments, refusal] : kRefused) {
    const Json result = callTool(tool, arguments);
    EXPECT_EQ(result["isError"], true) << tool;
    EXPECT_EQ(textOf(result), refusal) << tool;
  }
  // Compared once after all the cases, so a difference here means one of them wrote something but
  // doesn't tell which.
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace nolvex
