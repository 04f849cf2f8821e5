// Shrinking by blocks: each pixel the rounded mean of its block, the edge blocks of what is
// left, and no overflow in the largest blocks.
#include <gtest/gtest.h>

#include <QImage>

#include "widgets/common/draw/BoxShrink.h"

namespace nolvex {
namespace {

TEST(BoxShrinkTest, EachPixelIsTheMeanOfItsBlock) {
  struct Case {
    const char* what;
    QSize size;
    int factor;
    QSize shrunk;
    // The source pixel at (x, y), and the expected pixel of the shrunk image at (0, 0) and at
    // its bottom right.
    QRgb (*pixel)(int x, int y);
    QRgb first;
    QRgb last;
  };
  const Case cases[] = {
      {"halves of black and white", {8, 4}, 4, {2, 1},
       [](int x, int) { return x % 2 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 255); },
       qRgba(128, 128, 128, 255), qRgba(128, 128, 128, 255)},
      {"edge blocks hold what is left", {10, 5}, 4, {3, 2},
       [](int x, int y) { return x >= 8 || y >= 4 ? qRgba(200, 100, 50, 255) : qRgba(0, 0, 0, 0); },
       qRgba(0, 0, 0, 0), qRgba(200, 100, 50, 255)},
      {"the largest blocks do not overflow", {32, 16}, 16, {2, 1},
       [](int, int) { return qRgba(255, 255, 255, 255); }, qRgba(255, 255, 255, 255),
       qRgba(255, 255, 255, 255)},
      {"premultiplied half alpha", {4, 4}, 2, {2, 2},
       [](int, int) { return qRgba(64, 32, 16, 128); }, qRgba(64, 32, 16, 128),
       qRgba(64, 32, 16, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < c.size.height(); ++y) {
      for (int x = 0; x < c.size.width(); ++x) image.setPixel(x, y, c.pixel(x, y));
    }
    const QImage shrunk = shrinkByBlocks(image, c.factor);
    ASSERT_EQ(shrunk.size(), c.shrunk);
    EXPECT_EQ(shrunk.pixel(0, 0), c.first);
    EXPECT_EQ(shrunk.pixel(c.shrunk.width() - 1, c.shrunk.height() - 1), c.last);
  }
}

TEST(BoxShrinkTest, FactorsOutsideTheRangeGiveTheImageOrNothing) {
  QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  EXPECT_EQ(shrinkByBlocks(image, 1), image);
  EXPECT_EQ(shrinkByBlocks(image, 0), image);
  EXPECT_TRUE(shrinkByBlocks(image, kMaxShrinkFactor + 1).isNull());
}

}  // namespace
}  // namespace nolvex
