#pragma once
// What the benchmark binaries share: a planner over a temporary folder with the fixed clock, and
// the run of the registered benchmarks under a Qt application.

#include <QDateTime>
#include <QTemporaryDir>
#include <functional>

class QEventLoop;

#include "core/Result.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex::bench {

// A container whose support folder is a fresh temporary folder and whose clock stands at local
// 2025-06-10 10:15.
class BenchPlanner {
 public:
  BenchPlanner();
  Container& container() { return container_; }

 private:
  QTemporaryDir dir_;
  Container container_;
};

// A scheduled, upcoming task of no priority on the default lane from `start`, `seconds` long,
// created at `start`, with a fresh id that is also its root.
TaskBlock scheduledTask(const QDateTime& start, qint64 seconds);

// Writes the rows `make(0)` … `make(count - 1)` in one transaction.
Status insertTasks(AppDatabase& db, int count, const std::function<TaskBlock(int)>& make);

// Runs an event loop that start() arranges to end, with a 5 ms timer beside it; answers the
// longest lag of a tick, the longest stall a user would feel meanwhile.
qint64 longestMainLoopStall(const std::function<void(QEventLoop&)>& start);

// Lets the peak resident memory start again from the current size (Linux 4.0 and later), after
// handing memory freed by earlier benchmarks back to the system.
void resetPeakResident();
// The peak resident memory since the last reset, in MiB.
double peakResidentMiB();

// Runs the benchmarks named on the command line inside a core application, with local time
// read as the app reads it; `afterRuns` lets go of what the benchmarks kept while the
// application still stands.
int runBenchmarks(int argc, char** argv, const std::function<void()>& afterRuns = {});
// The same inside a widget application, for benchmarks that build views.
int runWidgetBenchmarks(int argc, char** argv);

}  // namespace nolvex::bench
