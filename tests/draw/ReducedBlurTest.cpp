#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "support/ImageDifference.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/common/draw/ShapeTileCache.h"

namespace nolvex {
namespace {

// How far a blur worked at a half to a quarter of full scale and enlarged lies from the same
// blur at full scale, per channel.
constexpr int kQuarterScaleSteps = 3;

using ShapeDrawing = std::function<void(DrawCanvas&, double sigma)>;

QImage clearDeviceImage(QSize pixels, double ratio) {
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  return image;
}

// The shape as the canvas blurs it, in an area of that logical size.
QImage canvasBlurred(QSize size, double ratio, double sigma, const ShapeDrawing& draw) {
  QImage image = clearDeviceImage(size * ratio, ratio);
  QPainter painter(&image);
  {
    PainterCanvas canvas(painter);
    draw(canvas, sigma);
  }
  return image;
}

// The shape drawn sharp and blurred at full scale, with room around the area so that the blur
// sees all of the shape, then cut back to the area.
QImage fullScaleBlurred(QSize size, double ratio, double sigma, const ShapeDrawing& draw) {
  const int margin = static_cast<int>(std::ceil(3 * sigma));
  QImage padded = clearDeviceImage((size + QSize(2 * margin, 2 * margin)) * ratio, ratio);
  {
    QPainter painter(&padded);
    PainterCanvas canvas(painter);
    canvas.translate(margin, margin);
    draw(canvas, 0);
  }
  gaussianBlurImage(padded, sigma * ratio);
  const int m = static_cast<int>(std::lround(margin * ratio));
  return padded.copy(QRect(QPoint(m, m), size * ratio));
}

// A wavy band of light across the area, in a gradient that fades in and out along it.
void drawBand(DrawCanvas& canvas, QSizeF size, double sigma) {
  DrawPath band;
  for (int k = 0; k <= 28; ++k) {
    const double u = k / 28.0;
    const QPointF point(u * size.width(), size.height() * (0.45 + 0.12 * std::sin(6.9 * u + 0.4) +
                                                           0.04 * std::cos(12.6 * u - 0.3)));
    if (k == 0) {
      band.moveTo(point);
    } else {
      band.lineTo(point);
    }
  }
  const QGradientStops stops{{0.0, QColor(255, 140, 224, 0)},
                             {0.28, QColor(255, 140, 224, 230)},
                             {0.72, QColor(124, 245, 255, 230)},
                             {1.0, QColor(124, 245, 255, 0)}};
  DrawPaint paint = DrawPaint::strokeOf(
      DrawGradient::linear({0, size.height() / 2}, {size.width(), size.height() / 2}, stops),
      0.2 * size.height(), Qt::RoundCap);
  paint.blurSigma = sigma;
  canvas.drawPath(band, paint);
}

// A lumpy shape of one colour, turned and scaled.
void drawBlob(DrawCanvas& canvas, QSizeF size, double sigma) {
  DrawPath blob;
  const double w = size.width();
  const double h = size.height();
  blob.moveTo({0.2 * w, 0.3 * h})
      .quadTo({0.5 * w, -0.1 * h}, {0.8 * w, 0.35 * h})
      .cubicTo({0.9 * w, 0.6 * h}, {0.6 * w, 0.9 * h}, {0.45 * w, 0.7 * h})
      .lineTo({0.15 * w, 0.75 * h})
      .close();
  canvas.save();
  canvas.translate(0.5 * w, 0.5 * h);
  canvas.rotate(9);
  canvas.scale(1.05, 0.9);
  canvas.translate(-0.5 * w, -0.5 * h);
  canvas.drawPath(blob, DrawPaint::fill(QColor(250, 210, 120, 240), sigma));
  canvas.restore();
}

// Wide blurs are worked far below full scale; the picture stays as close to the same shape
// blurred at full scale as the half to quarter scales of narrower blurs keep it (three steps per
// channel at most), for bands in a gradient and shapes of one colour, at both pixel ratios, from
// blurs a third of the scale serves to blurs worked at the smallest scale.
TEST(PainterCanvasTest, WideBlursWorkedAtReducedScaleMatchTheFullScaleBlur) {
  struct Case {
    const char* shape;
    QSize size;
    double ratio;
    double sigma;
  };
  const Case cases[] = {
      {"band", {640, 250}, 1.0, 12},  {"band", {640, 250}, 1.0, 24}, {"band", {680, 300}, 1.0, 48},
      {"band", {400, 240}, 2.0, 30},  {"band", {900, 420}, 1.0, 90}, {"blob", {300, 200}, 1.0, 20},
      {"blob", {360, 260}, 1.0, 40},  {"blob", {240, 180}, 2.0, 36}, {"blob", {480, 360}, 1.0, 80},
      {"blob", {200, 150}, 1.0, 120},
  };
  for (const Case& c : cases) {
    ShapeTileCache::forThisThread().clear();
    const QSizeF size(c.size);
    const ShapeDrawing draw = [&](DrawCanvas& canvas, double sigma) {
      if (std::string_view(c.shape) == "band") {
        drawBand(canvas, size, sigma);
      } else {
        drawBlob(canvas, size, sigma);
      }
    };
    EXPECT_LE(largestChannelDifference(canvasBlurred(c.size, c.ratio, c.sigma, draw),
                                       fullScaleBlurred(c.size, c.ratio, c.sigma, draw)),
              kQuarterScaleSteps)
        << c.shape << " σ " << c.sigma << " at ratio " << c.ratio;
  }
  ShapeTileCache::forThisThread().clear();
}

// The working scale of a blurred shape is that of other blurs up to σ 24, then keeps the reduced
// blur 6 pixels wide, never coarser than a 16th; narrow blurs stay at full scale.
TEST(GaussianBlurTest, ShapesAreBlurredAtAScaleThatKeepsWideBlursSixPixelsWide) {
  struct Case {
    double sigma;
    double scale;
  };
  const Case cases[] = {{0.5, 1.0}, {1.9, 1.0},    {4, 0.5},       {10, 0.4},      {16, 0.25},
                        {24, 0.25}, {48, 1.0 / 8}, {72, 1.0 / 12}, {96, 1.0 / 16}, {400, 1.0 / 16}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(shapeBlurWorkingScale(c.sigma), c.scale) << c.sigma;
  }
  EXPECT_EQ(shapeBlurWorkingScale(std::nan("")), 1.0);
}

}  // namespace
}  // namespace nolvex
