// Speed of one rebuild of a collection table: the section derives its rows, columns, kinds,
// formula cells and rollups from the whole live task list on every emission.

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <vector>

#include "BenchSupport.h"
#include "data/tables/TaskBlocks.h"
#include "models/collection/Collection.h"
#include "models/collection/CollectionTable.h"
#include "models/task/TaskProperty.h"

namespace nolvex {
namespace {

// 10,000 live tasks of which 1,000 are rows of a collection with 10 fields and 6 formulas.
std::vector<TaskBlock> collectionBenchTasks(TaskBlock& collection) {
  // Fixed dates here and in the benchmark give every run the same input.
  const QDateTime base(QDate(2025, 6, 1), QTime(8, 0));
  collection.id = QStringLiteral("collection");
  collection.createdAt = base;
  Collection settings;
  // Only five of the ten row fields are listed here; score, note, owner, site and rank occur just
  // in the rows' own properties. The ratio formula reads score, one of the unlisted ones.
  settings.fields = {"price", "qty", "due", "done", "status"};
  settings.computed = {{"total", "price * qty"},      {"left", "days(due)"},
                       {"half", "price / 2"},         {"net", "price - qty"},
                       {"mix", "(price + qty) * 2"},  {"ratio", "score / qty"}};
  collection.collectionJson = settings.encode();
  std::vector<TaskBlock> tasks(10'000);
  for (int i = 0; i < 10'000; ++i) {
    TaskBlock& task = tasks[i];
    task.id = QStringLiteral("task-%1").arg(i);
    task.title = QStringLiteral("Task %1").arg(i);
    task.createdAt = base.addSecs(i * 60);
    // Every tenth task, from 0 to 9,990, becomes a row; the other 9,000 keep no parent and are
    // there to be passed over.
    if (i % 10 != 0) continue;
    task.parentId = collection.id;
    // Task 20 gets price $20.50, quantity 7, due 2025-06-21, not done and status s0. The quantity
    // runs from 1 to 7, so the ratio formula never divides by zero. As row numbers are multiples
    // of ten, the status is only ever s0 or s2.
    QList<TaskProperty> fields{
        {"price", QStringLiteral("$%1.50").arg(i % 97)},
        {"qty", QString::number(1 + i % 7)},
        {"due", base.date().addDays(i % 60).toString(Qt::ISODate)},
        {"done", i % 3 == 0 ? QStringLiteral("yes") : QStringLiteral("no")},
        {"status", QStringLiteral("s%1").arg(i % 4)},
        {"score", QString::number(i % 11)},
        {"note", QStringLiteral("note %1").arg(i)},
        {"owner", QStringLiteral("person %1").arg(i % 13)},
        {"site", QStringLiteral("https://example.com/%1").arg(i)},
        {"rank", QString::number(i)},
    };
    task.propertiesJson = TaskProperty::encode(TaskProperty::clean(fields));
  }
  return tasks;
}

// The tasks are built once, outside the timing, and each iteration derives the whole table anew.
// Due dates run from June 1 to July 21, so the fixed moment of July 1 leaves some past and some to
// come.
void BM_CollectionTableRebuild(benchmark::State& state) {
  TaskBlock collection;
  const std::vector<TaskBlock> tasks = collectionBenchTasks(collection);
  const QDateTime now(QDate(2025, 7, 1), QTime(12, 0));
  for (auto _ : state) {
    const CollectionTable table = CollectionTable::derive(collection, tasks, now);
    benchmark::DoNotOptimize(table.rows.size());
  }
  state.SetLabel("ms per emission");
}
BENCHMARK(BM_CollectionTableRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
