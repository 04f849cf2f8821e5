// Speed of a task's board inside the inspector, on a board of 500 cards and 300 connections:
// one pan frame of the framed preview (a new view and the window drawn into an
// ARGB32_Premultiplied image) and one repaint of the folded row from its cached thumbnail.
//
// Both are printed in milliseconds; a frame should stay well under 16 ms.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/ThemeCells.h"
#include "widgets/inspector/FramedPreview.h"
#include "widgets/inspector/TaskBoardRow.h"

namespace nolvex::bench {
namespace {

// Measures the task board row in its two forms, unfolded to a live preview and folded to a
// thumbnail. Both benchmarks build the same fixture, which creates a task, stores its board in the
// database, constructs the row and lets queued events run. Seeding comes before the row, so the
// row has a full board to read. The timed loops then render widgets into an image, without a paint
// event from a window system.
constexpr int kPreviewCards = 500;
constexpr int kPreviewConnections = 300;

void seedTaskBoard(AppDatabase& db, const QString& taskId, const QDateTime& now) {
  (void)db.transaction([&]() -> Status {
    for (int i = 0; i < kPreviewCards; ++i) {
      BoardItem item;
      item.id = QStringLiteral("card-%1").arg(i);
      item.blockId = taskId;
      item.kind = QStringLiteral("note");
      item.content = QStringLiteral("Card %1 with a line or two of words to lay out").arg(i);
      // Twenty-five cards to a row make 20 rows, with gaps of 40 across and 60 down, so no cards
      // overlap.
      item.x = (i % 25) * 240.0;
      item.y = (i / 25) * 200.0;
      item.width = 200;
      item.height = 140;
      item.z = i;
      item.createdAt = item.updatedAt = now;
      if (Status saved = db.upsertBoardItem(item.toCompanion()); !saved) return saved;
    }
    for (int i = 0; i < kPreviewConnections; ++i) {
      BoardConnection link;
      link.id = QStringLiteral("link-%1").arg(i);
      link.fromItemId = QStringLiteral("card-%1").arg(i % kPreviewCards);
      // Scatters the far ends: link 20 runs from card 20 to card 241 (741 mod 500). The ends
      // differ by 36i + 1, which is odd and so no multiple of 500, hence no card links to itself.
      link.toItemId = QStringLiteral("card-%1").arg((i * 37 + 1) % kPreviewCards);
      link.createdAt = now;
      if (Status saved = db.upsertBoardConnection(link.toCompanion()); !saved) return saved;
    }
    return Status::success();
  });
}

struct BoardRowBench {
  BoardRowBench() {
    Container& container = planner.container();
    // Answers at once with an empty result in place of a real fetch, and is set before the
    // container is read.
    container.overrideWith(remoteThemesFetchProvider,
                           RemoteThemesFetch([](auto done) { done({}); }));
    const QString taskId = container.read(taskRepositoryProvider)
                               ->tasks()
                               .createUnscheduled(QStringLiteral("Board"))
                               .value()
                               .id;
    seedTaskBoard(*container.read(databaseProvider), taskId,
                  container.read(clockProvider)->now());
    row = std::make_unique<TaskBoardRow>(container, taskId, true);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  // One pass can post events that the next one handles, hence the repeats. processEvents does not
  // wait, so a timer not yet due stays pending.
  void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }

  // Declared before the row so that it is destroyed after it; the row is built on this planner's
  // container.
  BenchPlanner planner;
  std::unique_ptr<TaskBoardRow> row;
};

void BM_PreviewPanFrame(benchmark::State& state) {
  BoardRowBench bench;
  QMouseEvent tap(QEvent::MouseButtonRelease, QPointF(75, 48), QPointF(75, 48), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
  // Unfolds the row, so the point has to stay on the part of it that reacts to a tap.
  QCoreApplication::sendEvent(bench.row.get(), &tap);
  bench.row->resize(420, bench.row->height());
  bench.row->show();
  bench.settle();
  FramedPreview* preview = bench.row->preview();
  QWidget* window = preview->viewer();
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  double step = 3;
  for (auto _ : state) {
    // The translation is multiplied on the right, so it applies after the view's own scale and
    // moves by viewer units at whatever zoom. The sign flips after each frame, (3, 1.5) then (-3,
    // -1.5), which keeps the view from drifting off the cards.
    preview->setView(preview->view() * QTransform::fromTranslate(step, step / 2));
    window->render(&image);
    benchmark::DoNotOptimize(image.bits());
    step = -step;
  }
}
BENCHMARK(BM_PreviewPanFrame)->Unit(benchmark::kMillisecond);

void BM_ThumbnailRepaint(benchmark::State& state) {
  BoardRowBench bench;
  QImage image(bench.row->size(), QImage::Format_ARGB32_Premultiplied);
  // Draws once untimed, so that making the thumbnail is not counted in the loop.
  bench.row->render(&image);
  for (auto _ : state) {
    bench.row->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  // Shows whether the cache held: a count that grows with the iterations means the thumbnail was
  // being redrawn.
  state.counters["renders"] = bench.row->thumbnailRenders();
}
BENCHMARK(BM_ThumbnailRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
