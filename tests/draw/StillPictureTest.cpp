#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "support/ImageDifference.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/common/draw/ShapeTileCache.h"

namespace nolvex {
namespace {

QImage stillTestImage(QSize size, double ratio) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(30, 60, 90));
  return image;
}

// A sky gradient, a half-transparent disc and a blurred bar: what a still background holds.
void drawStillTestPicture(DrawCanvas& canvas) {
  canvas.drawRect(
      QRectF(0, 0, 120, 40),
      DrawPaint::fill(DrawGradient::linear(
          {0, 0}, {0, 40}, {{0.0, QColor(200, 40, 40, 180)}, {1.0, QColor(40, 40, 200, 60)}})));
  canvas.drawCircle({60, 50}, 18, DrawPaint::fill(QColor(250, 250, 120, 140)));
  canvas.drawRect(QRectF(10, 70, 100, 6), DrawPaint::fill(QColor(255, 255, 255, 200), 3));
}

// A still asked for once is drawn straight through; asked for again it is drawn into a kept
// picture, and from then on laid back: it looks as if drawn straight onto the canvas every
// time, at either pixel ratio and under a transform, and is drawn twice in all for as long as
// name, size and transform stay.
TEST(StillPictureTest, APainterCanvasKeepsAStillAskedForTwiceAndLaysBackTheSamePicture) {
  ShapeTileCache::forThisThread().clear();
  for (double ratio : {1.0, 2.0}) {
    QImage direct = stillTestImage({140, 100}, ratio);
    {
      QPainter painter(&direct);
      PainterCanvas canvas(painter);
      canvas.translate(8, 6);
      drawStillTestPicture(canvas);
    }
    int draws = 0;
    for (int frame = 0; frame < 3; ++frame) {
      QImage kept = stillTestImage({140, 100}, ratio);
      {
        QPainter painter(&kept);
        PainterCanvas canvas(painter);
        canvas.translate(8, 6);
        canvas.drawStill(QStringLiteral("test/still"), {0, 0, 140, 100}, [&](DrawCanvas& still) {
          ++draws;
          drawStillTestPicture(still);
        });
      }
      EXPECT_LE(largestChannelDifference(direct, kept), 2) << ratio << " " << frame;
      EXPECT_EQ(draws, std::min(frame + 1, 2)) << ratio << " " << frame;
    }
  }
}

TEST(StillPictureTest, ANewBoundNameOrScaleDrawsTheStillAgainButAMoveDoesNot) {
  ShapeTileCache::forThisThread().clear();
  int draws = 0;
  const auto paint = [&](QRectF bounds, const QString& name, double dx, double scale) {
    QImage image = stillTestImage({160, 120}, 1.0);
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    canvas.translate(dx, 0);
    canvas.scale(scale, scale);
    canvas.drawStill(name, bounds, [&](DrawCanvas& still) {
      ++draws;
      drawStillTestPicture(still);
    });
  };
  const auto paintTwice = [&](QRectF bounds, const QString& name, double dx, double scale) {
    paint(bounds, name, dx, scale);
    paint(bounds, name, dx, scale);
  };
  paintTwice({0, 0, 140, 100}, QStringLiteral("test/a"), 0, 1);
  EXPECT_EQ(draws, 2);
  paint({0, 0, 140, 100}, QStringLiteral("test/a"), 0, 1);
  EXPECT_EQ(draws, 2);
  paintTwice({0, 0, 150, 100}, QStringLiteral("test/a"), 0, 1);
  EXPECT_EQ(draws, 4);
  paintTwice({0, 0, 140, 100}, QStringLiteral("test/b"), 0, 1);
  EXPECT_EQ(draws, 6);
  paint({0, 0, 140, 100}, QStringLiteral("test/a"), 5.3, 1);
  paint({0, 0, 140, 100}, QStringLiteral("test/a"), -7.8, 1);
  EXPECT_EQ(draws, 6);
  paintTwice({0, 0, 140, 100}, QStringLiteral("test/a"), 0, 1.5);
  EXPECT_EQ(draws, 8);
}

