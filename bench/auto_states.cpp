// The automatic state pass of the maintenance pass over a planner of 100,000 tasks whose last
// 10,000 before now were never looked at (all upcoming, all past their deadline, so each becomes
// missed with its history event and companion episode): the whole pass at once, and the pass as
// the planner runs it, a write step per turn of the loop, reporting its time in all and the
// longest stall of the loop meanwhile (the lag of a 5 ms timer).

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "BenchSupport.h"
#include "HistoryFill.h"
#include "core/Clock.h"
#include "data/DatabaseProvider.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/AutoStateSlices.h"

namespace nolvex {
namespace {

constexpr int kHistory = 100000;
constexpr int kLeftOpen = 10000;

struct OpenPlanner {
  bench::BenchPlanner planner;
  std::shared_ptr<TaskRepository> repository = planner.container().read(taskRepositoryProvider);

  OpenPlanner() {
    (void)bench::fillHistory(*planner.container().read(databaseProvider),
                             repository->clock().now(), kHistory, 300, kLeftOpen);
  }
};

void BM_AutoStatesWholePass(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto open = std::make_unique<OpenPlanner>();
    state.ResumeTiming();
    if (Status done = open->repository->maintenance().syncAutoStates(); !done) {
      state.SkipWithError(done.error().toStdString().c_str());
    }
    state.PauseTiming();
    open.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AutoStatesWholePass)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoStatesInSlices(benchmark::State& state) {
  qint64 stall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto open = std::make_unique<OpenPlanner>();
    AutoStateSlices slices(open->repository);
    state.ResumeTiming();
    stall = std::max(stall, bench::longestMainLoopStall([&](QEventLoop& loop) {
                       QTimer::singleShot(0, &loop, [&] { slices.start(); });
                       auto* watch = new QTimer(&loop);
                       QObject::connect(watch, &QTimer::timeout, &loop, [&] {
                         if (!slices.running()) loop.quit();
                       });
                       watch->start(1);
                     }));
    state.PauseTiming();
    open.reset();
    state.ResumeTiming();
  }
  state.counters["longest_stall_ms"] = double(stall);
}
BENCHMARK(BM_AutoStatesInSlices)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
