// Round trips of the tool server over loopback HTTP on one keep-alive connection: a "ping", a
// trivial tool call, and the planner's own tools over a planner of 10,000 tasks, served as the
// planner serves them (the tools that only read answer on workers over twins of the repository);
// a reader that reads nothing, for the cost of the way to a worker and back; the same tools
// called from four connections at once; list_tasks answered on the serving thread alone, for
// comparison; and the summary's floor, one SQL statement computing its figures on a
// planner of the same size. Reports calls per second and the median latency of one call; compare
// list_tasks with ping, get_summary with its floor, four connections with one.
// The BM_Big… cases ask one server over a planner of years (100,000 tasks, nearly all finished,
// a few hundred ahead, with pins, notes and cards) for ping and for each reader an agent opens
// with, one after another in the same run: compare each reader's calls/s with that ping's.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "HistoryFill.h"
#include "core/Clock.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpHttpServer.h"
#include "mcp/ReadsOnWorkers.h"
#include "mcp/TarpinTools.h"
#include "platform/PlatformCells.h"
#include "state/repository/RepositoryReaders.h"
#include "state/repository/TaskRepository.h"

namespace {

using nolvex::Json;

const QString kToken = QString(64, QLatin1Char('a'));
constexpr int kPlannerTasks = 10000;

// What the server answers: one trivial tool, or the planner's tools over a filled planner, with
// the reads on workers as the planner serves them or all on the serving thread.
enum class ServedTools { echo, planner, plannerOnServingThread, bigPlanner };

constexpr int kBigPlannerTasks = 100000;

// Four tasks a day on the default lane, spread around the fixed "now" of the bench planner.
void fillPlanner(nolvex::bench::BenchPlanner& planner) {
  const QDateTime first(QDate(2025, 6, 10).addDays(-kPlannerTasks / 8), QTime(8, 0));
  (void)nolvex::bench::insertTasks(
      *planner.container().read(nolvex::databaseProvider), kPlannerTasks, [&](int i) {
        nolvex::TaskBlock row =
            nolvex::bench::scheduledTask(first.addDays(i / 4).addSecs((i % 4) * 7200LL), 3600);
        row.title = QStringLiteral("Task %1").arg(i);
        return row;
      });
}

// The tool server running on its own thread, so the benchmark's blocking client can talk to it.
// The planner is made on that thread too, as the tools read its database there.
class ServerThread {
 public:
  explicit ServerThread(ServedTools served) {
    thread_.start();
    context_.moveToThread(&thread_);
    QMetaObject::invokeMethod(
        &context_,
        [this, served] {
          std::vector<nolvex::McpTool> tools;
          if (served != ServedTools::echo) {
            planner_ = std::make_unique<nolvex::bench::BenchPlanner>();
            nolvex::Container& container = planner_->container();
            if (served == ServedTools::bigPlanner) {
              const auto repository = container.read(nolvex::taskRepositoryProvider);
              const QDateTime now = repository->clock().now();
              (void)nolvex::bench::fillHistory(*container.read(nolvex::databaseProvider), now,
                                               kBigPlannerTasks);
              (void)nolvex::bench::fillNotes(*repository, now);
            } else {
              fillPlanner(*planner_);
            }
            tools = nolvex::buildTarpinTools(container.read(nolvex::taskRepositoryProvider),
                                             container.read(nolvex::appFoldersProvider));
            // A reader that reads nothing: its round trip is the cost of going to a worker.
            tools.push_back(nolvex::readingTool(
                "get_nothing", "Answers at once.", Json{{"type", "object"}},
                container.read(nolvex::taskRepositoryProvider),
                [](const Json&, nolvex::TaskRepository&) { return QStringLiteral("{}"); }));
            if (served != ServedTools::plannerOnServingThread) {
              tools = nolvex::answerReadsOnWorkers(
                  std::move(tools),
                  std::make_shared<nolvex::RepositoryReaders>(
                      container.read(nolvex::databaseProvider),
                      container.read(nolvex::clockProvider)),
                  [this] { return server_ && server_->openConnections() <= 1; });
            }
          } else {
            tools.push_back(nolvex::McpTool{
                "get_echo", "Echoes its arguments.", Json{{"type", "object"}}, nolvex::McpToolAccess::reads,
                [](const Json& args) { return nolvex::dumpJson(args); }});
          }
          server_ = std::make_unique<nolvex::McpHttpServer>(
              std::make_shared<const nolvex::McpServer>(std::move(tools)), kToken);
          if (server_->start()) port_ = static_cast<quint16>(QUrl(*server_->url()).port());
        },
        Qt::BlockingQueuedConnection);
  }
  ~ServerThread() {
    QMetaObject::invokeMethod(
        &context_,
        [this] {
          server_.reset();
          planner_.reset();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  quint16 port() const { return port_; }

 private:
  QThread thread_;
  QObject context_;
  std::unique_ptr<nolvex::bench::BenchPlanner> planner_;
  std::unique_ptr<nolvex::McpHttpServer> server_;
  quint16 port_ = 0;
};

// A blocking keep-alive HTTP client on a plain socket.
class Client {
 public:
  explicit Client(quint16 port)
      : fd_(socket(AF_INET, SOCK_STREAM, 0)), host_("127.0.0.1:" + std::to_string(port)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot connect");
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~Client() { close(fd_); }

  // Sends one POST /mcp and answers the reply body.
  std::string call(const std::string& body) {
    const std::string request =
        "POST /mcp HTTP/1.1\r\nHost: " + host_ + "\r\nAuthorization: Bearer " +
        kToken.toStdString() + "\r\nContent-Type: application/json\r\n" +
        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (send(fd_, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
      throw std::runtime_error("send failed");
    for (;;) {
      const size_t headEnd = buffer_.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const size_t at = buffer_.find("Content-Length: ");
        const size_t length = std::stoul(buffer_.substr(at + 16));
        if (buffer_.size() >= headEnd + 4 + length) {
          std::string reply = buffer_.substr(headEnd + 4, length);
          buffer_.erase(0, headEnd + 4 + length);
          return reply;
        }
      }
      char chunk[16384];
      const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
      if (got <= 0) throw std::runtime_error("connection closed");
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

 private:
  int fd_;
  // The server answers only requests naming it as bound.
  std::string host_;
  std::string buffer_;
};

// Calls on one keep-alive connection to that server, counting calls per second and the median.
// The first call, which makes what the server keeps between calls, is not timed.
void roundTripsTo(benchmark::State& state, const ServerThread& server, const std::string& body) {
  Client client(server.port());
  benchmark::DoNotOptimize(client.call(body));
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(client.call(body));
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["calls_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["median_us"] = micros[micros.size() / 2];
}

void roundTrips(benchmark::State& state, const std::string& body,
                ServedTools served = ServedTools::echo) {
  const ServerThread server(served);
  roundTripsTo(state, server, body);
}

// Calls from `connections` keep-alive connections at once, each making `calls` calls in a row;
// the median is over every call of every connection.
void concurrentRoundTrips(benchmark::State& state, const std::string& body, int connections,
                          int calls, ServedTools served = ServedTools::planner) {
  ServerThread server(served);
  std::vector<double> micros;
  std::mutex guard;
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c) {
      clients.emplace_back([&] {
        Client client(server.port());
        std::vector<double> mine;
        for (int i = 0; i < calls; ++i) {
          const auto start = std::chrono::steady_clock::now();
          benchmark::DoNotOptimize(client.call(body));
          mine.push_back(
              std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                  .count());
        }
        const std::lock_guard<std::mutex> lock(guard);
        micros.insert(micros.end(), mine.begin(), mine.end());
      });
    }
    for (std::thread& client : clients) client.join();
  }
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["calls_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * connections * calls, benchmark::Counter::kIsRate);
  state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_PingRoundTrip(benchmark::State& state) {
  roundTrips(state, R"({"jsonrpc":"2.0","id":1,"method":"ping"})");
}
BENCHMARK(BM_PingRoundTrip)->UseRealTime();

void BM_TrivialToolCallRoundTrip(benchmark::State& state) {
  roundTrips(
      state,
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"get_echo","arguments":{"n":1}}})");
}
BENCHMARK(BM_TrivialToolCallRoundTrip)->UseRealTime();

void BM_EmptyReaderRoundTrip(benchmark::State& state) {
  roundTrips(
      state,
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"get_nothing","arguments":{}}})",
      ServedTools::planner);
}
BENCHMARK(BM_EmptyReaderRoundTrip)->UseRealTime();

void BM_GetSummaryOver10000Tasks(benchmark::State& state) {
  roundTrips(
      state,
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"get_summary","arguments":{}}})",
      ServedTools::planner);
}
BENCHMARK(BM_GetSummaryOver10000Tasks)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ListTasksOver10000Tasks(benchmark::State& state) {
  roundTrips(
      state,
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_tasks","arguments":{}}})",
      ServedTools::planner);
}
BENCHMARK(BM_ListTasksOver10000Tasks)->UseRealTime()->Unit(benchmark::kMillisecond);

const std::string kListTasksCall =
    R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_tasks","arguments":{}}})";
const std::string kSummaryCall =
    R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"get_summary","arguments":{}}})";

