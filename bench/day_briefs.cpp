// Speed of building the day brief cards over 10,000 tasks spread over a month around now, in
// every state the cards sort: the goal is well under 5 ms per build.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "models/dashboard/DayBrief.h"

namespace nolvex {
namespace {

constexpr int kBriefTasks = 10000;

std::vector<TaskBlock> monthOfTasks(const QDateTime& now) {
  static const char* const kStates[] = {"upcoming", "active", "missed", "partial", "completed",
                                        "cancelled"};
  static const char* const kPriorities[] = {"none", "low", "high", "anyhow"};
  std::vector<TaskBlock> tasks;
  tasks.reserve(kBriefTasks);
  const QDateTime first = now.addDays(-15);
  const qint64 spread = 30LL * 24 * 3600;
  for (int i = 0; i < kBriefTasks; ++i) {
    TaskBlock task;
    task.id = QStringLiteral("task-%1").arg(i);
    task.title = QStringLiteral("Task %1").arg(i);
    task.start = first.addSecs(spread * i / kBriefTasks);
    task.end = task.start.addSecs(1800 + 600 * (i % 7));
    task.state = QString::fromLatin1(kStates[i % 6]);
    task.priority = QString::fromLatin1(kPriorities[i % 4]);
    tasks.push_back(std::move(task));
  }
  return tasks;
}

void build_day_briefs(benchmark::State& state) {
  const QDateTime now(QDate(2026, 5, 6), QTime(10, 0));
  const std::vector<TaskBlock> tasks = monthOfTasks(now);
  for (auto _ : state) benchmark::DoNotOptimize(buildDayBriefs(tasks, now));
}
BENCHMARK(build_day_briefs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
