// Renders a live scene to a PNG, or a contact sheet of every kind, for people to look at.
//
//   scene_harness --out scene.png [--kind springMeadow] [--size 680x360] [--t 12.4]
//                 [--parallax 0,0] [--layers both|background|particles] [--ratio 1]
//   scene_harness --sheet --out sheet.png [--size 340x180] [--t 12.4]
//                 [--layers both|background|particles]
// The sheet shows every kind in order with its name; a kind whose drawing does not exist yet is
// an empty, checkered cell. A sheet of particles alone shows them over mid-grey.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "theme/LiveSceneKind.h"
#include "widgets/scenes/LiveScenePainter.h"

namespace nolvex {
namespace {

// Paints live scenes offscreen at a fixed time and saves the result as one PNG. Both modes go
// through renderHarnessScene, which paints one kind into its own image; the sheet mode calls it
// once per kind and copies each result into a labelled grid cell. Options are checked before
// anything is painted: bad usage exits with 2, a failed save with 1. The layer choice travels as
// two booleans, background and particles.
constexpr int kSheetColumns = 4;
constexpr int kSheetLabelHeight = 22;

// Accepts exactly two whole numbers around a lowercase x: "680x360" gives 680 by 360, while "680",
// "680x" and "1x2x3" give nullopt. Negative numbers are refused, but zero passes.
std::optional<QSize> parseHarnessSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return std::nullopt;
  bool okW = false;
  bool okH = false;
  const int w = parts[0].toInt(&okW);
  const int h = parts[1].toInt(&okH);
  if (!okW || !okH || w < 0 || h < 0) return std::nullopt;
  return QSize(w, h);
}

QImage renderHarnessScene(LiveSceneKind kind, QSize size, double ratio, double t, QPointF parallax,
                          bool background, bool particles) {
  // The buffer is in device pixels while the painting stays in logical ones: 340x180 at ratio 2
  // allocates 680x360, and setting the ratio on the image keeps scene coordinates at 340x180.
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  LiveScenePainter(kind, background, particles).paintInto(image, t, parallax);
  return image;
}

void drawHarnessChecker(QPainter& painter, const QRect& cell) {
  constexpr int kSquare = 10;
  for (int y = cell.top(); y < cell.bottom(); y += kSquare) {
    for (int x = cell.left(); x < cell.right(); x += kSquare) {
      // Squares are counted from the cell's own corner, so the pattern starts the same way in each
      // cell. The square at column 1, row 0 sums to 1 and is light; column 1, row 1 sums to 2 and
      // is dark.
      const bool dark = ((x - cell.left()) / kSquare + (y - cell.top()) / kSquare) % 2 == 0;
      // Clipping to the cell keeps the last square from spilling into the neighbour or the label:
      // in a 345 wide cell the final column is 5 pixels wide.
      painter.fillRect(QRect(x, y, kSquare, kSquare).intersected(cell),
                       dark ? QColor(0xCC, 0xCC, 0xCC) : QColor(0xEE, 0xEE, 0xEE));
    }
  }
}

QImage renderHarnessSheet(QSize cellSize, double t, bool background, bool particles) {
  // Integer division rounded up, so a partly filled last row still gets its space: 10 kinds in 4
  // columns give 13 / 4 = 3 rows.
  const int rows = (kLiveSceneKindCount + kSheetColumns - 1) / kSheetColumns;
  const int cellHeight = cellSize.height() + kSheetLabelHeight;
  QImage sheet(kSheetColumns * cellSize.width(), rows * cellHeight, QImage::Format_ARGB32);
  sheet.fill(QColor(0x20, 0x20, 0x24));
  QPainter painter(&sheet);
  for (int i = 0; i < kLiveSceneKindCount; ++i) {
    const auto kind = static_cast<LiveSceneKind>(i);
    // Cells fill from left to right, then down. With 340x180 cells, index 5 is column 1, row 1, so
    // its corner is at 340, 202, the 202 being 180 plus the 22 pixel label strip.
    const QRect cell((i % kSheetColumns) * cellSize.width(), (i / kSheetColumns) * cellHeight,
                     cellSize.width(), cellSize.height());
    if (background) {
      drawHarnessChecker(painter, cell);
    } else {
      painter.fillRect(cell, QColor(0x80, 0x80, 0x80));
    }
    painter.drawImage(cell.topLeft(),
                      renderHarnessScene(kind, cellSize, 1.0, t, {0, 0}, background, particles));
    painter.setPen(Qt::white);
    // QRect's bottom is the last row inside the rectangle, so adding 1 starts the label directly
    // under the scene.
    painter.drawText(
        QRect(cell.left() + 6, cell.bottom() + 1, cell.width() - 12, kSheetLabelHeight),
        Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("%1  %2").arg(i).arg(liveSceneKindName(kind)));
  }
  return sheet;
}

int runSceneHarness(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOptions({
      {"out", "PNG file to write.", "file"},
      {"kind", "Scene kind by name.", "kind", "springMeadow"},
      {"size", "Logical size WxH (a cell of the sheet with --sheet).", "size"},
      {"t", "Scene time in seconds.", "seconds", "12.4"},
      {"parallax", "Parallax x,y, each -1..1.", "x,y", "0,0"},
      {"layers", "both, background or particles.", "layers", "both"},
      {"ratio", "Device pixel ratio.", "ratio", "1"},
      {"sheet", "Every kind on one contact sheet."},
  });
  parser.process(arguments);
  const QString out = parser.value("out");
  if (out.isEmpty()) {
    std::fprintf(stderr, "scene_harness: --out is required\n");
    return 2;
  }
  const double t = parser.value("t").toDouble();
  const bool sheet = parser.isSet("sheet");
  // The default size depends on the mode, so it is chosen here and the option itself declares
  // none.
  const auto size = parseHarnessSize(parser.isSet("size") ? parser.value("size")
                                                          : QString(sheet ? "340x180" : "680x360"));
  if (!size) {
    std::fprintf(stderr, "scene_harness: --size takes WxH\n");
    return 2;
  }
  QImage image;
  if (sheet) {
    const QString layers = parser.value("layers");
    // Only the two exact names switch a layer off; "both" and any other word leave both on.
    image = renderHarnessSheet(*size, t, layers != QLatin1String("particles"),
                               layers != QLatin1String("background"));
  } else {
    const auto kind = liveSceneKindFromName(parser.value("kind"));
    if (!kind) {
      std::fprintf(stderr, "scene_harness: unknown kind\n");
      return 2;
    }
    // A missing part reads as an empty string and converts to 0, so "0.5" alone means 0.5, 0.
    const QStringList parallax = parser.value("parallax").split(QLatin1Char(','));
    const QPointF offset(parallax.value(0).toDouble(), parallax.value(1).toDouble());
    const QString layers = parser.value("layers");
    image = renderHarnessScene(*kind, *size, parser.value("ratio").toDouble(), t, offset,
                               layers != QLatin1String("particles"),
                               layers != QLatin1String("background"));
  }
  if (!image.save(out)) {
    std::fprintf(stderr, "scene_harness: could not write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  return nolvex::runSceneHarness(QGuiApplication::arguments());
}
