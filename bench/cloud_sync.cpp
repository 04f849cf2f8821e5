// Speed of a first cloud sync: a planner of N tasks (6,000 or 10,000) meets a service holding
// N rows of another device, over HTTP on 127.0.0.1 with a round trip of 10 ms added to each
// request (pages of 150 in and batches of 150 out, at most 40 of each in one pass). Prints the
// wall time, the statements run, the change notices and re-emissions of the watched task list,
// whether the watched list ends equal to a fresh read, and the longest stall of the main loop
// until the last change is handed over (the stand-in service answers on the same loop, so its
// work is in the stall), and the query plan of the push read, with and without an index on
// (updated_at, id).
// Arguments: the index (0 or 1); who watches every task (0 nobody: the floor for the wall time;
// 1 the kept list of the app's all-task cell; 2 a watch reading every row after each notice,
// as the cell did before it kept its list; 3 the all-task cell with the cells the open views
// derive from it: the personal tasks, the field kinds and the synced-block index); N; 1 to tell
// each page's changes at once (as before a sync's pages could wait to be told together), 0 to
// let them wait.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "BenchSupport.h"

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "data/SqlStatement.h"
#include "data/SyncRowQueries.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/sync/CloudSync.h"
#include "state/sync/HttpCloudSync.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInSyncService.h"

namespace {

constexpr char kSyncBenchAccount[] = "acc";
constexpr char kSyncBenchToken[] = "tok";
// The round trip of each request, as to a near server.
constexpr int kSyncBenchLatencyMs = 10;

// Who watches every task during the pass.
enum SyncBenchWatcher { kNobody = 0, kKeptList = 1, kEveryRowRead = 2, kDerivedCells = 3 };

// The row another device pushed for a task, written at that second.
nolvex::Json syncBenchRemoteRow(int i, qint64 second) {
  const std::string id = "remote-" + std::to_string(i);
  return nolvex::Json{{"id", id},
                      {"title", "Remote task " + std::to_string(i)},
                      {"color_value", 0xFF336699},
                      {"start", second - 3600 * (i + 1)},
                      {"end", second - 3600 * i},
                      {"original_planned_seconds", 3600},
                      {"root_task_id", id},
                      {"created_at", second - 86400},
                      {"updated_at", second},
                      {"deleted", 0}};
}

void printPushQueryPlan(nolvex::AppDatabase& db) {
  (void)db.forEachRow(
      QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(nolvex::kSyncPushBatchSql),
      {qint64{0}, qint64{0}, QString(), qint64{0}, qint64{150}},
      [](const nolvex::SqlStatement& row) {
        std::fprintf(stderr, "push query plan: %s\n",
                     qPrintable(row.value(row.columnCount() - 1).toText()));
        return nolvex::Status::success();
      });
}

// Passes posts on to the real transport, hands each answer over after a network's round trip,
// and times the sync's own work on each answer: the longest of these is the longest stall the
// pass itself causes, apart from the stand-in service answering on the same loop. `afterStep`
// runs after each answer's work.
class TimedSyncTransport final : public nolvex::CloudSyncTransport {
 public:
  TimedSyncTransport(std::shared_ptr<nolvex::CloudSyncTransport> inner, int latencyMs,
                     std::function<void()> afterStep)
      : inner_(std::move(inner)), latencyMs_(latencyMs), afterStep_(std::move(afterStep)) {}
  void post(const QString& path, const nolvex::Json& body, Answer done) override {
    inner_->post(path, body, [this, done = std::move(done)](std::optional<nolvex::Json> answer) {
      QTimer::singleShot(latencyMs_, [this, done, answer = std::move(answer)]() mutable {
        QElapsedTimer step;
        step.start();
        done(std::move(answer));
        longestStepMs = std::max(longestStepMs, step.nsecsElapsed() / 1e6);
        if (afterStep_) afterStep_();
      });
    });
  }
  double longestStepMs = 0;

