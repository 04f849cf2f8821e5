/*
 * Exercises two canvases that take the same drawing calls: one paints through a QPainter, the
 * other only logs what it is asked to draw. The painting tests draw into a transparent image and
 * then read pixels, comparing them either with a computed edge value or with a second rendering of
 * the same picture by another route. The canvas and its painter are gone, or at least the painter
 * ended, before pixels are compared. The recording tests instead check the logged transforms,
 * layer ranges and clip indices, which depend on the order of save, layer and restore calls.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "support/ImageDifference.h"
#include "utils/draw/SoftShapes.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/common/draw/RecordingCanvas.h"

namespace nolvex {
namespace {

// The size is logical: {200, 200} at ratio 2 makes 400 × 400 device pixels. The fill is needed
// because a new QImage holds uninitialised pixels.
QImage blankImage(QSize size, double ratio = 1.0) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  return image;
}

// The share of full strength left at a straight edge after blurring, with the distance counted
// positive inside the shape: 0 gives 0.5, one σ inside about 0.84, one σ outside about 0.16.
double normalEdge(double distanceInside, double sigma) {
  return 0.5 * std::erfc(-distanceInside / (std::sqrt(2.0) * sigma));
}

// A blurred square's edge follows the normal distribution function of its σ, in logical pixels
// whatever the device pixel ratio, and the blur does not change where the square is.
TEST(PainterCanvasTest, BlurredShapeEdgeFollowsItsSigmaAtEveryPixelRatio) {
  for (double ratio : {1.0, 2.0}) {
    QImage image = blankImage({200, 200}, ratio);
    {
      QPainter painter(&image);
      PainterCanvas canvas(painter);
      DrawPath square;
      square.moveTo({50, 50}).lineTo({150, 50}).lineTo({150, 150}).lineTo({50, 150}).close();
      canvas.drawPath(square, DrawPaint::fill(Qt::white, 6));
    }
    for (double dx : {-12.0, -6.0, 0.0, 6.0, 12.0}) {
      const int px = static_cast<int>(std::lround((150 + dx) * ratio));
      const int py = static_cast<int>(100 * ratio);
      // A positive dx lies outside the square, hence the sign change: dx = 6 gives 255 × 0.159,
      // about 40. The pixel read has its centre half a device pixel further right, which alone
      // shifts the value on the edge by some 8 steps at ratio 1, so the tolerance has to be wider
      // than rounding needs.
      const double expected = 255 * normalEdge(-dx, 6);
      EXPECT_NEAR(qAlpha(image.pixel(px, py)), expected, 12) << ratio << " " << dx;
    }
    EXPECT_EQ(qAlpha(image.pixel(static_cast<int>(100 * ratio), static_cast<int>(100 * ratio))),
              255);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
  }
}

// A soft disc drawn as a gradient and the same disc blurred in a scratch layer look alike.
TEST(PainterCanvasTest, GradientDiscMatchesALayerBlurredDisc) {
  QImage gradient = blankImage({160, 160});
  QImage layered = blankImage({160, 160});
  {
    QPainter painter(&gradient);
    PainterCanvas canvas(painter);
    canvas.drawCircle({80, 80}, 40, DrawPaint::fill(QColor(255, 200, 0), 8));
  }
  {
    QPainter painter(&layered);
    PainterCanvas canvas(painter);
    DrawPath disc;
    // Four cubics stand in for the circle of radius 40; their control points lie 40 × 0.5523 ≈
    // 22.09 from the axes. Drawn as a path, the disc does not go through drawCircle.
    disc.moveTo({120, 80})
        .cubicTo({120, 102.09}, {102.09, 120}, {80, 120})
        .cubicTo({57.91, 120}, {40, 102.09}, {40, 80})
        .cubicTo({40, 57.91}, {57.91, 40}, {80, 40})
        .cubicTo({102.09, 40}, {120, 57.91}, {120, 80})
        .close();
    canvas.drawPath(disc, DrawPaint::fill(QColor(255, 200, 0), 8));
  }
  // Walks along the radius from 20 pixels outside the rim, which is at x = 40, to the centre, so
  // the faint tail, the rim and the solid middle are all compared.
  for (int x = 20; x <= 80; x += 4) {
    EXPECT_NEAR(qAlpha(gradient.pixel(x, 80)), qAlpha(layered.pixel(x, 80)), 14) << x;
  }
}

TEST(PainterCanvasTest, SoftOvalKeepsTheDiscProfileAndStretchesAlongItsLongAxis) {
  QImage circle = blankImage({120, 120});
  QImage oval = blankImage({120, 120});
  {
    QPainter painter(&circle);
    fillSoftCircle(painter, {60, 60}, 30, Qt::white, 5);
  }
  {
    QPainter painter(&oval);
    fillSoftOval(painter, QRectF(30, 30, 60, 60), Qt::white, 5);
  }
  // A square rectangle of side 60 describes the disc of radius 30, and the two functions must then
  // agree in every pixel.
  EXPECT_EQ(circle, oval);
  QImage wide = blankImage({200, 120});
  {
    QPainter painter(&wide);
    fillSoftOval(painter, QRectF(20, 40, 160, 40), Qt::white, 4);
  }
  // Across the short axis the edge is the disc's edge: half strength on the rim.
  EXPECT_NEAR(qAlpha(wide.pixel(100, 40)), 128, 14);
  EXPECT_NEAR(qAlpha(wide.pixel(100, 80)), 128, 14);
  EXPECT_EQ(qAlpha(wide.pixel(100, 60)), 255);
  // The oval is four times as long as it is wide, so 40 units from the centre along the long axis
  // correspond to 10 on a disc of radius 20. That is 10 units, or 2.5 σ, inside the rim, where
  // about 99% of the strength is left.
  EXPECT_GT(qAlpha(wide.pixel(60, 60)), 250);
  // Stretching the disc stretches its blur as well. Sides of 100 and 90 barely differ, but 300 by
  // 34 would make the blur almost nine times as wide along the long axis.
  EXPECT_TRUE(softOvalKeepsItsBlur({100, 90}, 10));
  EXPECT_FALSE(softOvalKeepsItsBlur({300, 34}, 18));
}

TEST(PainterCanvasTest, ClearShapeErasesOnlyItsLayer) {
  for (double ratio : {1.0, 2.0}) {
    QImage image = blankImage({100, 100}, ratio);
    {
      QPainter painter(&image);
      PainterCanvas canvas(painter);
      canvas.drawRect(QRectF(0, 0, 100, 100), DrawPaint::fill(QColor(0, 0, 255)));
      canvas.beginLayer({});
      canvas.drawRect(QRectF(0, 0, 100, 100), DrawPaint::fill(QColor(255, 0, 0)));
      // The eraser removes the layer's red only; the blue was painted before the layer began and
      // must show through the hole.
      canvas.drawCircle({50, 50}, 20, DrawPaint::eraser());
      canvas.endLayer();
    }
    const auto at = [&](double x) { return static_cast<int>(x * ratio); };
    EXPECT_EQ(image.pixel(at(50), at(50)), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(at(5), at(5)), qRgb(255, 0, 0));
    // The layer covers the whole device at its pixel ratio.
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 0, 0));
  }
}

// A layer given bounds holds only the pixels they cover, yet lays back the same picture as a
// layer over the whole device: moved, scaled and turned, at both pixel ratios, blurred, filtered
// and faded, with an eraser, a blurred shape and a nested layer inside, and with bounds that
// run past the device's edge.
TEST(PainterCanvasTest, ABoundedLayerLaysBackTheSamePictureAsAWholeOne) {
  ColorMatrix warm = ColorMatrix::identity();
  // Rows hold five entries, the fifth being the offset, so index 4 adds 40 to red.
  warm.m[4] = 40;
  struct Case {
    const char* name;
    double ratio;
    QPointF shift;
    QSizeF scale;
    double degrees;
    LayerStyle style;
    // The middle of the shapes and of the bounds, in the coordinates that hold after the shift,
    // scale and turn.
    QPointF centre;
    // The largest difference per channel: a blurred layer is worked at a reduced scale from a
    // picture of another size, which rounds differently.
    int tolerance;
  };
  const Case cases[] = {
      {"plain", 1.0, {}, {1, 1}, 0, {}, {60, 50}, 0},
      {"moved and scaled", 2.0, {7.5, -3}, {1.3, 0.8}, 0, {}, {40, 50}, 0},
      {"turned, filtered and faded",
       1.0,
       {},
       {1, 1},
       17,
       {0.7, 0, warm, std::nullopt},
       {70, 30},
       0},
      {"blurred", 1.0, {}, {1, 1}, 0, {1.0, 5, std::nullopt, std::nullopt}, {60, 50}, 2},
      {"blurred at ratio 2", 2.0, {}, {1, 1}, 0, {0.8, 3, std::nullopt, std::nullopt}, {60, 50}, 2},
      {"past the edge", 1.0, {}, {1, 1}, 0, {}, {112, 8}, 0},
  };
  for (const Case& c : cases) {
    // Draws one picture, differing only in whether the layers carry bounds; the rendering without
    // them is the reference.
    const auto render = [&](bool bounded) {
      QImage image = blankImage({120, 100}, c.ratio);
      {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.drawRect(QRectF(0, 0, 120, 100), DrawPaint::fill(QColor(30, 60, 90)));
        canvas.save();
        canvas.translate(c.shift.x(), c.shift.y());
        canvas.scale(c.scale.width(), c.scale.height());
        canvas.rotate(c.degrees);
        LayerStyle style = c.style;
        // The bounds reach 24 units each way and the large disc 20, which leaves 4 to spare. With
        // a layer blur of σ 5 the picture spreads further than that, so the bounds must limit what
        // is drawn into the layer and not how far its blur may run.
        if (bounded) style.bounds = QRectF(c.centre - QPointF(24, 24), QSizeF(48, 48));
        canvas.beginLayer(style);
        canvas.drawCircle(c.centre, 20, DrawPaint::fill(QColor(255, 230, 160)));
        canvas.drawCircle(c.centre - QPointF(8, 4), 15, DrawPaint::eraser());
        canvas.drawCircle(c.centre + QPointF(10, 8), 6, DrawPaint::fill(QColor(200, 40, 90), 3));
        LayerStyle inner;
        // The inner bounds fit the green square exactly, so a layer placed or rounded wrongly by
        // one pixel would show at its sides.
        if (bounded) inner.bounds = QRectF(c.centre, QSizeF(20, 20));
        canvas.beginLayer(inner);
        canvas.drawRect(QRectF(c.centre, QSizeF(20, 20)), DrawPaint::fill(QColor(90, 200, 120)));
        canvas.drawCircle(c.centre + QPointF(10, 10), 5, DrawPaint::eraser());
        canvas.endLayer();
        canvas.endLayer();
        canvas.restore();
      }
      return image;
    };
    // A bounded layer starts at another pixel than the device does, so a tolerance of 0 also
    // proves that its contents keep their exact subpixel position.
    EXPECT_LE(largestChannelDifference(render(true), render(false)), c.tolerance) << c.name;
  }
}

// A clip holds sharp and blurred shapes alike, under the transform it was set with, and ends
// with its restore.
TEST(PainterCanvasTest, ClipHoldsSharpAndBlurredShapesUntilRestore) {
  for (double ratio : {1.0, 2.0}) {
    QImage image = blankImage({100, 100}, ratio);
    {
      QPainter painter(&image);
      PainterCanvas canvas(painter);
      canvas.save();
      canvas.translate(10, 0);
      DrawPath left;
      left.moveTo({0, 0}).lineTo({40, 0}).lineTo({40, 100}).lineTo({0, 100}).close();
      canvas.clipPath(left);
      // The clip was set while the origin stood at x = 10, so it covers 10 to 50 on the device.
      // Moving the origin back must not move it.
      canvas.translate(-10, 0);
      canvas.drawRect(QRectF(0, 0, 100, 50), DrawPaint::fill(QColor(255, 0, 0)));
      canvas.drawRect(QRectF(0, 50, 100, 50), DrawPaint::fill(QColor(0, 0, 255), 4));
      canvas.restore();
      canvas.drawRect(QRectF(90, 0, 10, 10), DrawPaint::fill(QColor(0, 255, 0)));
    }
    const auto at = [&](double x, double y) {
      return image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    };
    EXPECT_EQ(at(5, 20), 0u);
    EXPECT_EQ(at(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(at(60, 20), 0u);
    EXPECT_EQ(qBlue(at(30, 80)), 255);
    // The blue rectangle itself covers x = 70, so an empty pixel here shows that the clip cuts the
    // blurred shape sharply, without a soft rim of its own.
    EXPECT_EQ(qAlpha(at(70, 80)), 0);
    // The green square lies outside the clip and appears only if restore has dropped it.
    EXPECT_EQ(at(95, 5), qRgb(0, 255, 0));
  }
}

// A blurred shape of one colour is blurred as its coverage alone and coloured afterwards; it
// matches the same shape painted with a gradient of that one colour, which blurs every
// channel, within a step or two: fills and strokes, translucent colours, turned and scaled, at
// both pixel ratios, over a background and as an eraser inside a layer.
TEST(PainterCanvasTest, OneColourBlurMatchesTheBlurOfEveryChannel) {
  // The last colour is dark as well as translucent: premultiplied, its red is 3 × 107 / 255 ≈ 1.3,
  // where rounding weighs most.
  const QColor colors[] = {QColor(255, 120, 30), QColor(20, 200, 240, 110), QColor(3, 16, 21, 107)};
  for (double ratio : {1.0, 2.0}) {
    for (const QColor& color : colors) {
      for (double sigma : {1.2, 4.0, 11.0}) {
        const auto render = [&](bool sameColourGradient) {
          QImage image = blankImage({160, 120}, ratio);
          QPainter painter(&image);
          // Held by pointer so that the canvas can be destroyed before the painter ends. Both must
          // happen before the return, since locals are destroyed only after the returned image has
          // been made.
          auto canvasHolder = std::make_unique<PainterCanvas>(painter);
          PainterCanvas& canvas = *canvasHolder;
          canvas.drawRect(QRectF(0, 60, 160, 60), DrawPaint::fill(QColor(40, 70, 90)));
          const auto paintOf = [&](DrawPaint paint) {
            if (sameColourGradient) {
              // Both stops have the same colour, so the picture should not change, only the way it
              // is blurred.
              paint.gradient = DrawGradient::linear({0, 0}, {160, 0}, {{0.0, color}, {1.0, color}});
            }
            return paint;
          };
          DrawPath body;
          body.moveTo({20, 30}).quadTo({70, -10}, {120, 40}).lineTo({60, 90}).close();
          canvas.save();
          canvas.translate(10, 8);
          canvas.rotate(12);
          canvas.scale(1.1, 0.9);
          canvas.drawPath(body, paintOf(DrawPaint::fill(color, sigma)));
          DrawPaint line = paintOf(DrawPaint::strokeOf(color, 5, Qt::RoundCap));
          line.blurSigma = sigma;
          DrawPath back;
          back.moveTo({10, 100}).cubicTo({50, 60}, {90, 120}, {140, 70});
          canvas.drawPath(back, line);
          canvas.restore();
          // The layer confines the eraser to the white rectangle drawn in it; without one it would
          // also cut the shapes painted earlier.
          canvas.beginLayer({});
          canvas.drawRect(QRectF(100, 0, 60, 60), DrawPaint::fill(Qt::white));
          DrawPaint eraser = paintOf(DrawPaint::eraser());
          eraser.blurSigma = sigma;
          canvas.drawCircle({130, 30}, 14, eraser);
          canvas.endLayer();
          canvasHolder.reset();
          painter.end();
          return image;
        };
        EXPECT_LE(largestChannelDifference(render(false), render(true)), 2)
            << ratio << " " << color.name(QColor::HexArgb).toStdString() << " " << sigma;
      }
    }
  }
}

TEST(PainterCanvasTest, LayerStyleFiltersBlursAndFadesWhatItHolds) {
  ColorMatrix grey;
  for (size_t row = 0; row < 3; ++row) {
    grey.m[row * 5] = 0.213;
    grey.m[row * 5 + 1] = 0.715;
    grey.m[row * 5 + 2] = 0.072;
  }
  // Row 3, column 3, at 3 × 5 + 3 = 18, passes alpha through unchanged.
  grey.m[18] = 1;
  QImage image = blankImage({100, 100});
  {
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    canvas.translate(10, 0);
    canvas.beginLayer({0.5, 0, grey});
    canvas.drawRect(QRectF(0, 0, 40, 100), DrawPaint::fill(QColor(255, 0, 0)));
    canvas.endLayer();
    canvas.beginLayer({1.0, 4, std::nullopt});
    canvas.drawRect(QRectF(50, 0, 40, 100), DrawPaint::fill(Qt::white));
    canvas.endLayer();
  }
  // The layer keeps the transform in force: the red rectangle starts at x = 10.
  EXPECT_EQ(qAlpha(image.pixel(5, 50)), 0);
  // Red 255 turns into grey 255 × 0.213 ≈ 54, and opacity 0.5 halves it to 27, because the image
  // stores premultiplied colour.
  const QRgb filtered = image.pixel(20, 50);
  EXPECT_NEAR(qAlpha(filtered), 128, 1);
  EXPECT_NEAR(qRed(filtered), 27, 1);
  EXPECT_EQ(qRed(filtered), qBlue(filtered));
  // The white rectangle starts at 50 + 10 = 60 on the device, so this pixel sits on its blurred
  // edge, while x = 80 is 20 pixels, or 5 σ, inside.
  EXPECT_NEAR(qAlpha(image.pixel(60, 50)), 128, 14);
  EXPECT_EQ(qAlpha(image.pixel(80, 50)), 255);
}

TEST(PainterCanvasTest, LeavesThePainterAsItFoundIt) {
  QImage image = blankImage({40, 40});
  QPainter painter(&image);
  painter.translate(3, 4);
  {
    PainterCanvas canvas(painter);
    canvas.scale(2, 2);
    // No endLayer follows, so the canvas has to close the layer and undo its scale when it is
    // destroyed.
    canvas.beginLayer({});
    canvas.drawRect(QRectF(0, 0, 4, 4), DrawPaint::fill(Qt::red));
  }
  // What must come back is the caller's own translation, not the identity, along with antialiasing
  // switched off, as it is on a new QPainter.
  EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(3, 4));
  EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}

TEST(RecordingCanvasTest, LogsShapesWithTheirTransformsAndLayers) {
  RecordingCanvas canvas;
  canvas.save();
  canvas.translate(10, 20);
  canvas.scale(2, 2);
  canvas.drawOval(QRectF(0, 0, 4, 2), DrawPaint::fill(QColor(1, 2, 3, 40), 3));
  canvas.beginLayer({0.3, 5, std::nullopt});
  canvas.translate(1, 0);
  canvas.drawLine({{0, 0}, {5, 5}}, DrawPaint::strokeOf(Qt::red, 2, Qt::RoundCap));
  canvas.endLayer();
  canvas.restore();
  DrawPath path;
  path.moveTo({1, 1}).quadTo({5, -3}, {9, 1}).close();
  canvas.drawPath(path, DrawPaint::fill(Qt::blue));

  ASSERT_EQ(canvas.shapes().size(), 3u);
  const RecordedShape& oval = canvas.shapes()[0];
  EXPECT_EQ(oval.kind, RecordedShape::Kind::oval);
  // Scale applies before the translation: (4, 2) doubles to (8, 4) and moves by (10, 20) to (18,
  // 24).
  EXPECT_EQ(oval.transform.map(QPointF(4, 2)), QPointF(18, 24));
  EXPECT_EQ(oval.paint.blurSigma, 3);
  EXPECT_EQ(oval.paint.color.alpha(), 40);
  const RecordedShape& line = canvas.shapes()[1];
  EXPECT_EQ(line.layerDepth, 1);
  // The step of 1 inside the layer is doubled by the scale in force, so the origin lands at 10 + 2
  // = 12.
  EXPECT_EQ(line.transform.map(QPointF(0, 0)), QPointF(12, 20));
  EXPECT_TRUE(line.paint.stroke);
  EXPECT_EQ(canvas.shapes()[2].transform, QTransform());
  // A path's rectangle spans its control points: the top is the control point's y of -3, although
  // the curve itself rises only to -1.
  EXPECT_EQ(canvas.shapes()[2].rect, QRectF(1, -3, 8, 4));
  ASSERT_EQ(canvas.layers().size(), 1u);
  // The range of a layer's shapes excludes its end, so 1 to 2 holds just the line.
  EXPECT_EQ(canvas.layers()[0].firstShape, 1u);
  EXPECT_EQ(canvas.layers()[0].endShape, 2u);
  EXPECT_EQ(canvas.layers()[0].style.blurSigma, 5);
  EXPECT_EQ(canvas.openSaves(), 0);
  EXPECT_EQ(canvas.openLayers(), 0);
}

TEST(RecordingCanvasTest, LogsClipsUntilRestoreAndNotInsideLayers) {
  RecordingCanvas canvas;
  DrawPath clip;
  clip.moveTo({0, 0}).lineTo({10, 0}).lineTo({0, 10}).close();
  canvas.save();
  canvas.translate(5, 5);
  canvas.clipPath(clip);
  canvas.drawRect(QRectF(0, 0, 1, 1), DrawPaint::fill(Qt::red));
  canvas.beginLayer({});
  canvas.drawRect(QRectF(0, 0, 1, 1), DrawPaint::fill(Qt::red));
  canvas.endLayer();
  canvas.drawRect(QRectF(0, 0, 1, 1), DrawPaint::fill(Qt::red));
  canvas.restore();
  canvas.drawRect(QRectF(0, 0, 1, 1), DrawPaint::fill(Qt::red));
  ASSERT_EQ(canvas.clips().size(), 1u);
  // The path is logged in its own coordinates, with the transform beside it rather than applied to
  // it.
  EXPECT_EQ(canvas.clips()[0].path, clip);
  EXPECT_EQ(canvas.clips()[0].transform, QTransform::fromTranslate(5, 5));
  const auto& shapes = canvas.shapes();
  // Each shape lists indices into clips(). The list is empty inside the layer, comes back once the
  // layer ends, and is empty again after restore.
  EXPECT_EQ(shapes[0].clips, std::vector<size_t>{0});
  EXPECT_TRUE(shapes[1].clips.empty());
  EXPECT_EQ(shapes[2].clips, std::vector<size_t>{0});
  EXPECT_TRUE(shapes[3].clips.empty());
}

}  // namespace
}  // namespace nolvex
