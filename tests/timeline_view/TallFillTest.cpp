// A tall fill split into bands has the pixels of one fill at any pixel ratio.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "support/ImageDifference.h"
#include "widgets/timeline/TallFill.h"

namespace nolvex {
namespace {

QImage filled(const QRectF& rect, bool antialias, qreal ratio, bool banded) {
  QImage image(QSize(120, 700) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(0xFF20242A);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, antialias);
  p.translate(3.3, 7.6);
  const QColor color(200, 120, 40, 90);
  if (banded) {
    fillTall(p, rect, color);
  } else {
    p.fillRect(rect, color);
  }
  return image;
}

TEST(TallFillTest, BandsLookLikeOneFill) {
  for (const QRectF rect :
       {QRectF(10, 0, 1, 566), QRectF(20.4, 3.35, 2.5, 601.7), QRectF(0, 0.5, 97.25, 640)}) {
    for (const bool antialias : {false, true}) {
      for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QImage banded = filled(rect, antialias, ratio, true);
        const QImage whole = filled(rect, antialias, ratio, false);
        // The smoothing of a long edge is worked out row by row and may round one level apart
        // where a band starts afresh; without smoothing the pixels are the same.
        EXPECT_LE(largestChannelDifference(banded, whole), antialias ? 1 : 0)
            << rect.x() << "," << rect.y() << " " << rect.width() << "×" << rect.height()
            << (antialias ? " smoothed" : "") << " at " << ratio;
      }
    }
  }
}

TEST(TallFillTest, ABandedImageHasThePixelsOfOneImage) {
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    QImage layer(QSize(90, 610) * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
      QPainter p(&layer);
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(QColor(60, 200, 120, 140));
      p.drawEllipse(QRectF(4, 4, 80, 600));
    }
    for (const QPointF at : {QPointF(0, 0), QPointF(7, 13)}) {
      QImage banded(QSize(120, 700) * ratio, QImage::Format_ARGB32_Premultiplied);
      banded.setDevicePixelRatio(ratio);
      banded.fill(0xFF20242A);
      QImage whole = banded;
      {
        QPainter p(&banded);
        drawTallImage(p, at, layer);
      }
      {
        QPainter p(&whole);
        p.drawImage(at, layer);
      }
      EXPECT_EQ(banded, whole) << "at " << ratio;
    }
  }
}

}  // namespace
}  // namespace nolvex
