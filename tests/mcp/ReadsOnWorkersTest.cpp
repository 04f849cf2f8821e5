// Tools that only read answer on worker threads over twins of the repository; every answer,
// refusal and failure must equal, byte for byte, the one the main thread gives, and must see
// every write committed before the call.

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "data/DatabaseProvider.h"
#include "mcp/McpServer.h"
#include "mcp/ReadsOnWorkers.h"
#include "mcp/TarpinTools.h"
#include "state/repository/RepositoryReaders.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"

namespace nolvex {
namespace {

// Builds the JSON-RPC message for one tool call. Both servers are sent the same message, id
// included, so their whole replies can be compared as text.
Json callOf(const std::string& tool, const Json& args) {
  return Json{{"jsonrpc", "2.0"},
              {"id", 7},
              {"method", "tools/call"},
              {"params", {{"name", tool}, {"arguments", args}}}};
}

// Holds two servers over one repository, one answering reads on workers and one on the main
// thread, so that a difference between their answers can come only from where the read ran.
class ReadsOnWorkers : public testing::AppFixture {
 protected:
  std::shared_ptr<TaskRepository> repository() { return container().read(taskRepositoryProvider); }

  // Must stay declared before onWorkers: members are initialised in order of declaration, and
  // onWorkers is built from it.
  std::shared_ptr<RepositoryReaders> readers = std::make_shared<RepositoryReaders>(
      container().read(databaseProvider), container().read(clockProvider));
  McpServer onWorkers{answerReadsOnWorkers(
      buildTarpinTools(repository(), container().read(appFoldersProvider)), readers)};
  McpServer onMain{buildTarpinTools(repository(), container().read(appFoldersProvider))};

  // The reply through the reply sink, as a connection asks for it.
  std::string answered(const McpServer& server, const Json& message) {
    // The outer optional tells whether the sink was called at all, the inner one whether it was
    // given a message. Waiting on the outer one ends the wait for an empty reply too.
    std::optional<std::optional<Json>> reply;
    server.handle(message, [&reply](const std::optional<Json>& r) { reply = r; });
    // A worker's answer arrives through this thread's event loop, so the loop has to run while the
    // test waits.
    EXPECT_TRUE(testing::pumpUntil([&] { return reply.has_value(); })) << message.dump();
    return reply && *reply ? (*reply)->dump() : std::string();
  }
  // The same call answered on the main thread, and on a worker.
  void expectSameAnswer(const std::string& tool, const Json& args) {
    SCOPED_TRACE(tool + " " + args.dump());
    const Json message = callOf(tool, args);
    const std::string main = answered(onMain, message);
    // Without this, two servers that both gave nothing would count as equal.
    EXPECT_FALSE(main.empty());
    EXPECT_EQ(answered(onWorkers, message), main);
  }

