// Layout of one timeline frame (bands, placement, ruler, playhead, density) at 1920 × 600 with
// 50, 500 and 5,000 tasks in the visible window, and layout plus paint of such a frame on a raster.
// BM_CanvasFrameOverPlanner pans the timeline canvas itself over a planner's database with the
// about 400 tasks of sixteen days in view: over a history of 100,000 tasks, and over those tasks
// alone; the two should cost the same.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>

#include "BenchSupport.h"
#include "HistoryFill.h"
#include "core/Clock.h"
#include "core/LocalTimeZone.h"
#include "core/motion/MotionCells.h"
#include "data/DatabaseProvider.h"
#include "models/timeline/CanvasLayout.h"
#include "models/timeline/ViewportFraming.h"
#include "theme/BundledFonts.h"
#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"
#include "theme/UiMetrics.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/timeline/TimelineCanvas.h"
#include "widgets/timeline/TimelineFramePainter.h"

namespace nolvex {
namespace {

constexpr int kLanes = 8;

std::vector<Track> benchLanes() {
  std::vector<Track> lanes;
  for (int i = 0; i < kLanes; ++i) {
    Track track;
    track.id = QStringLiteral("lane-%1").arg(i);
    track.position = i;
    lanes.push_back(track);
  }
  return lanes;
}

// Tasks spread evenly over the visible span, round-robin over the lanes and over the eight colours
// the colour pickers offer; their times are held as local or as UTC date-times (a local one
// converts to an instant far more slowly).
std::vector<TaskBlock> benchTasks(const TimelineViewport& viewport, int count, Qt::TimeSpec spec) {
  std::vector<TaskBlock> tasks;
  const auto span = viewport.viewEnd() - viewport.viewStart;
  const TarpinColors& colors = TarpinColors::darkDefault();
  for (int i = 0; i < count; ++i) {
    const Instant start = viewport.viewStart + span * i / count;
    TaskBlock task;
    task.id = QStringLiteral("task-%1").arg(i);
    task.start = QDateTime::fromMSecsSinceEpoch(floorMillisOf(start), spec);
    task.end =
        QDateTime::fromMSecsSinceEpoch(floorMillisOf(start + std::chrono::minutes(45)), spec);
    task.trackId = QStringLiteral("lane-%1").arg(i % kLanes);
    task.state = QStringLiteral("upcoming");
    task.title = QStringLiteral("Task number %1").arg(i);
    task.colorValue = colors.taskColors[i % colors.taskColors.size()];
    tasks.push_back(task);
  }
  return tasks;
}

void layoutFrame(benchmark::State& state, Qt::TimeSpec spec) {
  const Instant now = instantFrom(QDateTime::currentDateTime());
  const TimelineViewport viewport = framingOfNow(true, 1898, false, now);
  const std::vector<Track> lanes = benchLanes();
  const std::vector<TaskBlock> tasks = benchTasks(viewport, static_cast<int>(state.range(0)), spec);
  const CanvasLayoutInput input{{1920, 600},
                                UiMetrics::desktop().timeline(),
                                true,
                                viewport,
                                &lanes,
                                &tasks,
                                now,
                                {},
                                {},
                                {},
                                0};
  for (auto _ : state) {
    CanvasLayout layout = layoutCanvas(input);
    benchmark::DoNotOptimize(layout);
  }
  state.SetLabel("tasks in view");
}
void BM_LayoutFrameLocalTimes(benchmark::State& state) {
  layoutFrame(state, Qt::LocalTime);
}
void BM_LayoutFrameUtcTimes(benchmark::State& state) {
  layoutFrame(state, Qt::UTC);
}
BENCHMARK(BM_LayoutFrameLocalTimes)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutFrameUtcTimes)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A full frame while panning or zooming. A pan moves the view by one second per iteration, so
// the ruler and the gridlines are drawn afresh as well as the blocks' text; a zoom also changes
// every block's width, so kept block images are mostly painted afresh.
void layoutAndPaint(benchmark::State& state, bool zooming) {
  const Instant now = instantFrom(QDateTime::currentDateTime());
  TimelineViewport viewport = framingOfNow(true, 1898, false, now);
  const std::vector<Track> lanes = benchLanes();
  const std::vector<TaskBlock> tasks =
      benchTasks(viewport, static_cast<int>(state.range(0)), Qt::UTC);
  std::vector<BlockFace> faces;
  for (const TaskBlock& task : tasks) faces.push_back(blockFaceOf(task));
  const ThemePack pack;
  QImage raster(1920, 600, QImage::Format_ARGB32_Premultiplied);
  TimelineFramePainter painter;
  const double basePps = viewport.pixelsPerSecond;
  const auto paintFrame = [&] {
    const CanvasLayout layout = layoutCanvas({{1920, 600},
                                              UiMetrics::desktop().timeline(),
                                              true,
                                              viewport,
                                              &lanes,
                                              &tasks,
                                              now,
                                              {},
                                              {},
                                              {},
                                              0});
    TimelineFrame frame;
    frame.layout = &layout;
    frame.viewport = viewport;
    frame.faces = &faces;
    frame.colors = &TarpinColors::darkDefault();
    frame.pack = &pack;
    frame.now = now;
    QPainter p(&raster);
    painter.paint(p, {1920, 600}, frame, 1.0);
  };
  // The view as shown before the pan or zoom begins: what is kept from it is not part of a
  // frame's cost, and the counters below count only what the moving frames paint afresh.
  paintFrame();
  const int rendersBefore = painter.blockBodies().renders();
  const int layoutsBefore = painter.textStamps().layouts();
  int step = 0;
  for (auto _ : state) {
    if (zooming) {
      // Fifty zoom levels in turn: more block sizes than the kept images hold.
      viewport.pixelsPerSecond = basePps * std::pow(1.02, ++step % 50);
    } else {
      viewport.viewStart += std::chrono::seconds(1);
    }
    paintFrame();
  }
  // What a frame paints afresh on average: block images, and texts laid out (shaped) anew.
  state.counters["block images"] = benchmark::Counter(
      painter.blockBodies().renders() - rendersBefore, benchmark::Counter::kAvgIterations);
  state.counters["text layouts"] = benchmark::Counter(
      painter.textStamps().layouts() - layoutsBefore, benchmark::Counter::kAvgIterations);
  state.SetLabel("tasks in view");
}
void BM_LayoutAndPaintFrame(benchmark::State& state) {
  layoutAndPaint(state, false);
}
void BM_LayoutAndPaintZoomingFrame(benchmark::State& state) {
  layoutAndPaint(state, true);
}
BENCHMARK(BM_LayoutAndPaintFrame)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAndPaintZoomingFrame)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

