/*
 * Paints the mark into a transparent square and reads single pixels back, so colours and gaps are
 * checked at chosen points without a stored picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "widgets/account/GoogleMark.h"

namespace nolvex::testing {
namespace {

QImage markAt(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the gap checks need alpha 0 wherever nothing is
  // painted.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  GoogleMark::paint(painter, side);
  return image;
}

TEST(GoogleMark, FourColoursAroundTheRingAndTheOpenGapAboveTheBar) {
  const QImage mark = markAt(40);
  struct Case {
    QPoint at;
    QRgb colour;
  };
  const Case cases[] = {
      {{20, 4}, 0xFFEA4335},   // red across the top
      {{4, 20}, 0xFFFBBC05},   // yellow on the left
      {{20, 36}, 0xFF34A853},  // green along the bottom
      {{36, 20}, 0xFF4285F4},  // the blue bar
      {{30, 28}, 0xFF4285F4},  // blue arc below the bar
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mark.pixel(c.at), c.colour) << c.at.x() << "," << c.at.y();
  }
  EXPECT_EQ(qAlpha(mark.pixel(34, 13)), 0);
  EXPECT_EQ(qAlpha(mark.pixel(17, 20)), 0) << "the arcs are not joined to the centre";
}

TEST(GoogleMark, ScalesTheDesignSquareToItsSide) {
  const QImage small = markAt(16);
  // The points of the 40 pixel case times 16/40: (20, 4) becomes about (8, 2) and (36, 20) about
  // (14, 8).
  EXPECT_EQ(small.pixel(8, 2), 0xFFEA4335u);
  EXPECT_EQ(small.pixel(14, 8), 0xFF4285F4u);
  GoogleMark view(16);
  EXPECT_EQ(view.sizeHint(), QSize(16, 16));
}

}  // namespace
}  // namespace nolvex::testing
