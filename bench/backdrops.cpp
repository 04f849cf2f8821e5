// Speed of the animated backdrops and touch effects. Goal: the CPU marble renders a frame
// within 8 ms on one core at ⅛ of 1360 × 860.
//
//   marble_cpu/<width>/<height>/<eighths>: the CPU marble at 1/8 or 2/8 of the area's pixels.
//   marble_gpu/<width>/<height>: the program through the machine's OpenGL (software GL on a
//     display without a GPU), drawn and read back; for information, skipped without GL.
//   drifting_image/<width>/<height>: one frame of the drifting theme picture.
//   touch_frame: 20 live effects of every kind and 30 bubbles over 1360 × 860.
//   wash_video_frame: one video frame of the wash, blurred at σ 70 and colour filtered.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>

#include "core/cells/Container.h"
#include "core/motion/FrameSource.h"
#include "core/motion/MotionCells.h"
#include "theme/AmbientTuning.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/hero/GlMarbleOffscreen.h"
#include "widgets/hero/LivingImageBackdrop.h"
#include "widgets/hero/MarbleFormula.h"
#include "widgets/hero/MarbleShader.h"
#include "widgets/hero/TouchPainter.h"
#include "widgets/theme/WashPicture.h"

namespace nolvex {
namespace {

// Times pictures drawn into memory, with the inputs built ahead of the timing loop. The benchmarks
// share no state. Animation time is set by the code and not by the wall clock: the CPU marble adds
// to a float, the drifting picture steps a manual frame source and the touch frame passes a fixed
// 1.0, so machine speed does not change which moments are drawn.
void BM_MarbleCpu(benchmark::State& state) {
  const auto width = static_cast<float>(state.range(0));
  const auto height = static_cast<float>(state.range(1));
  // The fraction scales both sides, so the pixel count falls with its square: 1360 × 860 at one
  // eighth gives 170 × 108 (107.5 rounded up), at two eighths 340 × 215.
  const double fraction = static_cast<double>(state.range(2)) / 8.0;
  const QSize pixels(qRound(width * fraction), qRound(height * fraction));
  float time = 10;
  for (auto _ : state) {
    const QImage frame = renderMarble({width, height, time, 1, 0}, pixels);
    benchmark::DoNotOptimize(frame.constBits());
    time += 1.0f / 30;
  }
}
BENCHMARK(BM_MarbleCpu)
    ->Name("marble_cpu")
    ->Args({1360, 860, 1})
    ->Args({1360, 860, 2})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 2})
    ->Unit(benchmark::kMillisecond);

void BM_MarbleGpu(benchmark::State& state) {
  const QSize pixels(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto source = loadMarbleSource(QString::fromLatin1(kMarbleShaderPath));
  // Tries an 8 × 8 picture before the loop. A missing source stops the check before it is
  // dereferenced, and either failure skips the benchmark.
  if (!source || !renderMarbleWithGl(*source, {0, 0, 1, 1, 0}, QSize(8, 8))) {
    state.SkipWithError("no GL context here");
    return;
  }
  // Each iteration draws ten frames in one context and reads the last back.
  for (auto _ : state) {
    const auto frame = renderMarbleWithGl(*source, {0, 0, 10, 1, 0}, pixels, 10);
    benchmark::DoNotOptimize(frame);
  }
}
// The printed time is for ten frames: 50 ms would mean about 5 ms a frame, read-back included.
BENCHMARK(BM_MarbleGpu)->Name("marble_gpu_x10")->Args({1360, 860})->Unit(benchmark::kMillisecond);

void BM_DriftingImage(benchmark::State& state) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QTemporaryDir dir;
  QImage picture(1600, 1000, QImage::Format_RGB32);
  // The temporary painter ends with this statement, so the picture is complete before it is saved.
  // A gradient without stops runs from black to white.
  QPainter(&picture).fillRect(picture.rect(), QLinearGradient(0, 0, 1600, 1000));
  const QString path = dir.path() + QStringLiteral("/backdrop.png");
  picture.save(path);
  Container container;
  auto frames = std::make_unique<ManualFrameSource>();
  // Taken before the move hands ownership to the ticker; the loop still needs it to step time.
  ManualFrameSource* clock = frames.get();
  container.overrideWith(frameTickerProvider, std::make_shared<FrameTicker>(std::move(frames)));
  container.overrideWith(motionEnabledProvider, true);
  HeroBackdrop backdrop;
  backdrop.image = ThemeImageRef{.file = path};
  // Built after the overrides, so that it finds them in place, and destroyed before the container
  // and the picture's folder, which are declared earlier.
  LivingImageBackdrop view(container, backdrop, 3, false);
  view.resize(size);
  view.show();
  QImage target(size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // A thirtieth of a second is 33333.3 µs, here rounded up. Stepping before the render gives the
    // frame a new moment.
    clock->advance(std::chrono::microseconds(33334));
    QPainter painter(&target);
    view.render(&painter);
  }
}
BENCHMARK(BM_DriftingImage)
    ->Name("drifting_image")
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

void BM_TouchFrame(benchmark::State& state) {
  const QSize size(1360, 860);
  std::vector<TouchEffect> effects;
  // Spreads the effects over x 60 to 1200 and y 200 to 280. Births run from 0 to 0.95, below the
  // 1.0 handed to paint, and effect 7 alone flashes.
  for (int i = 0; i < 20; ++i) {
    effects.push_back({.position = {60.0 + 60 * i, 200.0 + 20 * (i % 5)},
                       .born = 0.05 * i,
                       .seed = 1000 + i * 37,
                       .flash = i == 7,
                       .rings = true});
  }
  std::vector<TouchBubble> bubbles;
  for (int i = 0; i < 30; ++i)
    bubbles.push_back({.x = 40.0 + 44 * i, .y = 600.0 - 7 * i, .radius = 8.0 + i % 14});
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const std::array kinds{AsmrTouch::bubble, AsmrTouch::rain, AsmrTouch::fire, AsmrTouch::snow,
                         AsmrTouch::sparkle};
  size_t frame = 0;
  for (auto _ : state) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterCanvas canvas(painter);
    // Frame 5 starts again with the first kind, so the printed time is a mean over the five kinds.
    TouchPainter(kinds[frame % kinds.size()], Qt::white)
        .paint(canvas, QSizeF(size), 1.0, effects, bubbles);
    ++frame;
  }
}
BENCHMARK(BM_TouchFrame)->Name("touch_frame")->Unit(benchmark::kMillisecond);

void BM_WashVideoFrame(benchmark::State& state) {
  QImage video(1920, 1080, QImage::Format_RGB32);
  QPainter(&video).fillRect(video.rect(), QLinearGradient(0, 0, 1920, 1080));
  AmbientTuning tuning;
  tuning.hue = 40;
  tuning.saturation = 1.3;
  const WashPictureLook look{
      .blurSigma = 70, .filter = ColorMatrix{*tuning.colorFilter()}, .opacity = 0.22};
  for (auto _ : state) {
    const QImage frame = washPictureFrame(video, QSize(1360, 860), look);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_WashVideoFrame)->Name("wash_video_frame")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  // Has to come before QApplication, whose constructor picks the platform. A value already in the
  // environment wins.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
