/*
 * Checks that tools which change data are refused once the planner file carries a newer version
 * number, while reading goes on. The fixture sends each call through a guarded server as a
 * JSON-RPC message and hands back its result. The test first writes while the file is normal, then
 * closes it, raises its version through plain SQLite and opens it again, and only then tries the
 * tools.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "data/DatabaseProvider.h"
#include "mcp/McpServer.h"
#include "mcp/ReadOnlyGuard.h"
#include "mcp/TarpinTools.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class ReadOnlyGuardTest : public testing::AppFixture {
 protected:
  // The tools as the controller builds them, called the way a client calls them.
  Json call(const QString& name, const Json& args) {
    // The server is built anew for each call, so it takes the repository and database that the
    // container gives at that moment, including after the database has been refreshed.
    const McpServer server(guardChanges(buildTarpinTools(container().read(taskRepositoryProvider),
                                                         container().read(appFoldersProvider)),
                                        container().read(databaseProvider)));
    std::optional<Json> reply;
    server.handle(Json{{"jsonrpc", "2.0"},
                       {"id", 1},
                       {"method", "tools/call"},
                       {"params", {{"name", toUtf8(name)}, {"arguments", args}}}},
                  [&reply](const std::optional<Json>& answer) { reply = answer; });
    // A reply without a result, or no reply by the time handle() returns, becomes a null Json,
    // which equals neither a refusal nor a success.
    return reply && reply->contains("result") ? (*reply)["result"] : Json();
  }
};

TEST_F(ReadOnlyGuardTest, WhileTheFileIsOnlyReadEveryChangingToolRefusesWithOneSentence) {
  ASSERT_TRUE(container()
                  .read(taskRepositoryProvider)
                  ->tasks()
                  .createBlock(clock().now(), clock().now().addSecs(1800),
                               {.title = QStringLiteral("Kept")})
                  .ok());
  // Served as usual while the file is this version's own.
  const Json created = call("create_task", {{"title", "Also kept"}});
  EXPECT_EQ(created["isError"], false) << created.dump();

  // The path is taken first because the file is edited below while the planner's own connection to
  // it is closed.
  const QString path = container().read(databaseProvider)->filePath();
  container().refresh(databaseProvider);
  container().read(databaseProvider)->close();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  // SQLite keeps user_version in the file itself, so the raised number is still there when the
  // database opens again.
  sqlite3_exec(raw, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  container().refresh(databaseProvider);
  ASSERT_TRUE(container().read(databaseProvider)->open().ok());
  // Everything below depends on this state, so the test stops here if the open did not end in
  // read-only mode.
  ASSERT_TRUE(container().read(databaseProvider)->isReadOnly());

  const Json refusal = Json{{"content",
                             {{{"type", "text"},
                               {"text",
                                "This planner was saved by a newer version of "
                                "Nolvex — changes are off."}}}},
                            {"isError", true}};
  // Counted so that the loop cannot pass merely because no changing tool was found.
  int changing = 0;
  for (const McpTool& tool : buildTarpinTools(container().read(taskRepositoryProvider),
                                              container().read(appFoldersProvider))) {
    if (tool.readsOnly()) continue;
    ++changing;
    SCOPED_TRACE(tool.name.toStdString());
    // Every tool gets the same two arguments, whether they suit it or not, so the refusal has to
    // come ahead of any complaint about arguments.
    EXPECT_EQ(call(tool.name, {{"title", "New"}, {"id", "x"}}), refusal);
  }
  EXPECT_GT(changing, 3);
  // Reading must still work on the same file and show the task stored before the version was
  // raised.
  const Json listed = call("list_tasks", Json::object());
  EXPECT_EQ(listed["isError"], false);
  EXPECT_NE(listed["content"][0]["text"].get<std::string>().find("Kept"), std::string::npos);
}

}  // namespace
}  // namespace nolvex
