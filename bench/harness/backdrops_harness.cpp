// Renders the animated backdrops and touch effects to PNGs, or shows them live, for people to
// look at.
//
//   backdrops_harness --touch-sheet --out touch.png      six touch effects at 0.1, 0.3, 0.6 s
//   backdrops_harness --marble --out marble.png          marble in colour over mono, 1360 × 360
//   backdrops_harness --touch-layer rain|bubble --out layer.png
//                                                        the touch layer, clock stepped: three
//                                                        rain taps, or drifting bubbles
//   backdrops_harness --live [--shader file] [--size 1200x800]
//                                                        a window: the marble on the GPU (left)
//                                                        and on the CPU (right), each that size

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <random>

#include "core/cells/Container.h"
#include "core/motion/FrameSource.h"
#include "core/motion/MotionCells.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/hero/AsmrTouchLayer.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/MarbleCells.h"
#include "widgets/hero/MarbleFormula.h"
#include "widgets/hero/TouchPainter.h"

namespace nolvex {
namespace {

// Draws touch effects and marble either into an image or into a live window. runBackdropsHarness
// picks the mode: --live opens a window and returns from there, while the other modes each fill
// one QImage that is saved at the end. The still modes use fixed times, seeds and sizes in place
// of a real clock. renderTouchSheet calls TouchPainter directly, whereas renderTouchLayer drives a
// whole AsmrTouchLayer through a hand-stepped frame source. Widgets take their settings from a
// Container, so overrides are made before the widget is built.
constexpr QSize kTouchCell(220, 180);
constexpr std::array<double, 3> kTouchAges{0.1, 0.3, 0.6};
constexpr QRgb kHarnessDark = 0xFF0B0E1A;

QImage renderTouchSheet() {
  struct Column {
    const char* name;
    AsmrTouch kind;
    bool flash;
  };
  const std::array<Column, 6> columns{{{"bubble pop", AsmrTouch::bubble, false},
                                       {"ripple", AsmrTouch::rain, false},
                                       {"thunder", AsmrTouch::rain, true},
                                       {"sparks", AsmrTouch::fire, false},
                                       {"snow puff", AsmrTouch::snow, false},
                                       {"star burst", AsmrTouch::sparkle, false}}};
  // Six columns of 220 give a width of 1320, and three rows of 180 plus a 24 pixel strip for the
  // names give a height of 564. The 6 and 3 must follow the sizes of columns and kTouchAges.
  QImage sheet(kTouchCell.width() * 6, kTouchCell.height() * 3 + 24, QImage::Format_ARGB32);
  sheet.fill(QColor::fromRgba(kHarnessDark));
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::Antialiasing);
  for (size_t col = 0; col < columns.size(); ++col) {
    painter.setPen(Qt::white);
    painter.drawText(QRect(static_cast<int>(col) * kTouchCell.width(), 0, kTouchCell.width(), 24),
                     Qt::AlignCenter, QString::fromLatin1(columns[col].name));
    for (size_t row = 0; row < kTouchAges.size(); ++row) {
      const QPoint origin(static_cast<int>(col) * kTouchCell.width(),
                          24 + static_cast<int>(row) * kTouchCell.height());
      // Translation and clip add up on a painter, so each cell saves and restores; otherwise the
      // next cell would be drawn relative to this one.
      painter.save();
      painter.translate(origin);
      painter.setClipRect(QRect(QPoint(0, 0), kTouchCell));
      painter.setPen(QColor(255, 255, 255, 40));
      // A one-pixel outline reaches a pixel past the rectangle's size, so one is taken off to keep
      // the right and bottom edges inside the clip.
      painter.drawRect(QRect(QPoint(0, 0), kTouchCell - QSize(1, 1)));
      PainterCanvas canvas(painter);
      // The effect is born at 0, so the time handed to paint is also its age. The seed depends on
      // the column alone (90210 to 90215), which keeps the three rows of a column the same effect
      // at different ages.
      const TouchEffect effect{.position = {110, 100},
                               .born = 0,
                               .seed = 90210 + static_cast<int>(col),
                               .flash = columns[col].flash,
                               .rings = true};
      const std::vector<TouchBubble> bubbles{{.x = 40, .y = 40, .radius = 16}};
      TouchPainter(columns[col].kind, QColor(0xA9, 0xDB, 0xFF))
          .paint(canvas, QSizeF(kTouchCell), kTouchAges[row], std::vector{effect},
                 columns[col].kind == AsmrTouch::bubble ? bubbles : std::vector<TouchBubble>{});
      painter.restore();
    }
  }
  return sheet;
}

QImage renderMarbleStrips() {
  const QSize strip(1360, 360);
  QImage sheet(strip.width(), strip.height() * 2, QImage::Format_RGB32);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int mono = 0; mono < 2; ++mono) {
    // The marble is computed at a quarter of the strip's sides, 340 × 90, and stretched four times
    // by drawImage; the smooth transform hint keeps the enlargement from looking blocky. The loop
    // value is passed on as the mono setting, so colour lands on top.
    const QImage marble = renderMarble({1360, 360, 20, 1, static_cast<float>(mono)}, strip / 4);
    painter.drawImage(QRect(QPoint(0, mono * strip.height()), strip), marble);
  }
  return sheet;
}