void BM_CanvasFrameOverPlanner(benchmark::State& state) {
  bench::BenchPlanner planner;
  Container& container = planner.container();
  container.overrideWith(motionEnabledProvider, false);
  const QDateTime now = container.read(clockProvider)->now();
  // Half the planner's last 500 tasks lie ahead, half behind, 24 a day: ten days either side. The
  // view of eight days either side, with the margin the canvas reads around it, lies within them,
  // so both planners show the same tasks.
  (void)bench::fillHistory(*container.read(databaseProvider), now, int(state.range(0)), 250);
  TimelineCanvas canvas(container);
  canvas.resize(1920, 600);
  TimelineViewportNotifier& viewport = container.read(timelineViewportProvider);
  QImage raster(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  // The first frames publish the canvas's width and read the window around the view.
  for (int pass = 0; pass < 3; ++pass) {
    viewport.setVisibleRange(instantFrom(now.addDays(-8)), instantFrom(now.addDays(8)));
    canvas.render(&raster);
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  }
  for (auto _ : state) {
    viewport.panByDuration(std::chrono::seconds(1));
    canvas.render(&raster);
  }
  state.counters["blocks"] = double(canvas.lastLayout().blocks.blocks.size());
  state.SetLabel("tasks in the planner");
}
BENCHMARK(BM_CanvasFrameOverPlanner)->Arg(500)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  nolvex::LocalTimeZone::pin();
  // Text and the canvas need a widget application; no screen is used.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nolvex::registerBundledFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