// A still moved by a fractional amount lands on the nearest device pixel, drawn through or laid
// back: a sprite that drifts keeps its look and, once kept, is never drawn again, at either pixel
// ratio.
TEST(StillPictureTest, AMovedStillLandsOnTheNearestDevicePixel) {
  ShapeTileCache::forThisThread().clear();
  for (double ratio : {1.0, 2.0}) {
    const auto disc = [](DrawCanvas& still) {
      still.drawCircle({0, 0}, 10, DrawPaint::fill(Qt::white));
    };
    int draws = 0;
    for (double x : {30.0, 30.2, 61.0, 47.6}) {
      QImage kept = stillTestImage({100, 40}, ratio);
      QImage direct = stillTestImage({100, 40}, ratio);
      const double landed = std::round(x * ratio) / ratio;
      {
        QPainter painter(&kept);
        PainterCanvas canvas(painter);
        canvas.translate(x, 20);
        canvas.drawStill(QStringLiteral("test/disc"), {-10, -10, 20, 20}, [&](DrawCanvas& still) {
          ++draws;
          disc(still);
        });
      }
      {
        QPainter painter(&direct);
        PainterCanvas canvas(painter);
        canvas.translate(landed, 20);
        disc(canvas);
      }
      EXPECT_LE(largestChannelDifference(direct, kept), 2) << ratio << " " << x;
    }
    EXPECT_EQ(draws, 2) << ratio;
  }
}

// The clip in force when the still is laid back holds it, and a still that shows nothing draws
// nothing.
TEST(StillPictureTest, AStillIsClippedWhereItIsLaidBackAndAnEmptyOneDrawsNothing) {
  ShapeTileCache::forThisThread().clear();
  for (int frame = 0; frame < 2; ++frame) {
    QImage image = stillTestImage({140, 100}, 1.0);
    {
      QPainter painter(&image);
      PainterCanvas canvas(painter);
      DrawCanvasSave saved(canvas);
      DrawPath left;
      left.moveTo({0, 0}).lineTo({70, 0}).lineTo({70, 100}).lineTo({0, 100}).close();
      canvas.clipPath(left);
      canvas.drawStill(QStringLiteral("test/clipped"), {0, 0, 140, 100}, [](DrawCanvas& still) {
        still.drawRect(QRectF(0, 0, 140, 100), DrawPaint::fill(Qt::white));
      });
      canvas.drawStill(QStringLiteral("test/empty"), {0, 0, 140, 100}, [](DrawCanvas& still) {
        still.drawRect(QRectF(0, 0, 140, 100), DrawPaint::fill(QColor(0, 0, 0, 0)));
      });
    }
    EXPECT_EQ(image.pixel(20, 50), qRgb(255, 255, 255)) << frame;
    EXPECT_EQ(image.pixel(120, 50), qRgb(30, 60, 90)) << frame;
  }
}

// The recording canvas draws a still through every time, so a log shows every shape of it.
TEST(StillPictureTest, ARecordingCanvasDrawsStillsThrough) {
  RecordingCanvas direct;
  direct.translate(8, 6);
  drawStillTestPicture(direct);
  RecordingCanvas recorded;
  recorded.translate(8, 6);
  for (int frame = 0; frame < 2; ++frame) {
    recorded.drawStill(QStringLiteral("test/still"), {0, 0, 140, 100},
                       [](DrawCanvas& still) { drawStillTestPicture(still); });
  }
  ASSERT_EQ(recorded.shapes().size(), 2 * direct.shapes().size());
  for (size_t i = 0; i < direct.shapes().size(); ++i) {
    EXPECT_EQ(recorded.shapes()[i].rect, direct.shapes()[i].rect);
    EXPECT_EQ(recorded.shapes()[i].transform, direct.shapes()[i].transform);
    EXPECT_EQ(recorded.shapes()[i].paint, direct.shapes()[i].paint);
  }
}

}  // namespace
}  // namespace nolvex
