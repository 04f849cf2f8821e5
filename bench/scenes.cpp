// Speed of the live scenes and the drawing kit behind them. Goals: the heaviest kind draws a
// frame within 12 ms at 1360 × 500 on one core, and no kind's first frame at a new size costs an
// order of magnitude more than its steady frame.
//
//   scene_frame/<kind>/<layers>/<width>/<height>: frames at successive 1/30-s scene times into
//     one reused image, for every kind whose drawing exists (background, particles, both).
//   scene_first_frame/<kind>/<width>/<height>: one frame with nothing kept from earlier frames,
//     as after every size change while a window is being resized.
//   blur/<sigma>/<scale percent>: Gaussian blur of a 1360 × 860 picture at full, ½ and ¼ scale.
//   blurred_band/<sigma>: a wavy band in a gradient, blurred across a 2560 × 1440 area, as a
//     scene's light ribbon is (a new shape every frame).
//   soft_disc/<gradient|layer>/<sigma>: a blurred disc as a gradient against a layer blur.
//   color_matrix: one composed colour matrix over 1360 × 500.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "BenchSupport.h"
#include "theme/LiveSceneKind.h"
#include "widgets/common/draw/ColorMatrix.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/common/draw/ShapeTileCache.h"
#include "widgets/scenes/LiveScenePainter.h"

namespace {

using nolvex::LiveSceneKind;

enum class SceneLayers { background, particles, both };

// Kind and layers arrive as the extra arguments of RegisterBenchmark, width and height as the two
// values of Args.
void sceneFrame(benchmark::State& state, LiveSceneKind kind, SceneLayers layers) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // Each flag is switched off only by the opposite single layer, so `both` leaves the two of them
  // on.
  const nolvex::LiveScenePainter painter(kind, layers != SceneLayers::particles,
                                         layers != SceneLayers::background);
  // The same scene time that sceneFirstFrame draws, so the steady frames start from the picture it
  // measures. Thirty iterations later t is 13.4.
  double t = 12.4;
  for (auto _ : state) {
    painter.paintInto(image, t, {0, 0});
    benchmark::DoNotOptimize(image.constBits());
    t += 1.0 / 30.0;
  }
}

void sceneFirstFrame(benchmark::State& state, LiveSceneKind kind) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const nolvex::LiveScenePainter painter(kind, true, true);
  for (auto _ : state) {
    // Dropped before each frame, or the second iteration could reuse tiles left by the first. The
    // cache belongs to the calling thread, and clearing it is part of the measured time.
    nolvex::ShapeTileCache::forThisThread().clear();
    // The time stays fixed, so each iteration repeats the same frame and differs from a steady one
    // only in what was kept.
    painter.paintInto(image, 12.4, {0, 0});
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Builds the same picture on each call, so timings can be compared between runs: 40 translucent
// ellipses, 80 × 60, scattered by remainders. At 1360 × 860, ellipse 10 has hue 370 % 360 = 10 and
// its centre at (970, 530).
QImage blurSource(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(20, 30, 60));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 40; ++i) {
    painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 230, 200));
    painter.drawEllipse(QPointF((i * 97) % size.width(), (i * 53) % size.height()), 40, 30);
  }
  return image;
}

void blur(benchmark::State& state) {
  const QImage source = blurSource({1360, 860});
  const double sigma = static_cast<double>(state.range(0));
  // Benchmark arguments are integers, so the scale comes as a percentage: 25 becomes 0.25.
  const double scale = static_cast<double>(state.range(1)) / 100.0;
  for (auto _ : state) {
    QImage blurred = nolvex::gaussianBlurred(source, sigma, scale);
    benchmark::DoNotOptimize(blurred.constBits());
  }
}

