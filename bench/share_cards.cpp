// Speed of the share cards' backgrounds. Goals, on one core: a 1080 × 1920 export of any luxe
// design under 300 ms, a 360 × 640 preview repaint under 16 ms, and any background kind under
// 300 ms at 1080 × 1920.
//
//   luxe_export/<design>: one luxe design painted into a fresh 1080 × 1920 image at ratio 3.
//   luxe_preview/<design>: the same design repainted into a 360 × 640 image.
//   backdrop_export/<kind>: each background kind with its wash at 1080 × 1920 (0 luxe,
//     1 gradient, 2 pattern, 3 glass, 4 dusk, 5 photo, 6 scene still, 7 transparent).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include <chrono>

#include "models/recap/Recap.h"
#include "theme/BundledFonts.h"
#include "models/share/TaskFlexFigures.h"
#include "widgets/share/CardBackdrop.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/RecapCard.h"
#include "widgets/share/LuxeBackgroundPainter.h"
#include "widgets/share/LuxeDesigns.h"

namespace {

void paintLuxeInto(QImage& image, int design, double ratio) {
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(ratio, ratio);
  nolvex::LuxeBackgroundPainter(design, 0x5eed).paint(painter);
}

void luxeExport(benchmark::State& state) {
  const int design = static_cast<int>(state.range(0));
  for (auto _ : state) {
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    paintLuxeInto(image, design, 3.0);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void luxePreview(benchmark::State& state) {
  const int design = static_cast<int>(state.range(0));
  QImage image(360, 640, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    paintLuxeInto(image, design, 1.0);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// A large photo, written once when first asked for (the image plug-ins need the application).
QString benchPhotoPath() {
  static QTemporaryDir folder;
  static const QString path = [] {
    QImage photo(3000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
      for (int x = 0; x < photo.width(); ++x) line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    const QString file = folder.filePath(QStringLiteral("photo.jpg"));
    photo.save(file, "JPG", 90);
    return file;
  }();
  return path;
}

nolvex::CardBackground benchBackgroundOf(int kind) {
  switch (kind) {
    case 0:
      return nolvex::CardLuxeBackground{0, 7};
    case 1:
      return nolvex::CardGradientBackground{};
    case 2:
      return nolvex::CardPatternBackground{7};
    case 3:
      return nolvex::CardGlassBackground{7};
    case 4:
      return nolvex::CardJapanBackground{};
    case 5:
      return nolvex::CardPhotoBackground{benchPhotoPath(), false};
    case 6:
      return nolvex::CardPhotoBackground{benchPhotoPath(), true};
    default:
      return nolvex::CardTransparentBackground{};
  }
}

// Each round reads the photo afresh: an export happens once, with nothing kept from a preview.
void backdropExport(benchmark::State& state) {
  const nolvex::CardBackground background = benchBackgroundOf(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    // A new size each round keeps the photo from being served from the cache.
    QImage image(1080 + (round++ % 64), 1920, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(3, 3);
    nolvex::paintCardBackdrop(painter, QSizeF(360 + (round % 64) / 3.0, 640), background,
                              QColor(0xE7, 0x6F, 0x51), QColor(0x2A, 0x9D, 0x8F));
    benchmark::DoNotOptimize(image.constBits());
  }
}

nolvex::CardLook benchLook(int kind) {
  return {benchBackgroundOf(kind), QColor(0xE7, 0x6F, 0x51), QColor(0x2A, 0x9D, 0x8F),
          nolvex::CardMarkScope{}, nullptr};
}

void flexExport(benchmark::State& state) {
  const nolvex::CardLook look = benchLook(static_cast<int>(state.range(0)));
  nolvex::TaskFlexFigures figures;
  figures.date = QStringLiteral("Mar 5");
  figures.title = QStringLiteral("Finish the quarterly planning report");
  figures.hero = {nolvex::TaskFlexHeroKind::duration, "2", "hours", "spent on this", 0};
  figures.stats = {{"4/5", "rating"}, {"High priority", ""}};
  for (auto _ : state) {
    const QImage image = nolvex::renderCardImage(
        [&](QPainter& painter) { nolvex::paintTaskFlexCard(painter, figures, look); });
    benchmark::DoNotOptimize(image.constBits());
  }
}

nolvex::Recap benchRecap() {
  nolvex::Recap recap;
  recap.period = nolvex::RecapPeriod::week;
  recap.ratio = 0.83;
  recap.days = 96;
  recap.allFinished = 1284;
  recap.focused = std::chrono::hours(412);
  recap.bestStreak = 9;
  recap.cells.assign(7, nolvex::RecapCell{0.5});
  return recap;
}

void recapExport(benchmark::State& state) {
  const nolvex::CardLook look = benchLook(static_cast<int>(state.range(0)));
  const nolvex::Recap recap = benchRecap();
  for (auto _ : state) {
    const QImage image = nolvex::renderCardImage([&](QPainter& painter) {
      nolvex::paintRecapCard(painter, recap, look, nolvex::RecapTemplate::poster);
    });
    benchmark::DoNotOptimize(image.constBits());
  }
}

void cardPng(benchmark::State& state) {
  const nolvex::CardLook look = benchLook(0);
  const nolvex::Recap recap = benchRecap();
  const QImage image = nolvex::renderCardImage([&](QPainter& painter) {
    nolvex::paintRecapCard(painter, recap, look, nolvex::RecapTemplate::poster);
  });
  for (auto _ : state) {
    const auto bytes = nolvex::encodeCardPng(image);
    benchmark::DoNotOptimize(bytes.ok());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The cards' text needs a GUI application and the bundled fonts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  nolvex::registerBundledFonts();
  for (int design = 0; design < nolvex::kLuxeDesignCount; ++design) {
    benchmark::RegisterBenchmark("luxe_export", luxeExport)
        ->Arg(design)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("luxe_preview", luxePreview)
        ->Arg(design)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  }
  // 0 luxe, 1 gradient, 2 pattern, 3 glass, 4 dusk, 5 photo, 6 scene still, 7 transparent.
  benchmark::RegisterBenchmark("backdrop_export", backdropExport)
      ->DenseRange(0, 7)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  using Run = void (*)(benchmark::State&);
  for (const auto& [name, run] : {std::pair<const char*, Run>{"flex_export", flexExport},
                                  std::pair<const char*, Run>{"recap_export", recapExport}}) {
    benchmark::RegisterBenchmark(name, run)
        ->DenseRange(0, 7)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  }
  benchmark::RegisterBenchmark("card_png", cardPng)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
