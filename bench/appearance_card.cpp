// Opening the settings' appearance card with the 29 built-in theme packs and 50 installed ones,
// each installed one with its own background picture, from cold caches. Goal: the first frame
// under 150 ms.
//
//   made_ms, laid_out_ms: the card made in a scrolling panel, then laid out at 528 × 800.
//   first_frame_ms: the card made, laid out and its visible part painted once.
//   last_preview_ms: from the start until the last card's picture has been decoded and shown.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QThread>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeCells.h"
#include "widgets/settings/AppearanceSection.h"
#include "widgets/settings/ThemeCard.h"
#include "widgets/settings/ThemeCardPreviews.h"
#include "widgets/settings/ThemePackPicker.h"

namespace nolvex::bench {
namespace {

constexpr int kInstalledPacks = 50;
constexpr int kCardWidth = 528;
// The settings panel's visible height: what the first frame shows of the card.
constexpr int kPanelHeight = 800;

// Fifty installed packs, each with a 1600 × 1000 photo-like picture of its own.
void installPicturePacks(Container& container) {
  const QString themes = container.read(appFoldersProvider)->applicationSupport().value() +
                         QStringLiteral("/themes");
  for (int i = 0; i < kInstalledPacks; ++i) {
    const QString folder = QStringLiteral("%1/bench-%2").arg(themes).arg(i);
    QDir().mkpath(folder);
    QImage picture(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient wash(0, 0, 1600, 1000);
    wash.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 200));
    wash.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
    painter.fillRect(picture.rect(), wash);
    for (int s = 0; s < 60; ++s) {
      painter.setBrush(QColor::fromHsv((i * 11 + s * 23) % 360, 120, 240, 90));
      painter.drawEllipse(QPointF((s * 97) % 1600, (s * 61) % 1000), 40 + s % 50, 30 + s % 40);
    }
    painter.end();
    picture.save(folder + QStringLiteral("/back.jpg"), "JPG", 88);
    QFile manifest(folder + QStringLiteral("/theme.json"));
    manifest.open(QIODevice::WriteOnly);
    manifest.write(QStringLiteral(R"({"id":"bench-%1","name":"Bench %1","tagline":"A picture)"
                                  R"( pack","backdrop":{"image":"back.jpg"}})")
                       .arg(i)
                       .toUtf8());
  }
}

void BM_AppearanceCardOpen(benchmark::State& state) {
  BenchPlanner planner;
  Container& container = planner.container();
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  installPicturePacks(container);
  // The planner has read its installed packs long before the panel opens.
  container.read(installedThemePacksProvider);
  while (container.read(installedThemePacksProvider).isLoading()) {
    QCoreApplication::processEvents();
  }
  // The planner has drawn its fonts and built-in packs before: one opening, untimed.
  {
    AppearanceSection warm(container);
    warm.resize(kCardWidth, kPanelHeight);
    QImage frame(warm.size(), QImage::Format_ARGB32_Premultiplied);
    warm.render(&frame);
  }
  double made = 0;
  double laidOut = 0;
  double firstFrame = 0;
  double lastPreview = 0;
  int cards = 0;
  for (auto _ : state) {
    forgetThemeCardPreviews();
    QElapsedTimer clock;
    clock.start();
    QScrollArea panel;
    panel.setWidgetResizable(true);
    auto* section = new AppearanceSection(container);
    panel.setWidget(section);
    made += clock.nsecsElapsed() / 1e6;
    panel.resize(kCardWidth, kPanelHeight);
    panel.ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    laidOut += clock.nsecsElapsed() / 1e6;
    QImage frame(panel.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    panel.render(&frame);
    firstFrame += clock.nsecsElapsed() / 1e6;
    auto* picker = section->findChild<ThemePackPicker*>();
    while (!picker->previewsReady()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::usleep(200);
    }
    panel.render(&frame);
    lastPreview += clock.nsecsElapsed() / 1e6;
    cards = static_cast<int>(picker->cards().size());
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["made_ms"] = made / runs;
  state.counters["laid_out_ms"] = laidOut / runs;
  state.counters["first_frame_ms"] = firstFrame / runs;
  state.counters["last_preview_ms"] = lastPreview / runs;
  state.counters["cards"] = cards;
}
BENCHMARK(BM_AppearanceCardOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
