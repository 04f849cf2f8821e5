// Speed of drawing the bunny: one frame of four bunny views at 72 px (tick, squash and paint)
// with the coat tint kept per view, against the same frame with the tint made again for every
// view on every frame, as a view without its tint cache would. Prints microseconds per frame.
//
//   companion_frame/cached_tint
//   companion_frame/tint_every_frame
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <vector>

#include "core/cells/Container.h"
#include "core/motion/FrameSource.h"
#include "core/motion/MotionCells.h"
#include "widgets/companion/CompanionAssets.h"
#include "widgets/companion/CompanionTint.h"
#include "widgets/companion/CompanionView.h"

namespace {

using nolvex::CompanionView;

// Sizes the canvas, the animation and coat arrays and the loops, so a change here needs matching
// entries in both arrays.
constexpr int kBenchBunnies = 4;
constexpr nolvex::FrameTime kBenchFrame{16'667};

// Holds what one frame needs. The container is declared before the views because they are built on
// it, and members are destroyed in reverse order.
struct BunnyRow {
  nolvex::Container container;
  nolvex::ManualFrameSource* frames = nullptr;
  std::vector<std::unique_ptr<CompanionView>> views;
  QImage canvas{72 * kBenchBunnies, 72, QImage::Format_ARGB32_Premultiplied};

  BunnyRow() {
    auto source = std::make_unique<nolvex::ManualFrameSource>(kBenchFrame);
    // The pointer is taken before the source is moved into the ticker, which owns it from then on.
    // It is only borrowed here, to step time by hand.
    frames = source.get();
    // Both overrides are set before any view is built, so the views find the hand-driven ticker
    // and motion switched on.
    container.overrideWith(nolvex::frameTickerProvider,
                           std::make_shared<nolvex::FrameTicker>(std::move(source)));
    container.overrideWith(nolvex::motionEnabledProvider, true);
    nolvex::CompanionAssets& assets = nolvex::CompanionAssets::instance();
    // Loading finishes through the event loop, so the constructor pumps events until the assets
    // are settled and no loading falls into the timed frames.
    assets.load();
    while (!assets.settled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const char* animations[kBenchBunnies] = {"idle", "walk", "sway", "vibing"};
    // Four different coats, so no two views could share one tint.
    const QRgb coats[kBenchBunnies] = {0xFF4C8BF5, 0xFFF6ECD4, 0xFFE46A8C, 0xFF6BBF59};
    for (int i = 0; i < kBenchBunnies; ++i) {
      views.push_back(std::make_unique<CompanionView>(
          container,
          nolvex::CompanionViewConfig{animations[i], "idle", 72, coats[i], 0, i % 2 == 1}));
      views.back()->show();
    }
  }

  // Advances time one step, then paints the views side by side, the third at x 144. The canvas is
  // cleared first, or the last frame would show through the transparent parts.
  void frame() {
    frames->advance(kBenchFrame);
    canvas.fill(Qt::transparent);
    for (int i = 0; i < kBenchBunnies; ++i) {
      views[static_cast<std::size_t>(i)]->render(&canvas, QPoint(72 * i, 0), QRegion(),
                                                 QWidget::DrawChildren);
    }
  }
};

void BM_CompanionFrameCachedTint(benchmark::State& state) {
  BunnyRow row;
  for (auto _ : state) {
    row.frame();
    benchmark::DoNotOptimize(row.canvas.constBits());
  }
}

// Makes four tints and throws them away, then draws the usual frame, so the result is the cached
// frame's cost plus the tinting. The views still paint with their own tints.
void BM_CompanionFrameTintEveryFrame(benchmark::State& state) {
  BunnyRow row;
  // Taken after the row is built, since its constructor loads the assets.
  const QImage& sheet = nolvex::CompanionAssets::instance().sheet();
  for (auto _ : state) {
    for (const auto& view : row.views) {
      const QImage tinted = nolvex::tintCompanionSheet(sheet, view->config().coat);
      benchmark::DoNotOptimize(tinted.constBits());
    }
    row.frame();
    benchmark::DoNotOptimize(row.canvas.constBits());
  }
}

}  // namespace

BENCHMARK(BM_CompanionFrameCachedTint)
    ->Name("companion_frame/cached_tint")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompanionFrameTintEveryFrame)
    ->Name("companion_frame/tint_every_frame")
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // Set before QApplication, which picks its platform when constructed, and in place of any value
  // the environment had.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
