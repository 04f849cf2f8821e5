// Start of the home screen (offscreen) over a planner holding N tasks of a realistic history
// (nearly all finished, a few hundred ahead) against an empty planner: the time from a fresh
// container to the painted window with its first reads settled, and the resident memory once it
// idles. Run one argument per process for the memory figure:
//
//   bench_startup --benchmark_filter='startToWindow/0/'
//   bench_startup --benchmark_filter='startToWindow/100000/'

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "BenchSupport.h"
#include "HistoryFill.h"
#include "core/Clock.h"
#include "core/LocalTimeZone.h"
#include "core/motion/MotionCells.h"
#include "data/DatabaseProvider.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/settings/SettingsBindings.h"

namespace nolvex {
namespace {

const QDateTime kStartupNow(QDate(2025, 6, 10), QTime(10, 15));

// The resident set of this process, in MiB.
double residentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
  }
  return 0;
}

void settle() {
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// A container over the folder with the fixed clock and no animation.
std::unique_ptr<Container> plannerOver(const QString& folder) {
  auto container = std::make_unique<Container>();
  bindStoredSettings(*container);
  container->overrideWith(clockProvider, std::shared_ptr<const Clock>(
                                             std::make_shared<FixedClock>(kStartupNow)));
  container->overrideWith(motionEnabledProvider, false);
  container->overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                  std::make_shared<RootedAppFolders>(folder)));
  return container;
}

// Fills the folder's planner with `count` tasks of years of history, a few hundred ahead.
void fill(const QString& folder, int count) {
  auto container = plannerOver(folder);
  AppDatabase& db = *container->read(databaseProvider);
  (void)bench::fillHistory(db, kStartupNow, count, std::min(count, 300));
  container.reset();
  settle();
  malloc_trim(0);
}

void startToWindow(benchmark::State& state) {
  QTemporaryDir dir;
  fill(dir.path(), static_cast<int>(state.range(0)));
  double idleMiB = 0;
  for (auto _ : state) {
    auto container = plannerOver(dir.path());
    auto screen = std::make_unique<HomeScreen>(*container);
    screen->resize(1360, 860);
    screen->show();
    settle();
    benchmark::DoNotOptimize(screen->grab());
    state.PauseTiming();
    if (idleMiB == 0) {
      settle();
      idleMiB = residentMiB();
    }
    screen.reset();
    container.reset();
    settle();
    state.ResumeTiming();
  }
  state.counters["idle_MiB"] = idleMiB;
}
BENCHMARK(startToWindow)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  nolvex::LocalTimeZone::pin();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
