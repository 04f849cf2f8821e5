/*
 * Paints canvas content into in-memory images and reads single pixels back, so the drawing rules
 * are checked without a window. Small helpers build strokes and blank images, paint them and
 * measure alpha or colour. The stroke cache is tested by painting the same frame through the cache
 * and directly, then comparing the two images and counting how often the cache rendered. The
 * eraser is tested in the same spirit, against a plain loop over the strokes. Random strokes come
 * from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <set>

#include <QRandomGenerator>
#include "models/canvas/CanvasController.h"
#include "models/canvas/CanvasHitTest.h"
#include "widgets/inspector/canvas/ArtboardPainter.h"
#include "widgets/inspector/canvas/CanvasBackdropPainter.h"
#include "widgets/inspector/canvas/CanvasPicture.h"
#include "widgets/inspector/canvas/CanvasSurface.h"
#include "widgets/inspector/canvas/StrokeLayerCache.h"
#include "widgets/inspector/canvas/StrokePainting.h"

namespace nolvex {
namespace {

// A new QImage holds uninitialised pixels, so without the fill the alpha checks would read
// garbage.
QImage blankRaster(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage paintedStrokes(const QList<CanvasStroke>& strokes, QSize size = {100, 100},
                      ShapeFill fill = ShapeFill::asStored) {
  QImage image = blankRaster(size.width(), size.height());
  QPainter painter(&image);
  paintStrokes(painter, strokes, fill);
  return image;
}

int alphaAt(const QImage& image, QPointF point) {
  // Floor, not a plain cast, which rounds toward zero: -0.5 would become pixel 0 and read ink at
  // the edge, while floor gives -1 and the point counts as outside, with alpha 0.
  const QPoint pixel(static_cast<int>(std::floor(point.x())),
                     static_cast<int>(std::floor(point.y())));
  if (!image.rect().contains(pixel)) return 0;
  return qAlpha(image.pixel(pixel));
}

bool isBlank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

// The defaults give an opaque black outline two units wide, so a test names only what it is about.
CanvasStroke stroke(CanvasTool tool, QList<QPointF> points, double width = 2,
                    quint32 color = 0xFF000000, bool filled = false) {
  CanvasStroke s;
  s.tool = tool;
  s.points = std::move(points);
  s.width = width;
  s.color = color;
  s.filled = filled;
  return s;
}

TEST(StrokePainting, OnePointPenStrokeIsARoundDotOfItsWidth) {
  const QImage image = paintedStrokes({stroke(CanvasTool::pen, {{20, 20}}, 6)}, {40, 40});
  int across = 0;
  // The dot has radius 3 around (20, 20), so it spans x from 17 to 23, which is pixels 17 to 22.
  // Row 19 touches the centre line, where the dot is widest. Counting only pixels more than half
  // covered keeps faint antialiased edges out of the width.
  for (int x = 0; x < 40; ++x) {
    if (qAlpha(image.pixel(x, 19)) > 127) ++across;
  }
  EXPECT_EQ(across, 6);
  EXPECT_EQ(alphaAt(image, {20, 20}), 255);
  // Round, not square: the corner of the 6 × 6 box stays clear.
  EXPECT_LT(alphaAt(image, {17.2, 17.2}), 64);
}

TEST(StrokePainting, LinesUseOnlyTheirFirstAndLastPoints) {
  QList<QPointF> zigzag;
  // The points run from x = 5 to 95. Both ends lie at y = 50 and the eight between them at y = 10,
  // so a straight line passes (50, 50), while ink at (35, 10) shows that the middle points were
  // used.
  for (int i = 0; i < 10; ++i) zigzag.append(QPointF(5 + i * 10, i == 0 || i == 9 ? 50 : 10));
  for (CanvasTool tool : {CanvasTool::line, CanvasTool::arrow}) {
    const QImage image = paintedStrokes({stroke(tool, zigzag)});
    EXPECT_EQ(alphaAt(image, {50, 50}), 255) << CanvasToolX::name(tool).toStdString();
    EXPECT_EQ(alphaAt(image, {35, 10}), 0);
  }
  const QImage pen = paintedStrokes({stroke(CanvasTool::pen, zigzag)});
  EXPECT_EQ(alphaAt(pen, {35, 10}), 255);
}

TEST(StrokePainting, ArrowWingsFollowTheWidth) {
  struct Case {
    double width;
    double wing;
  };
  for (const Case& c : {Case{2.4, 8}, Case{5, 16}}) {
    const QPointF end(150, 100);
    const QImage image =
        paintedStrokes({stroke(CanvasTool::arrow, {{20, 100}, end}, c.width)}, {200, 200});
    for (double side : {-0.42, 0.42}) {
      // Walks back from the tip along one wing, which leaves the shaft at 0.42 radians to either
      // side.
      const auto along = [&](double length) {
        return end - QPointF(std::cos(side), std::sin(side)) * length;
      };
      EXPECT_GT(alphaAt(image, along(c.wing - 1)), 100) << c.width;
      // Half the stroke width allows for a cap at the wing's end, and 1.5 for antialiasing. With
      // width 5 the pixel at 16 + 2.5 + 1.5 = 20 from the tip must be clear.
      EXPECT_EQ(alphaAt(image, along(c.wing + c.width / 2 + 1.5)), 0) << c.width;
    }
  }
}

TEST(StrokePainting, AnArrowShorterThanOneUnitHasNoWings) {
  const QImage image =
      paintedStrokes({stroke(CanvasTool::arrow, {{50, 50}, {50.5, 50}}, 2.4)}, {100, 100});
  EXPECT_GT(alphaAt(image, {50, 50}), 0);
  for (double side : {-0.42, 0.42}) {
    // Six units back along a wing lies about 2.4 to the side of the shaft, outside its half width
    // of 1.2, so ink there could only come from a wing.
    const QPointF wingMiddle = QPointF(50.5, 50) - QPointF(std::cos(side), std::sin(side)) * 6.0;
    EXPECT_EQ(alphaAt(image, wingMiddle), 0);
  }
}

// A shape may be dragged from either corner. Whole images are compared, so the antialiased edges
// at fractional coordinates must match as well.
TEST(StrokePainting, ShapesAreTheSameDrawnEitherWay) {
  for (CanvasTool tool : {CanvasTool::rect, CanvasTool::ellipse}) {
    for (bool filled : {false, true}) {
      const QImage forward =
          paintedStrokes({stroke(tool, {{12.5, 20}, {80, 71.25}}, 3, 0xC0336699, filled)});
      const QImage backward =
          paintedStrokes({stroke(tool, {{80, 71.25}, {12.5, 20}}, 3, 0xC0336699, filled)});
      EXPECT_EQ(forward, backward);
    }
  }
}

TEST(StrokePainting, FilledShapesCarryTheStrokeColourAndAlphaInside) {
  const quint32 color = 0x80FF2000;
  for (CanvasTool tool : {CanvasTool::ellipse, CanvasTool::rect}) {
    // Premultiplied pixels hold each colour already scaled by alpha, so red would read near 0x80.
    // Converting to plain ARGB restores the stroke's own values, give or take 1 for rounding.
    const QImage image = paintedStrokes({stroke(tool, {{10, 10}, {90, 90}}, 4, color, true)})
                             .convertToFormat(QImage::Format_ARGB32);
    const QRgb inside = image.pixel(50, 50);
    EXPECT_EQ(qAlpha(inside), 0x80);
    EXPECT_NEAR(qRed(inside), 0xFF, 1);
    EXPECT_NEAR(qGreen(inside), 0x20, 1);
    EXPECT_EQ(qBlue(inside), 0);
  }
  // The miniature outlines every shape.
  const QImage outline =
      paintedStrokes({stroke(CanvasTool::rect, {{10, 10}, {90, 90}}, 4, color, true)}, {100, 100},
                     ShapeFill::outlineOnly);
  EXPECT_EQ(alphaAt(outline, {50, 50}), 0);
  EXPECT_GT(alphaAt(outline, {10, 50}), 0);
}

// One column is enough to find horizontal rules. A set compares the rows exactly, so an extra,
// missing or thicker rule fails the test.
std::set<int> paintedRows(const QImage& image, int column) {
  std::set<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    if (qAlpha(image.pixel(column, y)) > 0) rows.insert(y);
  }
  return rows;
}

QImage paper(const CanvasBackdrop& backdrop, QSize size = {200, 200}) {
  QImage image = blankRaster(size.width(), size.height());
  QPainter painter(&image);
  backdrop.paint(painter, QSizeF(size));
  return image;
}

TEST(CanvasBackdrop, DotsStopBeyondTheirSpacingLimits) {
  for (double zoom : {0.3, 10.0}) {
    EXPECT_TRUE(isBlank(paper({.zoom = zoom, .dotColor = Qt::black}))) << zoom;
  }
  // At zoom 1 the dots are 28 apart and start at the pan: (5, 9) is followed by (33, 37), and (19,
  // 23) lies midway between the two.
  const QImage dots = paper({.pan = {5, 9}, .zoom = 1, .dotColor = Qt::black});
  EXPECT_GT(alphaAt(dots, {5, 9}), 0);
  EXPECT_GT(alphaAt(dots, {33, 37}), 0);
  EXPECT_EQ(alphaAt(dots, {19, 23}), 0);
}

TEST(CanvasBackdrop, RulesFollowZoomWithinLimitsAndStartAtThePan) {
  struct Case {
    QPointF pan;
    double zoom;
    int first;
    int spacing;
  };
  // The spacing is 26 times the zoom, held between 10 and 120: 0.3 gives 7.8 and is raised to 10,
  // while 5 gives 130 and is lowered to 120. The pan is wrapped by the spacing, so -7 starts at
  // row 19 and 60 starts at 60 - 52 = 8.
  for (const Case& c : {Case{{0, 0}, 0.3, 0, 10}, Case{{0, 0}, 5, 0, 120}, Case{{0, -7}, 1, 19, 26},
                        Case{{0, 60}, 1, 8, 26}}) {
    const QImage image =
        paper({.pan = c.pan, .zoom = c.zoom, .ruled = true, .lineColor = Qt::black}, {50, 300});
    std::set<int> expected;
    for (int y = c.first; y < 300; y += c.spacing) expected.insert(y);
    EXPECT_EQ(paintedRows(image, 25), expected) << c.zoom << " " << c.pan.y();
  }
}

TEST(ArtboardPainter, UnnamedSheetsAreLabelledByPlaceAboveTheSheet) {
  QList<Artboard> artboards;
  for (int i = 0; i < 3; ++i) {
    Artboard artboard;
    artboard.id = QString::number(i);
    artboard.position = QPointF(40 + i * 700, 100);
    // The third name holds only spaces and must count as unnamed. The index passed to displayName
    // is zero-based, so 2 becomes "Artboard 3".
    artboard.name = i == 2 ? QStringLiteral("  ") : QStringLiteral("Sheet");
    artboards.append(artboard);
  }
  EXPECT_EQ(artboards[2].displayName(2), QStringLiteral("Artboard 3"));

  // Pure green appears in none of the other three colours, so a green pixel can only be label
  // text.
  const QColor label(0, 255, 0);
  const ArtboardPainter painter{Qt::white, Qt::blue, Qt::gray, label};
  QImage image = blankRaster(2200, 1000);
  QPainter p(&image);
  painter.paint(p, artboards);
  p.end();

  int labelPixels = 0;
  int lowest = 0;
  const QRectF third = artboards[2].rect();
  for (int y = 0; y < 1000; ++y) {
    for (int x = static_cast<int>(third.left()); x < static_cast<int>(third.right()); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // The tight limits count only pixels that the text covers almost fully. Blended edge pixels
      // on the transparent ground stay below 200 and are left out.
      if (qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60) {
        ++labelPixels;
        lowest = std::max(lowest, y);
      }
    }
  }
  EXPECT_GT(labelPixels, 20);
  EXPECT_LT(lowest, third.top() - 6 + 1);
  // The sheet is filled and bordered; the grid lies inside it.
  EXPECT_EQ(image.pixel(static_cast<int>(third.left()) + 10, 300), QColor(Qt::white).rgba());
  EXPECT_EQ(qBlue(image.pixel(static_cast<int>(third.left()), 300)), 255);
}

TEST(CanvasSurfaceMiniature, ShowsOnlyStrokesImagesAndWrittenTexts) {
  const TarpinColors& colors = TarpinColors::darkDefault();
  // Each item here is something the miniature must leave out: a text of spaces only, a video, an
  // audio, an artboard, a background colour and ruled paper. A single pixel with any alpha fails
  // the check.
  CanvasContent nothingShown;
  nothingShown.texts.append(CanvasTextItem{.id = "t", .position = {10, 10}, .text = "   "});
  nothingShown.videos.append(CanvasVideoItem{.id = "v", .position = {0, 0}, .size = {80, 80}});
  nothingShown.audios.append(CanvasAudioItem{"a", {0, 0}, {80, 80}, "/a.m4a", 0});
  nothingShown.artboards.append(Artboard{.id = "b"});
  nothingShown.backgroundColor = 0xFF000000;
  nothingShown.paper = CanvasPaper::ruled;
  CanvasSurface surface;
  QImage image = blankRaster(100, 100);
  {
    // The inner block ends the painter before the image is read and, further down, replaced.
    QPainter p(&image);
    surface.paint(p, nothingShown, QRectF(0, 0, 100, 100), colors);
  }
  EXPECT_TRUE(isBlank(image));

  CanvasContent written;
  written.texts.append(CanvasTextItem{.id = "t", .position = {60, 60}, .text = "Hi"});
  written.strokes.append(stroke(CanvasTool::rect, {{60, 60}, {140, 140}}, 3, 0xFF000000, true));
  image = blankRaster(100, 100);
  {
    QPainter p(&image);
    // The bounds start at (50, 50), so canvas point (60, 60) lands on pixel (10, 10). The checks
    // below use image pixels: (10, 50) is canvas (60, 100), on the rectangle's left edge.
    surface.paint(p, written, QRectF(50, 50, 100, 100), colors);
  }
  EXPECT_GT(alphaAt(image, {10, 50}), 0);  // the outline, moved by the bounds
  EXPECT_EQ(alphaAt(image, {50, 80}), 0);  // the fill is not drawn
  int textPixels = 0;
  for (int y = 10; y < 30; ++y) {
    for (int x = 12; x < 40; ++x) textPixels += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  EXPECT_GT(textPixels, 5);
}

TEST(CanvasSurfaceMiniature, PicturesDecodeSmallAndStandInWhenMissingOrBroken) {
  QTemporaryDir dir;
  const QString big = dir.filePath("big.png");
  QImage wide(1000, 400, QImage::Format_RGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(big));
  const QString broken = dir.filePath("broken.png");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();

  const CanvasPicture decoded(big);
  EXPECT_TRUE(decoded.fileExists());
  // The picture is 1000 wide on disk but is held at 480, which bounds the memory a large file
  // takes.
  EXPECT_EQ(decoded.image().width(), 480);
  const CanvasPicture unreadable(broken);
  EXPECT_TRUE(unreadable.fileExists());
  // A file that exists but can't be decoded gives a null image. That is a separate case from a
  // missing file, which fileExists reports.
  EXPECT_TRUE(unreadable.image().isNull());
  const CanvasPicture gone(dir.filePath("gone.png"));
  EXPECT_FALSE(gone.fileExists());

  const TarpinColors& colors = TarpinColors::darkDefault();
  CanvasContent content;
  content.images.append(CanvasImageItem{"a", {0, 0}, {40, 40}, big});
  content.images.append(CanvasImageItem{"b", {50, 0}, {40, 40}, dir.filePath("gone.png")});
  CanvasSurface surface;
  QImage image = blankRaster(100, 50);
  {
    QPainter p(&image);
    surface.paint(p, content, QRectF(0, 0, 100, 50), colors);
  }
  // The picture is 5:2 and its box is square. Fitted whole and centred, it would be 16 high and
  // leave y = 5 empty, so red here means that it fills the box.
  EXPECT_EQ(image.pixel(20, 5), QColor(Qt::red).rgba());
  EXPECT_EQ(image.pixel(55, 35), QColor::fromRgba(colors.surface).rgba());
}

// Strokes take the five tools in turn and every third one is filled, so tool and fill pair up in
// all ways within 15 strokes. The same count and seed give the same strokes.
QList<CanvasStroke> randomStrokes(int count, quint32 seed) {
  QRandomGenerator random(seed);
  const CanvasTool tools[] = {CanvasTool::pen, CanvasTool::line, CanvasTool::arrow,
                              CanvasTool::rect, CanvasTool::ellipse};
  QList<CanvasStroke> strokes;
  for (int i = 0; i < count; ++i) {
    QList<QPointF> points;
    QPointF at(random.bounded(300.0), random.bounded(200.0));
    // One to eight points, each at most 30 away from the last on either axis. Single-point strokes
    // are included on purpose of range: bounded(8) can return 0.
    for (int p = 0, n = 1 + static_cast<int>(random.bounded(8)); p < n; ++p) {
      points.append(at);
      at += QPointF(random.bounded(60.0) - 30, random.bounded(60.0) - 30);
    }
    // The remainder stays below 0xFFFFFF and so leaves the top byte alone: each stroke has alpha
    // 0x80. Translucent ink makes a wrong order or a stroke painted twice show up.
    strokes.append(stroke(tools[i % 5], points, 1 + random.bounded(6.0),
                          0x80000000u | random.generate() % 0xFFFFFF, i % 3 == 0));
  }
  return strokes;
}

// Finds the worst difference in any one channel, alpha included. The loops follow the size of the
// first image, so both must be equally large.
int largestChannelGap(const QImage& a, const QImage& b) {
  int gap = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      gap = std::max({gap, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                      std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return gap;
}

// Translucent ink laid into a layer and then over the paper rounds a little differently from ink
// laid straight onto it: at most a few levels of 255, never a visible change.
constexpr int kLayerRounding = 3;

TEST(StrokeLayerCache, KeptLayerLooksLikeAFullRepaintAndFollowsWholePixelPans) {
  const QList<CanvasStroke> strokes = randomStrokes(60, 3);
  StrokeLayerCache cache;
  // Both lambdas start from the same white 320 × 240 image, so any difference comes from the way
  // the strokes were laid down. Only this one touches the cache and its render count.
  const auto viaCache = [&](QPointF pan, double zoom) {
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    cache.paint(painter, strokes, pan, zoom, image.size());
    return image;
  };
  const auto direct = [&](QPointF pan, double zoom) {
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(pan);
    painter.scale(zoom, zoom);
    paintStrokes(painter, strokes);
    return image;
  };
  EXPECT_LE(largestChannelGap(viaCache({10.5, -3.25}, 1.3), direct({10.5, -3.25}, 1.3)),
            kLayerRounding);
  // The next pan differs from this one by exactly 30 and 31 pixels, (40.5 - 10.5) and (27.75 +
  // 3.25), so the kept layer can be shifted without resampling.
  EXPECT_EQ(cache.renders(), 1);
  // Whole-pixel pans within the margin reuse the layer.
  EXPECT_LE(largestChannelGap(viaCache({40.5, 27.75}, 1.3), direct({40.5, 27.75}, 1.3)),
            kLayerRounding);
  EXPECT_EQ(cache.renders(), 1);
  // A fractional pan, another zoom, a pan beyond the margin or other strokes render again.
  viaCache({41, 27.75}, 1.3);
  EXPECT_EQ(cache.renders(), 2);
  EXPECT_LE(largestChannelGap(viaCache({41, 27.75}, 0.7), direct({41, 27.75}, 0.7)),
            kLayerRounding);
  EXPECT_EQ(cache.renders(), 3);
  // Zoom and strokes stay as they were, so the distance alone must force this render.
  viaCache({41 + StrokeLayerCache::kMargin + 1, 27.75}, 0.7);
  EXPECT_EQ(cache.renders(), 4);
}

TEST(StrokeLayerCache, AFinishedStrokeJoinsTheKeptLayer) {
  QList<CanvasStroke> strokes = randomStrokes(30, 9);
  StrokeLayerCache cache;
  const auto frame = [&](const QList<CanvasStroke>& shown, bool kept) {
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (kept) {
      cache.paint(painter, shown, {5, 5}, 1.5, image.size());
    } else {
      painter.translate(5, 5);
      painter.scale(1.5, 1.5);
      paintStrokes(painter, shown);
    }
    return image;
  };
  frame(strokes, true);
  QList<CanvasStroke> more = strokes;
  // New strokes come last in paint order, so laying them over the kept layer gives the same
  // picture as painting all of them again. The render count therefore stays at 1.
  more.append(randomStrokes(2, 21));
  EXPECT_LE(largestChannelGap(frame(more, true), frame(more, false)), kLayerRounding);
  EXPECT_EQ(cache.renders(), 1);
  // An erased stroke renders the whole layer again.
  more.removeAt(3);
  EXPECT_LE(largestChannelGap(frame(more, true), frame(more, false)), kLayerRounding);
  EXPECT_EQ(cache.renders(), 2);
}

TEST(CanvasEraserIndex, SkippingFarStrokesGivesTheSameHits) {
  const QList<CanvasStroke> strokes = randomStrokes(200, 11);
  QRandomGenerator random(5);
  for (int i = 0; i < 300; ++i) {
    // Presses reach 50 units beyond the area in which strokes start, so clear misses are tested
    // along with hits.
    const QPointF press(random.bounded(400.0) - 50, random.bounded(300.0) - 50);
    qsizetype expected = 0;
    for (const CanvasStroke& s : strokes) {
      if (strokeHits(s, press)) {
        ++expected;
        // The eraser may skip a stroke whose reach bounds don't contain the press. If the bounds
        // were too small for a real hit, that stroke could no longer be erased there.
        EXPECT_TRUE(strokeReachBounds(s).contains(press));
      }
    }
    // Erasing changes the content, so each press gets a fresh controller holding all 200 strokes.
    CanvasController canvas(CanvasContent{}.copyWith({.strokes = strokes}).encode(), true, {});
    canvas.eraseAt(press);
    EXPECT_EQ(strokes.size() - canvas.content().strokes.size(), expected);
  }
}

}  // namespace
}  // namespace nolvex
