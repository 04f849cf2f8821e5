/*
 * Sends JSON-RPC requests to a McpServer and then looks past the reply, at the stored tasks and
 * the undo history. The server, the database handle and the undo manager are all reached through
 * the fixture's container, so a test sees what a call really left behind. Refused calls are
 * compared with the state before them, and accepted ones are undone once to see that everything
 * goes back together.
 */
#include <gtest/gtest.h>

#include "data/DatabaseProvider.h"
#include "mcp/McpServer.h"
#include "mcp/TarpinTools.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Tool calls sent through the tool server as an agent sends them: a call that is refused writes
// nothing, and the writes of one call commit together and undo as one step.
class AtomicToolCallsTest : public testing::AppFixture {
 protected:
  std::shared_ptr<TaskRepository> repository() { return container().read(taskRepositoryProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }
  UndoManager& undo() { return repository()->undoManager(); }

  // The result of tools/call for the tool and arguments.
  Json call(const char* tool, const Json& arguments) {
    // A new server is built for each call. Tasks and undo steps carry over between calls because
    // they belong to the repository and not to the server.
    const McpServer server(buildTarpinTools(repository(), container().read(appFoldersProvider)));
    const Json request = {{"jsonrpc", "2.0"},
                          {"id", 1},
                          {"method", "tools/call"},
                          {"params", {{"name", tool}, {"arguments", arguments}}}};
    const std::optional<Json> reply = server.handle(request);
    EXPECT_TRUE(reply && reply->contains("result")) << (reply ? reply->dump() : "(none)");
    // A broken reply has already failed the test, and the empty object lets the caller go on
    // without reading a missing result.
    return reply && reply->contains("result") ? (*reply)["result"] : Json::object();
  }

  TaskBlocks allTasks() { return db().getAllBlocks().value(); }
};

TEST_F(AtomicToolCallsTest, CreateTaskWithABadArgumentWritesNothing) {
  // Each row has valid fields next to one bad value, such as a priority of 3 or notes of 7. A
  // handler that wrote fields as it read them would leave a task behind.
  const std::vector<Json> refused = {
      {{"title", "Pay rent"}, {"priority", "urgent"}},
      {{"title", "Pay rent"}, {"notes", "Bank"}, {"priority", "urgent"}},
      {{"title", "Pay rent"}, {"start", "2025-06-11T07:00:00"}, {"priority", 3}},
      {{"title", "Pay rent"}, {"start", "2025-06-11T07:00:00"}, {"notes", 7}},
  };
  for (const Json& arguments : refused) {
    const Json result = call("create_task", arguments);
    // The default is false here and true in the tests of accepted calls, so a result without
    // "isError" fails either way.
    EXPECT_TRUE(result.value("isError", false)) << arguments.dump();
    EXPECT_TRUE(allTasks().empty()) << arguments.dump();
  }
  // A refused call must not leave an empty undo step either.
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(AtomicToolCallsTest, CreateTaskWithNotesAndAPriorityIsOneStep) {
  const Json result = call("create_task", {{"title", "Pay rent"},
                                           {"start", "2025-06-11T07:00:00"},
                                           {"notes", "Bank transfer"},
                                           {"priority", "high"}});
  ASSERT_FALSE(result.value("isError", true)) << result.dump();
  const TaskBlocks tasks = allTasks();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].description, QStringLiteral("Bank transfer"));
  EXPECT_EQ(TaskBlockX::taskPriority(tasks[0]), TaskPriority::high);
  // The title, times, notes and priority share one step, which carries the label of the creation.
  EXPECT_EQ(undo().undoCount(), 1);
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Create block"));

  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(allTasks().empty()) << "one undo takes back the task with its notes and priority";
}

TEST_F(AtomicToolCallsTest, UpdateTaskWithABadArgumentWritesNothing) {
  const TaskBlock task =
      repository()
          ->tasks()
          .createBlock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)),
                       QDateTime(QDate(2025, 6, 10), QTime(10, 0)), {.title = "Plan"})
          .value();
  // Counted after the setup, so a step recorded for creating the task does not disturb the
  // comparison.
  const int steps = undo().undoCount();
  const std::string id = task.id.toStdString();
  // The third row passes only an end, 08:00, which lies before the stored start of 09:00. The new
  // times therefore have to be checked against the task as it stands and not only against each
  // other.
  const std::vector<Json> refused = {
      {{"id", id}, {"title", "Plan week"}, {"priority", "urgent"}},
      {{"id", id}, {"notes", "Agenda"}, {"start", "next week"}},
      {{"id", id}, {"title", "Plan week"}, {"end", "2025-06-10T08:00:00"}},
      {{"id", id}, {"title", "Plan week"}, {"notes", 5}},
  };
  for (const Json& arguments : refused) {
    const Json result = call("update_task", arguments);
    EXPECT_TRUE(result.value("isError", false)) << arguments.dump();
    // Compares the whole block, so a changed title counts even when the refusal was about another
    // field.
    EXPECT_EQ(*db().getBlock(task.id).value(), task) << arguments.dump();
  }
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(AtomicToolCallsTest, UpdateTaskUndoesAsOneStep) {
  const TaskBlock task =
      repository()
          ->tasks()
          .createBlock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)),
                       QDateTime(QDate(2025, 6, 10), QTime(10, 0)), {.title = "Plan"})
          .value();
  const int steps = undo().undoCount();
  const Json result = call("update_task", {{"id", task.id.toStdString()},
                                           {"title", "Plan week"},
                                           {"end", "2025-06-10T11:00:00"},
                                           {"notes", "Agenda"},
                                           {"priority", "high"}});
  ASSERT_FALSE(result.value("isError", true)) << result.dump();
  // Four changed fields add exactly one step, labelled as a general edit.
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Edit block"));

  ASSERT_TRUE(undo().undo());
  const TaskBlock restored = *db().getBlock(task.id).value();
  EXPECT_EQ(restored.title, QStringLiteral("Plan"));
  EXPECT_EQ(restored.end, task.end);
  // The task was created without notes or a priority, so undo must bring back the empty text and
  // none.
  EXPECT_EQ(restored.description, QString());
  EXPECT_EQ(TaskBlockX::taskPriority(restored), TaskPriority::none);

  // Starts from the restored task and changes the title alone, which gives the label of a rename
  // instead of the general one.
  call("update_task", {{"id", task.id.toStdString()}, {"title", "Plan month"}});
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Rename block"))
      << "a single change keeps its own label";
}

}  // namespace
}  // namespace nolvex
