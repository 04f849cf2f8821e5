/*
 * Gives the benchmark programs their common ground: a planner on a throwaway folder with a stopped
 * clock, rows to fill it with, gauges for main-loop stalls and peak memory, and the start-up of
 * the benchmark library under Qt. The memory gauges work as a pair, resetPeakResident() before the
 * work and peakResidentMiB() after it. Both run functions pin the time zone before they build the
 * application, then hand over to runRegistered().
 */
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>

#include "core/Clock.h"
#include "core/Ids.h"
#include "core/LocalTimeZone.h"
#include "platform/AppFolders.h"
#include "platform/HeapTuning.h"
#include "platform/PlatformCells.h"

namespace nolvex::bench {

BenchPlanner::BenchPlanner() {
  container_.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                  std::make_shared<RootedAppFolders>(dir_.path())));
  container_.overrideWith(clockProvider, std::shared_ptr<const Clock>(std::make_shared<FixedClock>(
                                             QDateTime(QDate(2025, 6, 10), QTime(10, 15)))));
}

TaskBlock scheduledTask(const QDateTime& start, qint64 seconds) {
  TaskBlock row;
  row.id = newId();
  row.rootTaskId = row.id;
  row.start = start;
  row.end = start.addSecs(seconds);
  row.createdAt = row.updatedAt = start;
  row.trackId = QStringLiteral("default");
  row.state = QStringLiteral("upcoming");
  row.priority = QStringLiteral("none");
  return row;
}

// The first write that fails ends the loop, and its status becomes the result of the transaction's
// callback.
Status insertTasks(AppDatabase& db, int count, const std::function<TaskBlock(int)>& make) {
  return db.transaction([&]() -> Status {
    for (int i = 0; i < count; ++i) {
      if (Status saved = db.upsertBlock(make(i).toCompanion()); !saved) return saved;
    }
    return Status::success();
  });
}

// The clock starts before start(), so work done inside start() counts towards the first tick's
// lag. A tick that comes 23 ms after the one before counts as 18. start() must arrange for the
// loop to quit later, since a quit before exec() is lost.
qint64 longestMainLoopStall(const std::function<void(QEventLoop&)>& start) {
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QElapsedTimer sinceTick;
  qint64 longest = 0;
  QObject::connect(&tick, &QTimer::timeout,
                   [&] { longest = std::max(longest, sinceTick.restart() - 5); });
  sinceTick.start();
  tick.start(5);
  start(loop);
  loop.exec();
  return longest;
}

void resetPeakResident() {
  malloc_trim(0);
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  // Writing 5 resets VmHWM, the line peakResidentMiB() reads; if the file can't be opened, the old
  // peak stays.
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double peakResidentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0.0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0.0;
}

namespace {

int runRegistered(int argc, char** argv, const std::function<void()>& afterRuns = {}) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (afterRuns) afterRuns();
  benchmark::Shutdown();
  return 0;
}

}  // namespace

int runBenchmarks(int argc, char** argv, const std::function<void()>& afterRuns) {
  keepFreedHeapForReuse();
  LocalTimeZone::pin();
  QCoreApplication app(argc, argv);
  return runRegistered(argc, argv, afterRuns);
}

int runWidgetBenchmarks(int argc, char** argv) {
  LocalTimeZone::pin();
  QApplication app(argc, argv);
  return runRegistered(argc, argv);
}

}  // namespace nolvex::bench