QImage renderTouchLayer(const QString& family) {
  Container container;
  auto frames = std::make_unique<ManualFrameSource>();
  // Ownership of the frame source moves into the ticker on the next line, so this plain pointer is
  // kept to step the clock. It stays usable as long as the container holds the ticker.
  ManualFrameSource* clock = frames.get();
  container.overrideWith(frameTickerProvider, std::make_shared<FrameTicker>(std::move(frames)));
  container.overrideWith(motionEnabledProvider, true);
  ThemePack pack;
  pack.id = family == QLatin1String("rain") ? QStringLiteral("gotham") : QStringLiteral("koi");
  QWidget host;
  host.resize(800, 500);
  auto* layer = new AsmrTouchLayer(container, pack, true, &host);
  // A fixed seed gives the same draws on each run. The generator is shared so that copies of the
  // lambda continue one sequence instead of each restarting it.
  auto generator = std::make_shared<std::mt19937>(11);
  layer->setRandom(
      [generator] { return std::uniform_real_distribution<double>(0, 1)(*generator); });
  layer->resize(host.size());
  host.show();
  // Advances the clock in frames of about a thirtieth of a second: step(1) makes 30 calls and
  // step(0.3) makes 9, with no real time passing.
  const auto step = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
      clock->advance(std::chrono::microseconds(33334));
  };
  // The pauses leave the taps at different ages in one picture: when it is rendered, the first is
  // 18 frames old and the second 9.
  if (family == QLatin1String("rain")) {
    step(1);
    layer->tapAt({200, 420});
    step(0.3);
    layer->tapAt({420, 440});
    step(0.3);
    layer->tapAt({600, 410});
    step(0.02);
  } else {
    // Runs 360 frames before the tap, so the layer has been moving for 12 seconds of its own time
    // when it is touched.
    step(12);
    layer->tapAt({300, 300});
    step(0.2);
  }
  QImage image(host.size(), QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(kHarnessDark));
  QPainter painter(&image);
  // DrawChildren without DrawWindowBackground leaves out the widget's own background, so the dark
  // fill stays visible behind the effects.
  layer->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

int showLiveMarble(const QString& shader, QSize size) {
  auto gpuContainer = std::make_unique<Container>();
  auto cpuContainer = std::make_unique<Container>();
  // Only the right container is forced off the GPU. The left keeps the provider's own answer,
  // which the line printed to stderr reports, so without a GL context the two sides are not a GPU
  // and CPU comparison.
  cpuContainer->overrideWith(marbleOnGpuProvider, false);
  if (!shader.isEmpty()) {
    gpuContainer->overrideWith(marbleShaderPathProvider, shader);
    cpuContainer->overrideWith(marbleShaderPathProvider, shader);
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("Marble: GPU | CPU"));
  auto* row = new QHBoxLayout(&window);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The order of this list is the order on screen, GPU left and CPU right. The containers are
  // declared before the window, so they outlive the marbles that hold on to them.
  for (Container* container : {gpuContainer.get(), cpuContainer.get()}) {
    auto* marble = new LiveAmbientBackdrop(*container, 1, 0, false, &window);
    marble->setFixedSize(size);
    row->addWidget(marble);
  }
  window.show();
  std::fprintf(stderr, "backdrops_harness: GL context %s\n",
               gpuContainer->read(marbleOnGpuProvider) ? "available" : "not available");
  return QApplication::exec();
}

int runBackdropsHarness(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOptions({{"out", "PNG file to write.", "file"},
                     {"touch-sheet", "The six touch effects at three ages."},
                     {"marble", "The marble in colour over mono."},
                     {"touch-layer", "The touch layer of a rain or bubble pack.", "family"},
                     {"live", "A window with the marble on the GPU and on the CPU."},
                     {"shader", "The marble program's file.", "file"},
                     {"size", "Size of each live marble, WxH.", "size", "1200x800"}});
  parser.process(arguments);
  if (parser.isSet("live")) {
    const QStringList parts = parser.value("size").split(QLatin1Char('x'));
    // value(i) yields an empty string for a missing part and toInt yields 0 for bad text, so 1200
    // alone or 1200xabc ends up as an empty size and is refused below.
    const QSize size(parts.value(0).toInt(), parts.value(1).toInt());
    if (size.isEmpty()) {
      std::fprintf(stderr, "backdrops_harness: --size takes WxH\n");
      return 2;
    }
    return showLiveMarble(parser.value("shader"), size);
  }
  QImage image;
  // When several modes are given, the first in this chain wins.
  if (parser.isSet("touch-sheet")) {
    image = renderTouchSheet();
  } else if (parser.isSet("marble")) {
    image = renderMarbleStrips();
  } else if (parser.isSet("touch-layer")) {
    image = renderTouchLayer(parser.value("touch-layer"));
  }
  const QString out = parser.value("out");
  // No mode leaves the image null, so one check covers a missing mode and a missing --out.
  if (image.isNull() || out.isEmpty()) {
    std::fprintf(stderr, "backdrops_harness: give a mode and --out\n");
    return 2;
  }
  return image.save(out) ? 0 : 1;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return nolvex::runBackdropsHarness(QApplication::arguments());
}
