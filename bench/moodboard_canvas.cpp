// Speed of the moodboard canvas on a 1920 × 1080 view: one frame (layout and paint into an
// ARGB32_Premultiplied image) with 200, 1,000 and 2,000 cards and 1,000 connections at scale 0.3
// (the most grid dots) and 1.0, cold (every visible card drawn again) and with the card cache
// warm; one drag update (live values and a repaint) and one tap on empty space (which looks for a
// connection within reach) on the board of 1,000 cards.
//
// Frames are printed in milliseconds, drag updates and taps in microseconds.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "theme/ThemeCells.h"
#include "widgets/board/MoodboardCanvas.h"

namespace nolvex::bench {
namespace {

constexpr int kConnections = 1000;
const QSize kView(1920, 1080);

// Cards 240 apart, forty to a row, of the kinds that draw without files; every ninth turned.
void seedBoard(AppDatabase& db, int cards, const QDateTime& now) {
  const char* kinds[] = {"note", "link", "comment", "note", "task"};
  (void)db.transaction([&]() -> Status {
    for (int i = 0; i < cards; ++i) {
      BoardItem item;
      item.id = QStringLiteral("card-%1").arg(i);
      item.kind = QString::fromLatin1(kinds[i % 5]);
      item.content = QStringLiteral("Card %1 with a line or two of words to lay out").arg(i);
      item.label = QStringLiteral("Card %1").arg(i);
      item.x = (i % 40) * 240.0;
      item.y = (i / 40) * 240.0;
      item.width = 200;
      item.height = 140;
      item.z = i;
      item.angle = i % 9 == 0 ? 0.2 : 0;
      item.createdAt = item.updatedAt = now;
      if (Status saved = db.upsertBoardItem(item.toCompanion()); !saved) return saved;
    }
    const char* styles[] = {"bezier", "straight", "elbow"};
    for (int i = 0; i < kConnections; ++i) {
      BoardConnection link;
      link.id = QStringLiteral("link-%1").arg(i);
      link.fromItemId = QStringLiteral("card-%1").arg(i % cards);
      link.toItemId = QStringLiteral("card-%1").arg((i * 37 + 1) % cards);
      link.style = QString::fromLatin1(styles[i % 3]);
      link.label = i % 10 == 0 ? QStringLiteral("leads to") : QString();
      link.createdAt = now;
      if (Status saved = db.upsertBoardConnection(link.toCompanion()); !saved) return saved;
    }
    return Status::success();
  });
}

struct CanvasBench {
  explicit CanvasBench(int cards) {
    Container& container = planner.container();
    container.overrideWith(remoteThemesFetchProvider,
                           RemoteThemesFetch([](auto done) { done({}); }));
    seedBoard(*container.read(databaseProvider), cards, container.read(clockProvider)->now());
    canvas = std::make_unique<MoodboardCanvas>(container);
    canvas->canvasState()._fitted = true;
    canvas->resize(kView);
    canvas->show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  MoodboardController& controller() {
    return planner.container().read(moodboardControllerProvider);
  }
  void viewAt(double scale) {
    controller().fitTo(std::nullopt);
    controller().zoomAt({0, 0}, scale);
    controller().panBy(QPointF(40, 40) - controller().state().viewport.offset);
    QCoreApplication::processEvents();
  }
  void frame() {
    canvas->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  void mouse(QEvent::Type type, QPointF at, ulong ms) {
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    event.setTimestamp(ms);
    QCoreApplication::sendEvent(canvas.get(), &event);
  }

  BenchPlanner planner;
  std::unique_ptr<MoodboardCanvas> canvas;
  QImage image{kView, QImage::Format_ARGB32_Premultiplied};
};

void BM_CanvasFrame(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  const double scale = state.range(1) / 10.0;
  const bool warm = state.range(2) != 0;
  CanvasBench bench(cards);
  bench.viewAt(scale);
  bench.frame();
  // A change of zoom too small to see still draws every card afresh.
  double nudge = 1.0001;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      bench.controller().zoomAt({0, 0}, nudge);
      nudge = 1 / nudge;
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    bench.frame();
  }
  state.SetLabel(warm ? "warm" : "cold");
}
BENCHMARK(BM_CanvasFrame)
    ->ArgsProduct({{200, 1000, 2000}, {3, 10}, {0, 1}})
    ->ArgNames({"cards", "scale_x10", "warm"})
    ->Unit(benchmark::kMillisecond);

void BM_CanvasDragUpdate(benchmark::State& state) {
  CanvasBench bench(1000);
  bench.viewAt(1);
  bench.frame();
  // Card 41 lies at (240, 240) on the board, (280, 280) in the view.
  const QPointF start(300, 300);
  bench.mouse(QEvent::MouseButtonPress, start, 1000);
  bench.mouse(QEvent::MouseMove, start + QPointF(30, 0), 1010);
  ulong ms = 1020;
  double step = 3;
  for (auto _ : state) {
    bench.mouse(QEvent::MouseMove, start + QPointF(30 + step, step), ms++);
    bench.frame();
    step = step > 200 ? 3 : step + 3;
  }
  bench.mouse(QEvent::MouseButtonRelease, start, ms);
}
BENCHMARK(BM_CanvasDragUpdate)->Unit(benchmark::kMicrosecond);

void BM_CanvasTapOnEmptySpace(benchmark::State& state) {
  CanvasBench bench(1000);
  bench.viewAt(1);
  // Between two cards, so every connection is measured against the pointer.
  const QPointF open(40 + 220, 40 + 170);
  ulong ms = 1000;
  for (auto _ : state) {
    bench.mouse(QEvent::MouseButtonPress, open, ms);
    bench.mouse(QEvent::MouseButtonRelease, open, ms + 5);
    ms += 1000;
  }
}
BENCHMARK(BM_CanvasTapOnEmptySpace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