void BM_ListTasksOneConnectionOf200Calls(benchmark::State& state) {
  concurrentRoundTrips(state, kListTasksCall, 1, 200);
}
BENCHMARK(BM_ListTasksOneConnectionOf200Calls)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ListTasksFourConnectionsOf200Calls(benchmark::State& state) {
  concurrentRoundTrips(state, kListTasksCall, 4, 200);
}
BENCHMARK(BM_ListTasksFourConnectionsOf200Calls)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ListTasksOnServingThreadOneConnectionOf200Calls(benchmark::State& state) {
  concurrentRoundTrips(state, kListTasksCall, 1, 200, ServedTools::plannerOnServingThread);
}
BENCHMARK(BM_ListTasksOnServingThreadOneConnectionOf200Calls)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ListTasksOnServingThreadFourConnectionsOf200Calls(benchmark::State& state) {
  concurrentRoundTrips(state, kListTasksCall, 4, 200, ServedTools::plannerOnServingThread);
}
BENCHMARK(BM_ListTasksOnServingThreadFourConnectionsOf200Calls)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_GetSummaryFourConnectionsOf50Calls(benchmark::State& state) {
  concurrentRoundTrips(state, kSummaryCall, 4, 50);
}
BENCHMARK(BM_GetSummaryFourConnectionsOf50Calls)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_GetSummaryOneConnectionOf50Calls(benchmark::State& state) {
  concurrentRoundTrips(state, kSummaryCall, 1, 50);
}
BENCHMARK(BM_GetSummaryOneConnectionOf50Calls)->UseRealTime()->Unit(benchmark::kMillisecond);