 private:
  std::shared_ptr<nolvex::CloudSyncTransport> inner_;
  int latencyMs_;
  std::function<void()> afterStep_;
};

void syncBenchDrain() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Arg 1 adds an index on (updated_at, id) before the pass, to weigh it against the plain scan.
void BM_FirstCloudSync(benchmark::State& state) {
  static bool planPrinted[2] = {false, false};
  const bool withIndex = state.range(0) != 0;
  const auto watcher = SyncBenchWatcher(state.range(1));
  const bool watchedList = watcher != kNobody;
  const int rows = int(state.range(2));
  const bool noticePerPage = state.range(3) != 0;
  double seconds = 0;
  quint64 statements = 0;
  int emissions = 0;
  int changeNotices = 0;
  double longestSyncStepMs = 0;
  qint64 longestStallMs = 0;
  int pulled = 0;
  int pushed = 0;
  int listMatches = 0;
  double longestNotice = 0;
  for (auto _ : state) {
    state.PauseTiming();
    nolvex::bench::BenchPlanner planner;
    nolvex::Container& container = planner.container();
    auto db = container.read(nolvex::databaseProvider);
    const QDateTime now = container.read(nolvex::clockProvider)->now();
    // Local tasks were last written before the pass; the other device's rows in its own second,
    // so the push reads only this device's rows.
    (void)nolvex::bench::insertTasks(*db, rows, [&](int i) {
      return nolvex::bench::scheduledTask(now.addSecs(-3600 * (i + 2)), 1800);
    });
    nolvex::testing::LoopbackHttpServer server;
    nolvex::testing::StandInSyncService service;
    service.mount(server, {{kSyncBenchToken, QString::fromLatin1(kSyncBenchAccount)}});
    for (int i = 0; i < rows; ++i) {
      service.put(QString::fromLatin1(kSyncBenchAccount), QStringLiteral("remote-%1").arg(i),
                  syncBenchRemoteRow(i, now.toSecsSinceEpoch()));
    }
    auto transport = std::make_shared<TimedSyncTransport>(
        std::make_shared<nolvex::HttpCloudSync>(
            server.base(), [](auto done) { done(QString::fromLatin1(kSyncBenchToken)); },
            container.read(nolvex::httpClientProvider)),
        kSyncBenchLatencyMs,
        noticePerPage ? std::function<void()>([db] { db->sendWaitingNotice(); })
                      : std::function<void()>());
    nolvex::CloudSync sync(container.read(nolvex::taskRepositoryProvider), transport,
                           container.read(nolvex::clockProvider));
    // Slots run in the order connected: this one before the watch's, the one below after it,
    // so the time between them is the watch's handling of each notice.
    int notices = 0;
    QElapsedTimer noticeTimer;
    double longestNoticeMs = 0;
    QObject::connect(db.get(), &nolvex::AppDatabase::tablesChanged, [&] {
      ++notices;
      noticeTimer.start();
    });
    // The timeline keeps the whole task list watched; so does this run.
    int watched = 0;
    std::optional<nolvex::Subscription> subscription;
    std::vector<nolvex::Subscription> derived;
    nolvex::DatabaseWatch everyRow;
    std::optional<nolvex::TaskBlocks> everyRowLast;
    if (watcher == kDerivedCells) {
      const auto count = [&watched](const auto&) { ++watched; };
      derived.push_back(container.subscribe(nolvex::personalBlocksProvider, count));
      derived.push_back(container.subscribe(nolvex::propertySchemaProvider, count));
      derived.push_back(container.subscribe(nolvex::syncedIndexProvider, count));
      (void)container.read(nolvex::propertySchemaProvider);
      (void)container.read(nolvex::syncedIndexProvider);
    }
    if (watcher == kKeptList || watcher == kDerivedCells) {
      subscription.emplace(
          container.subscribe(nolvex::allBlocksProvider, [&watched](const auto&) { ++watched; }));
      (void)container.read(nolvex::allBlocksProvider);
    } else if (watcher == kEveryRowRead) {
      everyRow = db->watch<nolvex::TaskBlocks>(
          {QStringLiteral("task_blocks")}, [db] { return db->getAllBlocks(); },
          [&](nolvex::Result<nolvex::TaskBlocks> tasks) {
            ++watched;
            everyRowLast = tasks.valueOr({});
          });
    }
    QObject::connect(db.get(), &nolvex::AppDatabase::tablesChanged, [&] {
      longestNoticeMs = std::max(longestNoticeMs, noticeTimer.nsecsElapsed() / 1e6);
    });
    syncBenchDrain();
    watched = 0;
    notices = 0;
    longestNoticeMs = 0;
    if (withIndex) {
      (void)db->execute(
          QStringLiteral("CREATE INDEX IF NOT EXISTS \"task_blocks_by_update\" ON \"task_blocks\" "
                         "(\"updated_at\", \"id\")"));
    }
    if (!std::exchange(planPrinted[withIndex ? 1 : 0], true)) printPushQueryPlan(*db);
    const quint64 statementsBefore = db->statementsRun();
    state.ResumeTiming();

    QElapsedTimer wall;
    wall.start();
    longestStallMs = nolvex::bench::longestMainLoopStall([&](QEventLoop& loop) {
      // Quit after what is already posted, the last change notice among it.
      sync.run(nolvex::CloudSyncState{}, QString::fromLatin1(kSyncBenchAccount),
               [&loop](nolvex::CloudPass, nolvex::CloudSyncState) {
                 QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
               });
    });
    seconds += wall.nsecsElapsed() / 1e9;

    state.PauseTiming();
    syncBenchDrain();
    statements = db->statementsRun() - statementsBefore;
    emissions = watched;
    changeNotices = notices;
    longestNotice = longestNoticeMs;
    longestSyncStepMs = transport->longestStepMs;
    pulled = service.bodiesTo(QStringLiteral("/sync/v1/pull")).size();
    pushed = service.bodiesTo(QStringLiteral("/sync/v1/push")).size();
    if (watcher == kKeptList || watcher == kDerivedCells) {
      const auto& list = container.read(nolvex::allBlocksProvider);
      listMatches = list.hasValue() && list.value() == db->getAllBlocks().valueOr({}) ? 1 : 0;
    } else if (watcher == kEveryRowRead) {
      listMatches = everyRowLast == db->getAllBlocks().valueOr({}) ? 1 : 0;
    }
    state.ResumeTiming();
  }
  state.counters["wall_ms"] = 1000 * seconds / double(state.iterations());
  state.counters["statements"] = double(statements);
  state.counters["task_list_emissions"] = emissions;
  state.counters["change_notices"] = changeNotices;
  state.counters["longest_stall_ms"] = double(longestStallMs);
  state.counters["longest_notice_ms"] = longestNotice;
  state.counters["longest_sync_step_ms"] = longestSyncStepMs;
  state.counters["pages_pulled"] = pulled;
  state.counters["batches_pushed"] = pushed;
  if (watchedList) state.counters["list_matches_full_read"] = listMatches;
}
BENCHMARK(BM_FirstCloudSync)
    ->Args({0, kEveryRowRead, 6000, 1})
    ->Args({0, kKeptList, 6000, 1})
    ->Args({0, kKeptList, 6000, 0})
    ->Args({1, kKeptList, 6000, 0})
    ->Args({0, kDerivedCells, 6000, 0})
    ->Args({0, kNobody, 6000, 0})
    ->Args({0, kEveryRowRead, 10000, 1})
    ->Args({0, kKeptList, 10000, 1})
    ->Args({0, kKeptList, 10000, 0})
    ->Args({0, kDerivedCells, 10000, 0})
    ->Args({0, kNobody, 10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