void blurredBand(benchmark::State& state) {
  QImage image(2560, 1440, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const double sigma = static_cast<double>(state.range(0));
  const QGradientStops stops{{0.0, QColor(255, 140, 224, 0)},
                             {0.3, QColor(255, 140, 224, 56)},
                             {0.7, QColor(124, 245, 255, 56)},
                             {1.0, QColor(124, 245, 255, 0)}};
  // Moves the wave a little each iteration, so no two successive bands have the same outline and a
  // result kept for the last shape does not fit the next.
  double phase = 0;
  for (auto _ : state) {
    nolvex::DrawPath band;
    // 29 points make 28 straight pieces across the full width. The height swings between 0.3 and
    // 0.5 of 1440, that is from 432 to 720, and at phase 0 the band starts at 576.
    for (int k = 0; k <= 28; ++k) {
      const double u = k / 28.0;
      const QPointF point(2560 * u, 1440 * (0.4 + 0.1 * std::sin(6.9 * u + phase)));
      if (k == 0) {
        band.moveTo(point);
      } else {
        band.lineTo(point);
      }
    }
    // The stroke grows with the blur: sigma 12 gives a width of 24, sigma 140 one of 280. The
    // gradient runs along x only and is fully transparent at both ends.
    nolvex::DrawPaint paint = nolvex::DrawPaint::strokeOf(
        nolvex::DrawGradient::linear({0, 720}, {2560, 720}, stops), 2 * sigma, Qt::RoundCap);
    paint.blurSigma = sigma;
    QPainter painter(&image);
    nolvex::PainterCanvas canvas(painter);
    canvas.drawPath(band, paint);
    phase += 0.01;
  }
}

// Draws one disc with one paint in two ways, as a circle or as a path of curves with the same
// outline, so the difference in time comes from how the canvas handles each.
void softDisc(benchmark::State& state, bool gradient) {
  QImage image(1360, 860, QImage::Format_ARGB32_Premultiplied);
  const double sigma = static_cast<double>(state.range(0));
  nolvex::DrawPath disc;
  // Four cubic arcs of a circle of radius 120 about (680, 430).
  constexpr double kArc = 0.5523 * 120;
  // Starts at the rightmost point (800, 430) and passes (680, 550), (560, 430) and (680, 310),
  // each 120 from the centre. kArc is 66.276, so the first control point is (800, 496.276).
  disc.moveTo({800, 430})
      .cubicTo({800, 430 + kArc}, {680 + kArc, 550}, {680, 550})
      .cubicTo({680 - kArc, 550}, {560, 430 + kArc}, {560, 430})
      .cubicTo({560, 430 - kArc}, {680 - kArc, 310}, {680, 310})
      .cubicTo({680 + kArc, 310}, {800, 430 - kArc}, {800, 430})
      .close();
  const nolvex::DrawPaint paint = nolvex::DrawPaint::fill(QColor(255, 220, 160, 200), sigma);
  for (auto _ : state) {
    // Clears the last disc so that they do not pile up. It is timed, but costs the same in both
    // variants.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    nolvex::PainterCanvas canvas(painter);
    if (gradient) {
      canvas.drawCircle({680, 430}, 120, paint);
    } else {
      canvas.drawPath(disc, paint);
    }
  }
}

void colorMatrix(benchmark::State& state) {
  const QImage source = blurSource({1360, 500});
  nolvex::ColorMatrix grey;
  // Rows hold five entries, the last an offset. The first three rows get the same weights, which
  // add up to 1, so grey tones keep their brightness: (100, 200, 50) gives 21.3 + 143 + 3.6 =
  // 167.9 in each channel.
  for (size_t row = 0; row < 3; ++row) {
    grey.m[row * 5] = 0.213;
    grey.m[row * 5 + 1] = 0.715;
    grey.m[row * 5 + 2] = 0.072;
  }
  // Row 3, column 3 (3 × 5 + 3): carries alpha through unchanged.
  grey.m[18] = 1;
  nolvex::ColorMatrix warm = nolvex::ColorMatrix::identity();
  // The offset at the end of the first row, so only red is raised.
  warm.m[4] = 12;
  const nolvex::ColorMatrix matrices[] = {grey, warm};
  QImage image = source;
  for (auto _ : state) {
    // Starts each iteration from unfiltered pixels. The assignment only shares them; the real copy
    // is made at the first write to the image, so it falls within the timing.
    image = source;
    nolvex::applyColorFilter(image, matrices, 0.9);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void registerSceneBenchmarks() {
  const std::pair<SceneLayers, const char*> layerNames[] = {{SceneLayers::background, "background"},
                                                            {SceneLayers::particles, "particles"},
                                                            {SceneLayers::both, "both"}};
  // The cast needs the kinds to be numbered from 0 without gaps up to kLiveSceneKindCount.
  for (int i = 0; i < nolvex::kLiveSceneKindCount; ++i) {
    const auto kind = static_cast<LiveSceneKind>(i);
    const nolvex::LiveSceneRoutines routines = nolvex::liveSceneRoutines(kind);
    for (const auto& [layers, layerName] : layerNames) {
      // `both` needs just one of the two routines. A kind with particles alone is registered under
      // "particles" and "both", not under "background"; a kind with neither gets no scene_frame
      // run.
      const bool exists = layers == SceneLayers::background ? routines.background != nullptr
                          : layers == SceneLayers::particles
                              ? routines.particles != nullptr
                              : routines.background != nullptr || routines.particles != nullptr;
      if (!exists) continue;
      const std::string name =
          "scene_frame/" + nolvex::liveSceneKindName(kind).toStdString() + "/" + layerName;
      // The library keeps its own copy of the name, so the local string may go.
      // MeasureProcessCPUTime counts the CPU time of all threads, so work handed to other threads
      // is not left out.
      benchmark::RegisterBenchmark(name.c_str(), sceneFrame, kind, layers)
          ->Args({1360, 500})
          ->Args({2560, 1440})
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime();
    }
  }
  // Not filtered by routine as above: each kind gets a first-frame run with both layers asked for.
  for (int i = 0; i < nolvex::kLiveSceneKindCount; ++i) {
    const auto kind = static_cast<LiveSceneKind>(i);
    const std::string name = "scene_first_frame/" + nolvex::liveSceneKindName(kind).toStdString();
    benchmark::RegisterBenchmark(name.c_str(), sceneFirstFrame, kind)
        ->Args({1360, 500})
        ->Args({2560, 1440})
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  }
  // Four sigmas by three scales give 12 runs, named like blur/10/50.
  benchmark::RegisterBenchmark("blur", blur)
      ->ArgsProduct({{4, 10, 18, 20}, {100, 50, 25}})
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("blurred_band", blurredBand)
      ->Arg(12)
      ->Arg(48)
      ->Arg(140)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("soft_disc/gradient", softDisc, true)
      ->Arg(4)
      ->Arg(10)
      ->Arg(18)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("soft_disc/layer", softDisc, false)
      ->Arg(4)
      ->Arg(10)
      ->Arg(18)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("color_matrix", colorMatrix)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
}

}  // namespace

int main(int argc, char** argv) {
  // Must come first, as only benchmarks registered by then can be run.
  registerSceneBenchmarks();
  return nolvex::bench::runBenchmarks(argc, argv);
}
