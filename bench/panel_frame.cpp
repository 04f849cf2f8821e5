// Speed of one frame of the dashboard panel at 1360 × 360 over an animated scene, with six glass
// tiles on the canvas and the dock open. Goal: a whole frame within 16 ms on one core, so that 30
// frames a second leave room for the rest of the planner.
//
//   panel_frame/backdrop: the cloudKingdom scene painted at full size, its clock moving on.
//   panel_frame/tint: the colour pass over that picture (coat hue, tuning filter, opacity).
//   panel_frame/glass: the layers under the tiles (the backdrop as last drawn) at ¼, blurred for
//     tiles and dock (the panel composes it by itself on each frame that moves something).
//   panel_frame/tiles: the content layer (tiles, dock, handle, buttons) drawn over the glass.
//   panel_frame/whole: all of it, as one frame of the running panel does.
//   panel_frame/glass_apart, panel_frame/glass_overlap: the glass with the six tiles laid in one
//     row clear of the dock, and with them laid under the dock's bar and one dropped onto
//     another; "own" counts the surfaces that needed a picture of their own (the dock always).
// The tinted marble (the backdrop with the theme background off), the same tint, three ways:
//   panel_frame/marble_tint/cpu: the CPU marble at ⅛ scaled up, then the colour pass over it.
//   panel_frame/marble_tint/gl_offscreen: the GPU marble in an offscreen framebuffer at ¼, read
//     back and scaled up, then the colour pass over the full picture.
//   panel_frame/marble_tint/gl_second_pass: the GPU marble at ¼ and the colour matrix in a second
//     shader pass, read back and scaled up.
//   panel_frame/marble_tint/gl_second_pass_full: both passes at the full size, read back.
//   panel_frame/marble_tint/panel: the tinted backdrop layer as the running panel draws it.
// The GPU cases need an OpenGL context (a display with GL); without one they report an error.
// Each runs 300 frames; the time shown is per frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

#include "core/motion/FrameSource.h"
#include "core/motion/MotionCells.h"
#include "models/dashboard/HeroLayout.h"
#include "state/ambience/AmbienceCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/BenchSupport.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemeCells.h"
#include "widgets/common/draw/ColorMatrix.h"
#include "widgets/hero/HeroGlassPictures.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/hero/GlMarbleOffscreen.h"
#include "widgets/hero/HeroPanelContent.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/hero/MarblePainter.h"
#include "widgets/hero/MarbleShader.h"
#include "widgets/hero/TintedBackdrop.h"

namespace nolvex {
namespace {

constexpr int kFrames = 300;
const QSize kPanelSize(1360, 360);
constexpr FrameTime kFrameStep = std::chrono::microseconds(33333);

// The tint every tint case applies: a coat hue shift, the tuning's filter and its opacity.
BackdropTint benchTint() {
  return BackdropTint::of(
      AmbientTuning().copyWith({.opacity = 0.8, .hue = 30, .saturation = 1.2}), 40);
}

// A planner whose dashboard shows the cloudKingdom scene and six tiles, the dock open, and whose
// frames the benchmark moves by hand; or, for `marble`, the tinted marble behind them.
class PanelBench {
 public:
  explicit PanelBench(bool marble = false) {
    Container& c = planner_.container();
    auto source = std::make_unique<ManualFrameSource>(kFrameStep);
    frames_ = source.get();
    c.overrideWith(frameTickerProvider, std::make_shared<FrameTicker>(std::move(source)));
    // The Cloud Kingdom pack with its painted scene in place of its picture.
    ThemePack pack = themePackById(QStringLiteral("cloudkingdom"));
    pack.backdrop.image.reset();
    pack.backdrop.liveScene = LiveSceneKind::cloudKingdom;
    c.overrideWith(activeThemePackProvider, pack);
    c.set(motionEnabledProvider, true);
    SettingsStore& settings = c.read(taskRepositoryProvider)->settings();
    AmbientTuning tuning = AmbientTuning::defaults();
    if (marble) {
      tuning = tuning.copyWith(
          {.opacity = 0.8, .hue = 30, .saturation = 1.2, .useThemeBackground = false});
    }
    static_cast<void>(settings.setAmbientTuning(tuning));
    HeroLayout layout = HeroLayout::defaults();
    for (const HeroTile tile : {HeroTile::focused, HeroTile::consistency, HeroTile::level}) {
      layout = layout.setState(tile, HeroTileState::full);
    }
    static_cast<void>(settings.setHeroLayout(layout));
    c.set(heroDockOpenProvider, true);
    panel_ = std::make_unique<HeroPanel>(c, 830);
    panel_->setAttribute(Qt::WA_DontShowOnScreen);
    panel_->resize(kPanelSize);
    panel_->show();
    settle();
  }