  // Stores a one-hour task in June 2025 through the repository and returns its id. value()
  // requires that the write succeeded.
  QString put(const QString& title, int day, int hour, bool unscheduled = false) {
    const QDateTime start(QDate(2025, 6, day), QTime(hour, 0));
    NewBlockOptions options;
    options.title = title;
    options.unscheduled = unscheduled;
    return repository()->tasks().createBlock(start, start.addSecs(3600), options).value().id;
  }
};

TEST_F(ReadsOnWorkers, EveryAnswerRefusalAndFailureEqualsTheMainThreadOne) {
  const QString first = put("Standup", 10, 9);
  put("Review", 10, 11);
  put("Later", 12, 9);
  put("Someday", 14, 9, true);
  // Created and then put in the trash, so that get_task is also asked for an id that once existed.
  const QString gone = put("Dropped", 10, 15);
  ASSERT_TRUE(repository()->trash().deleteBlock(gone));
  // Good and bad arguments are mixed on purpose, and no expected text is given: whatever the main
  // thread answers is the measure. The window from 10:30 on the 10th begins after "Standup" has
  // ended at 10:00 and still takes in "Review" and "Later".
  const std::vector<std::pair<std::string, Json>> cases{
      {"list_tasks", Json::object()},
      {"list_tasks", {{"limit", 2}}},
      {"list_tasks", {{"scheduled", false}}},
      {"list_tasks", {{"from", "2025-06-10T10:30:00"}, {"to", "2025-06-12T23:00:00"}}},
      {"list_tasks", {{"state", "upcoming"}, {"limit", 1}}},
      {"list_tasks", {{"limit", 0}}},
      {"list_tasks", {{"state", "someday"}}},
      {"list_tasks", {{"from", "next week"}}},
      {"get_summary", Json::object()},
      {"get_task", {{"id", toUtf8(first)}}},
      {"get_task", {{"id", toUtf8(gone)}}},
      {"get_task", Json::object()},
  };
  for (const auto& [tool, args] : cases) expectSameAnswer(tool, args);
}

TEST_F(ReadsOnWorkers, AWorkerSeesEveryWriteCommittedBeforeTheCallAndTheClockOfTheCall) {
  // Lets a worker read before anything is written. If its twin held on to that first view, the
  // comparisons after the write and after the deletion would fail.
  expectSameAnswer("list_tasks", Json::object());
  const QString id = put("New", 10, 16);
  expectSameAnswer("list_tasks", Json::object());
  expectSameAnswer("get_task", {{"id", toUtf8(id)}});
  ASSERT_TRUE(repository()->trash().deleteBlock(id));
  expectSameAnswer("list_tasks", Json::object());
  expectSameAnswer("get_task", {{"id", toUtf8(id)}});
  // No data changes in this loop, only the clock, so a summary reckoned from an earlier time would
  // differ from the main thread's.
  for (int day : {10, 11, 12}) {
    clock().set(QDateTime(QDate(2025, 6, day), QTime(12, 0)));
    expectSameAnswer("get_summary", Json::object());
  }
}

TEST_F(ReadsOnWorkers, AReaderRunsOffTheServingThreadUnlessNoTwinIsFreeOrTheCallerIsAlone) {
  // The pointer is shared because both handlers are copied into the tool, and each has to report
  // to the same place.
  auto threadOf = std::make_shared<QThread*>(nullptr);
  // The plain handler answers "main" and the reader set below answers "twin", so the text shows
  // which one ran and threadOf shows on which thread.
  McpTool probe{"get_thread", "Which thread answered.", Json{{"type", "object"}},
                McpToolAccess::reads, [threadOf](const Json&) {
                  *threadOf = QThread::currentThread();
                  return QStringLiteral("main");
                }};
  probe.reader = [threadOf](const Json&, TaskRepository&) {
    *threadOf = QThread::currentThread();
    return QStringLiteral("twin");
  };
  const McpServer server(answerReadsOnWorkers({probe}, readers));
  const Json message = callOf("get_thread", Json::object());
  EXPECT_NE(answered(server, message).find("twin"), std::string::npos);
  EXPECT_NE(*threadOf, QThread::currentThread());
  // Borrowing until nothing more is given leaves no twin free, and the next call has to fall back
  // to the plain handler on this thread.
  std::vector<RepositoryReaders::Lease> held;
  while (auto lease = readers->borrow()) held.push_back(std::move(*lease));
  EXPECT_NE(answered(server, message).find("main"), std::string::npos);
  EXPECT_EQ(*threadOf, QThread::currentThread());
  // Dropping the leases gives the twins back, which the "twin" answer further down relies on.
  held.clear();

  // A caller alone on the server is answered where it is served; once another connects, the
  // reads go to the workers again.
  bool alone = true;
  // The condition is asked again for each call: the same server changes its way of answering as
  // soon as the flag changes.
  const McpServer counted(answerReadsOnWorkers({probe}, readers, [&alone] { return alone; }));
  EXPECT_NE(answered(counted, message).find("main"), std::string::npos);
  EXPECT_EQ(*threadOf, QThread::currentThread());
  alone = false;
  EXPECT_NE(answered(counted, message).find("twin"), std::string::npos);
  EXPECT_NE(*threadOf, QThread::currentThread());
}

TEST_F(ReadsOnWorkers, ToolsLetGoDuringAReadWaitForItAndAnswerNobody) {
  // Atomic because the worker sets it while this thread polls it.
  auto reading = std::make_shared<std::atomic<bool>>(false);
  McpTool slow{"get_slowly", "Answers after a while.", Json{{"type", "object"}},
               McpToolAccess::reads, [](const Json&) { return QStringLiteral("main"); }};
  slow.reader = [reading](const Json&, TaskRepository&) {
    *reading = true;
    // Keeps the read running long enough for the server to be destroyed in the middle of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return QStringLiteral("twin");
  };
  auto server = std::make_unique<McpServer>(answerReadsOnWorkers({slow}, readers));
  bool answered = false;
  server->handle(callOf("get_slowly", Json::object()),
                 [&answered](const std::optional<Json>&) { answered = true; });
  // The server may be let go only after the read has begun, or the test would not cover a read in
  // progress.
  ASSERT_TRUE(testing::pumpUntil([&] { return reading->load(); }));
  server.reset();
  (void)testing::pumpUntil([] { return false; }, 50);
  // The event loop has run once more since the server went, so an answer still waiting in it would
  // have set the flag by now.
  EXPECT_FALSE(answered);
  auto lease = readers->borrow();
  EXPECT_TRUE(lease) << "the twin came back";
}

}  // namespace
}  // namespace nolvex
