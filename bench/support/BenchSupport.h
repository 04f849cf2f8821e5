#pragma once
// What the benchmark binaries share: a planner over a temporary folder with the fixed clock, and
// the run of the registered benchmarks under a Qt application.

#include <QTemporaryDir>

#include "state/cells/Container.h"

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

// Runs the benchmarks named on the command line inside a core application, with local time
// read as the app reads it.
int runBenchmarks(int argc, char** argv);

}  // namespace nolvex::bench
