// Speed of the board and gallery workspace views over many tasks: sorting the tasks into kanban
// columns for each grouping, one frame of a kanban column of thousands of cards and one gallery
// frame while scrolling. Times in milliseconds.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <vector>

#include "BenchSupport.h"
#include "models/board/BoardColumns.h"
#include "models/board/GalleryGrid.h"
#include "widgets/board/GalleryTiles.h"
#include "widgets/board/KanbanColumn.h"

namespace nolvex {
namespace {

constexpr int kBoardBenchTasks = 5000;

// Tasks spread over two months, one in ten in the tray, with mixed priorities, states, tags and
// a client field that about one in four lacks.
std::vector<TaskBlock> boardTasks(int count) {
  static const char* kPriorities[] = {"none", "low", "medium", "high", "anyhow"};
  static const char* kStates[] = {"upcoming", "active", "completed", "missed", "partial"};
  const QDateTime base(QDate(2025, 6, 1), QTime(8, 0));
  std::vector<TaskBlock> tasks;
  tasks.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TaskBlock task = bench::scheduledTask(base.addSecs(((i * 7919) % (60 * 24)) * 3600), 3600);
    task.title = QStringLiteral("Task number %1 with a title of a few words").arg(i);
    task.unscheduled = i % 10 == 0;
    task.priority = QString::fromLatin1(kPriorities[i % 5]);
    task.state = QString::fromLatin1(kStates[(i / 5) % 5]);
    task.tagsJson = QStringLiteral(R"(["tag-%1","area-%2"])").arg(i % 23).arg(i % 4);
    task.propertiesJson =
        i % 4 == 0 ? QStringLiteral("[]")
                   : QStringLiteral(R"([{"name":"client","value":"Client %1"}])").arg(i % 17);
    task.colorValue = 0xFF4C8BF5;
    task.createdAt = base.addSecs(-i * 60);
    tasks.push_back(std::move(task));
  }
  return tasks;
}

void BM_BuildBoardColumns(benchmark::State& state, BoardGrouping grouping) {
  const SharedTaskList tasks(boardTasks(kBoardBenchTasks));
  const std::optional<QString> field = QStringLiteral("client");
  for (auto _ : state) {
    auto columns = buildBoardColumns(tasks, grouping, field, QDate(2025, 6, 10));
    benchmark::DoNotOptimize(columns.data());
  }
  state.SetLabel("5000 tasks");
}
BENCHMARK_CAPTURE(BM_BuildBoardColumns, byDay, BoardGrouping::Day)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildBoardColumns, byPriority, BoardGrouping::Priority)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildBoardColumns, byState, BoardGrouping::State)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildBoardColumns, byTag, BoardGrouping::Tag)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildBoardColumns, byField, BoardGrouping::Property)
    ->Unit(benchmark::kMillisecond);

// One frame of a column holding 5,000 cards after a wheel notch, its rows laid out beforehand.
void BM_KanbanColumnScrollFrame(benchmark::State& state) {
  const auto tasks = boardTasks(kBoardBenchTasks);
  BoardColumn column{QStringLiteral("Everything"), QString::number(tasks.size()), tasks, false};
  KanbanColumn view(std::move(column), [](const QString&) {});
  view.resize(236, 700);
  // All rows laid out at once, so that only the frames are measured.
  view.list()->setLayoutMode(QListView::SinglePass);
  view.list()->doItemsLayout();
  QScrollBar* bar = view.list()->verticalScrollBar();
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  int offset = 0;
  for (auto _ : state) {
    offset = (offset + 60) % std::max(1, bar->maximum());
    bar->setValue(offset);
    frame.fill(Qt::transparent);
    view.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.SetLabel(QStringLiteral("5000 cards, %1 px").arg(bar->maximum()).toStdString());
}
BENCHMARK(BM_KanbanColumnScrollFrame)->Unit(benchmark::kMillisecond);

// One frame of the gallery after a wheel notch, over a 1000 × 700 view of 5,000 tiles.
void BM_GalleryScrollFrame(benchmark::State& state) {
  bench::BenchPlanner planner;
  GalleryTiles tiles(planner.container(), [](const QString&) {});
  tiles.resize(1000, 700);
  tiles.setTasks(galleryOrder(boardTasks(kBoardBenchTasks)));
  QImage frame(tiles.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  const int end = static_cast<int>(
      GalleryGrid::forViewWidth(tiles.viewport()->width()).contentHeight(kBoardBenchTasks));
  int offset = 0;
  for (auto _ : state) {
    offset = (offset + 60) % std::max(1, end - 700);
    tiles.scrollTo(offset);
    frame.fill(Qt::transparent);
    tiles.viewport()->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.SetLabel("5000 tasks");
}
BENCHMARK(BM_GalleryScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
