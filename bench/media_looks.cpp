// Speed of the media overlay's looks. Goal: every look of one frame within a 33 ms frame at the
// displayed size on one core (blur above all).
//
//   media_look/<look>/<width>/<height>: one 1920 × 1080 video frame made into the look's picture
//     at the displayed size, as the overlay does for each new frame (the crt look's scanlines and
//     vignette kept from the previous frame, as the overlay keeps them), in milliseconds per
//     frame. Run it pinned to one core: taskset -c 3 build/bench/bench_media_looks
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "BenchSupport.h"
#include "widgets/hero/MediaLooks.h"

namespace {

using nolvex::MediaDisplayMode;

// A full-HD frame as a player hands it over: a gradient with a few shapes.
QImage mediaBenchFrame() {
  QImage frame(1920, 1080, QImage::Format_RGB32);
  QPainter painter(&frame);
  QLinearGradient sky(0, 0, 1920, 1080);
  sky.setColorAt(0, QColor(30, 60, 140));
  sky.setColorAt(1, QColor(240, 160, 60));
  painter.fillRect(frame.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 24; ++i) {
    painter.setBrush(QColor::fromHsv((i * 37) % 360, 180, 220));
    painter.drawEllipse(QPointF(80 + i * 75, 300 + (i % 5) * 120), 60, 60);
  }
  return frame;
}

void mediaLook(benchmark::State& state, MediaDisplayMode look) {
  const QImage frame = mediaBenchFrame();
  const QSize space(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  nolvex::MediaLookRenderer renderer;
  benchmark::DoNotOptimize(renderer.render(frame, space, 1.0, look).constBits());
  for (auto _ : state) {
    const QImage& picture = renderer.render(frame, space, 1.0, look);
    benchmark::DoNotOptimize(picture.constBits());
  }
}

void registerMediaLookBenchmarks() {
  const std::pair<const char*, MediaDisplayMode> looks[] = {
      {"normal", MediaDisplayMode::normal},
      {"blur", MediaDisplayMode::blur},
      {"pixelated", MediaDisplayMode::pixelated},
      {"crt", MediaDisplayMode::crt},
      {"blackAndWhite", MediaDisplayMode::blackAndWhite},
      {"sepia", MediaDisplayMode::sepia},
      {"imax", MediaDisplayMode::imax},
  };
  for (const auto& [name, look] : looks) {
    benchmark::RegisterBenchmark((std::string("media_look/") + name).c_str(), mediaLook, look)
        ->Args({1920, 1080})
        ->Args({1200, 600})
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerMediaLookBenchmarks();
  return nolvex::bench::runBenchmarks(argc, argv);
}
