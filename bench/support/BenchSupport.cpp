#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/Clock.h"
#include "utils/LocalTimeZone.h"

namespace nolvex::bench {

BenchPlanner::BenchPlanner() {
  container_.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                  std::make_shared<RootedAppFolders>(dir_.path())));
  container_.overrideWith(clockProvider, std::shared_ptr<const Clock>(std::make_shared<FixedClock>(
                                             QDateTime(QDate(2025, 6, 10), QTime(10, 15)))));
}

int runBenchmarks(int argc, char** argv) {
  LocalTimeZone::pin();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace nolvex::bench