  HeroPanel& panel() { return *panel_; }
  // Stores the six tiles at these places of the canvas.
  void lay(const std::vector<std::pair<HeroTile, QPoint>>& places) {
    Container& c = planner_.container();
    HeroLayout layout = c.read(heroLayoutProvider);
    for (auto& placement : layout.tiles) {
      for (const auto& [tile, at] : places) {
        if (placement.tile != tile) continue;
        placement.x = at.x();
        placement.y = at.y();
      }
    }
    static_cast<void>(c.read(taskRepositoryProvider)->settings().setHeroLayout(layout));
    settle();
  }
  void nextFrame() { frames_->advance(kFrameStep); }
  void settle() {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }

 private:
  bench::BenchPlanner planner_;
  ManualFrameSource* frames_ = nullptr;
  std::unique_ptr<HeroPanel> panel_;
};

// Made on first use, gone before the application.
std::unique_ptr<PanelBench>& panelBenchSlot() {
  static std::unique_ptr<PanelBench> bench;
  return bench;
}

PanelBench& panelBench() {
  if (!panelBenchSlot()) panelBenchSlot() = std::make_unique<PanelBench>();
  return *panelBenchSlot();
}

std::unique_ptr<PanelBench>& marbleBenchSlot() {
  static std::unique_ptr<PanelBench> bench;
  return bench;
}

PanelBench& marbleBench() {
  if (!marbleBenchSlot()) marbleBenchSlot() = std::make_unique<PanelBench>(true);
  return *marbleBenchSlot();
}

QImage blankFrame() {
  QImage image(kPanelSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void BM_Backdrop(benchmark::State& state) {
  PanelBench& bench = panelBench();
  QWidget* backdrop = bench.panel().backdropLayer()->backdrop();
  QImage frame = blankFrame();
  for (auto _ : state) {
    bench.nextFrame();
    backdrop->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_Backdrop)->Name("panel_frame/backdrop")->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_Tint(benchmark::State& state) {
  PanelBench& bench = panelBench();
  QImage picture = blankFrame();
  bench.panel().backdropLayer()->backdrop()->render(&picture, QPoint(), QRegion(),
                                                   QWidget::DrawChildren);
  const BackdropTint tint = BackdropTint::of(
      AmbientTuning().copyWith({.opacity = 0.8, .hue = 30, .saturation = 1.2}), 40);
  for (auto _ : state) {
    QImage frame = picture;
    applyColorFilter(frame, tint.matrices, tint.opacity);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_Tint)->Name("panel_frame/tint")->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_Glass(benchmark::State& state) {
  PanelBench& bench = panelBench();
  // The backdrop's drawn frame, which the glass takes rather than painting the scene again.
  QImage drawn = blankFrame();
  bench.panel().render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
  for (auto _ : state) {
    bench.panel().composeGlass();
    benchmark::DoNotOptimize(bench.panel().blurredBehind(6));
  }
  state.counters["own"] = bench.panel().glassPictures().ownPictures();
}
BENCHMARK(BM_Glass)->Name("panel_frame/glass")->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_Tiles(benchmark::State& state) {
  PanelBench& bench = panelBench();
  bench.panel().composeGlass();
  QWidget* content = bench.panel().contentLayer();
  QImage frame = blankFrame();
  for (auto _ : state) {
    content->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_Tiles)->Name("panel_frame/tiles")->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_Whole(benchmark::State& state) {
  PanelBench& bench = panelBench();
  QImage frame = blankFrame();
  for (auto _ : state) {
    // The frame moves the scene on and, as in the running panel, composes the glass once.
    bench.nextFrame();
    bench.panel().render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_Whole)->Name("panel_frame/whole")->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void runGlass(benchmark::State& state, const std::vector<std::pair<HeroTile, QPoint>>& places) {
  PanelBench& bench = panelBench();
  bench.lay(places);
  for (auto _ : state) {
    bench.nextFrame();
    bench.panel().composeGlass();
    benchmark::DoNotOptimize(bench.panel().blurredBehind(6));
  }
  state.counters["own"] = bench.panel().glassPictures().ownPictures();
}

void BM_GlassApart(benchmark::State& state) {
  runGlass(state, {{HeroTile::timer, {0, 0}},
                   {HeroTile::dailyStreak, {220, 0}},
                   {HeroTile::taskStreaks, {440, 0}},
                   {HeroTile::focused, {660, 0}},
                   {HeroTile::consistency, {900, 0}},
                   {HeroTile::level, {1140, 0}}});
}
BENCHMARK(BM_GlassApart)
    ->Name("panel_frame/glass_apart")
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

void BM_GlassOverlap(benchmark::State& state) {
  runGlass(state, {{HeroTile::timer, {300, 200}},
                   {HeroTile::dailyStreak, {520, 210}},
                   {HeroTile::taskStreaks, {560, 230}},
                   {HeroTile::focused, {700, 150}},
                   {HeroTile::consistency, {900, 190}},
                   {HeroTile::level, {1140, 0}}});
}
BENCHMARK(BM_GlassOverlap)
    ->Name("panel_frame/glass_overlap")
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

QSize quarterOf(QSize size) {
  return {static_cast<int>(std::ceil(size.width() * LiveAmbientBackdrop::kOffscreenScale)),
          static_cast<int>(std::ceil(size.height() * LiveAmbientBackdrop::kOffscreenScale))};
}

// The GPU marble for the GL cases, or none (and an error reported) without a context.
std::unique_ptr<OffscreenGlMarble> benchGlMarble(benchmark::State& state) {
  const auto source = loadMarbleSource(QString::fromLatin1(kMarbleShaderPath));
  auto marble = source ? OffscreenGlMarble::create(*source) : nullptr;
  if (!marble) state.SkipWithError("no OpenGL context here");
  return marble;
}

void drawScaledUp(QImage& frame, const QImage& small) {
  QPainter painter(&frame);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(frame.rect()), small);
}

void BM_MarbleTintCpu(benchmark::State& state) {
  const BackdropTint tint = benchTint();
  CpuMarbleShader shader;
  double time = 10;
  for (auto _ : state) {
    QImage frame = blankFrame();
    {
      QPainter painter(&frame);
      MarblePainter(std::shared_ptr<MarbleShader>(&shader, [](MarbleShader*) {}), time, 1, false)
          .paint(painter, QSizeF(kPanelSize));
    }
    applyColorFilter(frame, tint.matrices, tint.opacity);
    benchmark::DoNotOptimize(frame.constBits());
    time += 1.0 / 30;
  }
}
BENCHMARK(BM_MarbleTintCpu)
    ->Name("panel_frame/marble_tint/cpu")
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

void BM_MarbleTintGlOffscreen(benchmark::State& state) {
  const auto marble = benchGlMarble(state);
  if (!marble) return;
  const BackdropTint tint = benchTint();
  float time = 10;
  for (auto _ : state) {
    QImage frame = blankFrame();
    drawScaledUp(frame, marble->render({0, 0, time, 1, 0}, quarterOf(kPanelSize)));
    applyColorFilter(frame, tint.matrices, tint.opacity);
    benchmark::DoNotOptimize(frame.constBits());
    time += 1.0f / 30;
  }
}
BENCHMARK(BM_MarbleTintGlOffscreen)
    ->Name("panel_frame/marble_tint/gl_offscreen")
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

void BM_MarbleTintGlSecondPass(benchmark::State& state) {
  const auto marble = benchGlMarble(state);
  if (!marble) return;
  const BackdropTint tint = benchTint();
  const MarbleTint pass{composeColorMatrices(tint.matrices), tint.opacity};
  const bool full = state.range(0) != 0;
  float time = 10;
  for (auto _ : state) {
    QImage frame = blankFrame();
    const QImage shaded =
        marble->render({0, 0, time, 1, 0}, full ? kPanelSize : quarterOf(kPanelSize), pass);
    if (full) {
      frame = shaded;
    } else {
      drawScaledUp(frame, shaded);
    }
    benchmark::DoNotOptimize(frame.constBits());
    time += 1.0f / 30;
  }
}
BENCHMARK(BM_MarbleTintGlSecondPass)
    ->Name("panel_frame/marble_tint/gl_second_pass")
    ->Arg(0)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarbleTintGlSecondPass)
    ->Name("panel_frame/marble_tint/gl_second_pass_full")
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

void BM_MarbleTintPanel(benchmark::State& state) {
  PanelBench& bench = marbleBench();
  TintedBackdrop* layer = bench.panel().backdropLayer();
  QImage frame = blankFrame();
  for (auto _ : state) {
    bench.nextFrame();
    frame.fill(Qt::transparent);
    layer->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.SetLabel(layer->ownPass().changesAnything() ? "CPU marble, colour pass"
                                                    : "GPU marble, tinted on the GPU");
}
BENCHMARK(BM_MarbleTintPanel)
    ->Name("panel_frame/marble_tint/panel")
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  nolvex::panelBenchSlot().reset();
  nolvex::marbleBenchSlot().reset();
  return 0;
}
