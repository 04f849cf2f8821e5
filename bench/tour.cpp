// Speed of the feature tour's painting. Goal: one demo frame within 2 ms at 360 × 150.
//
//   demo_frame/<demo>: frames of one demo at successive 1/30-s loop positions (fades included)
//     into one reused image, as the card's demo draws them.
//   spotlight_move: the dark layer at 1360 × 860 while the hole moves and grows over 320 ms,
//     one frame per 1/60 s, the glow kept per hole size as in the overlay.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "theme/BundledFonts.h"
#include "theme/TarpinColors.h"
#include "widgets/onboarding/DemoPainter.h"
#include "widgets/onboarding/SpotlightPainter.h"

namespace {

using nolvex::TourDemo;

void demoFrame(benchmark::State& state, TourDemo demo) {
  nolvex::registerBundledFonts();
  QImage image(360, 150, QImage::Format_ARGB32_Premultiplied);
  const auto colours = nolvex::DemoColours::from(nolvex::TarpinColors::darkDefault());
  double t = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    nolvex::DemoPainter(demo, t, colours).paint(painter, QSizeF(360, 150));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
    t += 1.0 / 108.0;
    if (t >= 1) t -= 1;
  }
}

void spotlightMove(benchmark::State& state) {
  QImage image(1360, 860, QImage::Format_ARGB32_Premultiplied);
  nolvex::SpotlightPainter spotlight;
  const QRectF from(680, 430, 0, 0);
  const QRectF to(8, 420, 1344, 420);
  int frame = 0;
  for (auto _ : state) {
    const double f = (frame % 20) / 19.0;
    const double eased = 1 - (1 - f) * (1 - f) * (1 - f);
    const QRectF hole(from.left() + (to.left() - from.left()) * eased,
                      from.top() + (to.top() - from.top()) * eased,
                      from.width() + (to.width() - from.width()) * eased,
                      from.height() + (to.height() - from.height()) * eased);
    QPainter painter(&image);
    spotlight.paint(painter, QSizeF(1360, 860), hole, 0xFFE0A040);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
    ++frame;
  }
}

}  // namespace

BENCHMARK_CAPTURE(demoFrame, hello, TourDemo::hello)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, create, TourDemo::create)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, resize, TourDemo::resize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, page, TourDemo::page)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, zoom, TourDemo::zoom)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, tools, TourDemo::tools)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, top, TourDemo::top)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, search, TourDemo::search)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, themes, TourDemo::themes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(demoFrame, done, TourDemo::done)->Unit(benchmark::kMicrosecond);
BENCHMARK(spotlightMove)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // Text needs a GUI application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