// The summary's figures in one SQL statement over a planner of the same size: the day's counts,
// and today's worked time clipped to the day, read from the segments' text in SQL.
void BM_GetSummarySingleSqlFloor(benchmark::State& state) {
  nolvex::bench::BenchPlanner planner;
  fillPlanner(planner);
  nolvex::AppDatabase& db = *planner.container().read(nolvex::databaseProvider);
  const QDateTime dayStart(QDate(2025, 6, 10), QTime(0, 0));
  const QDateTime dayEnd = dayStart.addDays(1);
  const nolvex::SqlBinds binds{dayStart.toSecsSinceEpoch(), dayEnd.toSecsSinceEpoch(),
                               dayStart.toString(Qt::ISODate), dayEnd.toString(Qt::ISODate)};
  const QString sql = QStringLiteral(
      "SELECT total(\"unscheduled\" = 0 AND \"start\" < ?2 AND \"end\" > ?1), "
      "total(\"unscheduled\" = 0 AND \"start\" < ?2 AND \"end\" > ?1 AND \"state\" = "
      "'completed'), total(\"unscheduled\" = 0 AND \"state\" = 'missed'), "
      "total(\"unscheduled\" <> 0), total((SELECT total(max(0, "
      "min(julianday(json_extract(\"s\".\"value\", '$.end')), julianday(?4)) - "
      "max(julianday(json_extract(\"s\".\"value\", '$.start')), julianday(?3)))) FROM "
      "json_each(CASE WHEN json_valid(\"t\".\"completed_segments_json\") THEN "
      "\"t\".\"completed_segments_json\" ELSE '[]' END) AS \"s\")) FROM \"task_blocks\" AS "
      "\"t\" WHERE \"deleted\" = 0");
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    const nolvex::Status walked = db.forEachRow(sql, binds, [&](const nolvex::SqlStatement& row) {
      for (int i = 0; i < row.columnCount(); ++i) sum += row.real(i);
      return nolvex::Status::success();
    });
    if (!walked) state.SkipWithError(walked.error().toStdString().c_str());
    benchmark::DoNotOptimize(sum);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_GetSummarySingleSqlFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

// One server over the planner of years, made on first use and kept for every BM_Big… case until
// the runs end.
std::unique_ptr<ServerThread> bigServer;

const ServerThread& bigPlannerServer() {
  if (!bigServer) bigServer = std::make_unique<ServerThread>(ServedTools::bigPlanner);
  return *bigServer;
}

std::string toolCall(const std::string& name, const std::string& arguments = "{}") {
  return R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")" + name +
         R"(","arguments":)" + arguments + "}}";
}

void BM_BigPlannerPing(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), R"({"jsonrpc":"2.0","id":1,"method":"ping"})");
}
BENCHMARK(BM_BigPlannerPing)->UseRealTime();

void BM_BigPlannerListTasks(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), toolCall("list_tasks"));
}
BENCHMARK(BM_BigPlannerListTasks)->UseRealTime();

void BM_BigPlannerGetSummary(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), toolCall("get_summary"));
}
BENCHMARK(BM_BigPlannerGetSummary)->UseRealTime();

void BM_BigPlannerGetInsights(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), toolCall("get_insights"));
}
BENCHMARK(BM_BigPlannerGetInsights)->UseRealTime();

// A task named by a word few titles hold, as a user names one.
void BM_BigPlannerSearchTasksRare(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), toolCall("search_tasks", R"({"query":"dentist"})"));
}
BENCHMARK(BM_BigPlannerSearchTasksRare)->UseRealTime();

// A word in one title of fifty, so the answer is cut at its limit.
void BM_BigPlannerSearchTasksCommon(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), toolCall("search_tasks", R"({"query":"invoice"})"));
}
BENCHMARK(BM_BigPlannerSearchTasksCommon)->UseRealTime();

// A misspelt name only the typo-tolerant pass finds.
void BM_BigPlannerSearchTasksTypo(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), toolCall("search_tasks", R"({"query":"dentsit"})"));
}
BENCHMARK(BM_BigPlannerSearchTasksTypo)->UseRealTime();

void BM_BigPlannerSearchEverything(benchmark::State& state) {
  roundTripsTo(state, bigPlannerServer(), toolCall("search_everything", R"({"query":"dentist"})"));
}
BENCHMARK(BM_BigPlannerSearchEverything)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv, [] { bigServer.reset(); });
}
