/*
 * Checks the decorative textures drawn on blocks. A block's id picks a kind from a list,
 * BlockTextureShapes supplies the geometry, and BlockTexturePainter draws it at a given colour and
 * opacity. Both the choice and the drawing must be repeatable, or blocks would change their look
 * between paints. The drawing tests paint into a transparent image and read its pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "theme/BlockTextureKind.h"
#include "theme/BlockTexturePainter.h"
#include "theme/BlockTextureShapes.h"

namespace nolvex {
namespace {

QImage render(const BlockTexturePainter& painter, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // On a transparent ground an alpha above zero means that the painter touched the pixel.
  image.fill(Qt::transparent);
  QPainter p(&image);
  painter.paint(p, QSizeF(size));
  return image;
}

TEST(BlockTextureKindTest, OrderNamesAndDefaults) {
  // Must stop the test on failure, as entries 6 and 7 are read next. Their names pin the order of
  // the list.
  ASSERT_EQ(allBlockTextureKinds().size(), 17u);
  EXPECT_EQ(blockTextureKindName(allBlockTextureKinds()[6]), QStringLiteral("linen"));
  EXPECT_EQ(blockTextureKindName(allBlockTextureKinds()[7]), QStringLiteral("rain"));
  EXPECT_EQ(blockTextureKindFromName(QStringLiteral("sakuraPetal")), BlockTextureKind::sakuraPetal);
  EXPECT_FALSE(blockTextureKindFromName(QStringLiteral("Linen")).has_value());
  EXPECT_EQ(defaultBlockTextures().size(), 6u);
}

TEST(BlockTextureKindTest, BlocksKeepAKindFromTheirList) {
  const std::vector<BlockTextureKind> one{BlockTextureKind::heart};
  const std::vector<BlockTextureKind> empty;
  // Many ids are tried so that different picks occur. An empty list has to act like no list at
  // all, and the pick then stays among the first six enum values.
  for (int i = 0; i < 200; ++i) {
    const QString id = QStringLiteral("block-%1").arg(i);
    EXPECT_EQ(textureForBlock(id, one), BlockTextureKind::heart);
    const BlockTextureKind fromDefault = textureForBlock(id, std::nullopt);
    EXPECT_EQ(textureForBlock(id, empty), fromDefault);
    EXPECT_EQ(textureForBlock(id, std::nullopt), fromDefault);
    EXPECT_LT(static_cast<int>(fromDefault), 6);
  }
}

TEST(BlockTextureShapesTest, StripesStartBelowTheBlockAndReachPastIt) {
  // Stripes begin one block height to the left, at -20, and step by 6 while below 100 + 20: the
  // 24th is at -20 + 23 * 6 = 118.
  const auto starts = BlockTextureShapes::stripeStarts(QSizeF(100, 20), 6);
  ASSERT_EQ(starts.size(), 24u);
  EXPECT_EQ(starts.front(), -20);
  EXPECT_EQ(starts.back(), 118);
}

TEST(BlockTextureShapesTest, BowTurnsAtTwelveAndHasAKnotOfThreePointTwo) {
  const auto bow = BlockTextureShapes::bowPaths(QPointF(50, 50), 10);
  // The first curve of each loop (stored as a cubic) ends at its turning point.
  EXPECT_EQ(bow[0].elementAt(3).x, 38);
  EXPECT_EQ(bow[1].elementAt(3).x, 62);
  // A knot of radius 3.2 is 6.4 wide; the tolerance absorbs rounding in the curves.
  EXPECT_NEAR(bow[2].boundingRect().width(), 6.4, 1e-9);
  const QRectF heart = BlockTextureShapes::heartPath(QPointF(0, 0), 10).boundingRect();
  EXPECT_NEAR(heart.bottom(), 9, 1e-9);
  const QRectF star = BlockTextureShapes::sparklePath(QPointF(0, 0), 10).boundingRect();
  EXPECT_NEAR(star.width(), 20, 1e-9);
}

TEST(BlockTexturePainterTest, ScatterCountsScaleWithAreaWithinBounds) {
  EXPECT_EQ(BlockTexturePainter::scatterCount(BlockTextureKind::grain, {10, 10}), 24);
  // 120 * 60 = 7200 square pixels give 400 grains, one for every 18. At that rate 10 by 10 would
  // get about 5 and is raised to 24, while 300 by 40 would get about 666 and is held to 420.
  EXPECT_EQ(BlockTexturePainter::scatterCount(BlockTextureKind::grain, {120, 60}), 400);
  EXPECT_EQ(BlockTexturePainter::scatterCount(BlockTextureKind::grain, {300, 40}), 420);
  EXPECT_EQ(BlockTexturePainter::scatterCount(BlockTextureKind::rain, {12.5, 10}), 4);
  EXPECT_EQ(BlockTexturePainter::scatterCount(BlockTextureKind::sprinkles, {1, 1}), 3);
  // Stripes are not scattered, so their count is zero whatever the area.
  EXPECT_EQ(BlockTexturePainter::scatterCount(BlockTextureKind::stripe, {100, 100}), 0);
}

TEST(BlockTexturePainterTest, DotGridPlacesDotsEverySevenPixelsFromThree) {
  // Dots fall at 3, 10, 17 and so on. A 10 pixel image ends at index 9 and has room for the first
  // only; one pixel more brings in the dot at 10.
  const BlockTexturePainter painter(BlockTextureKind::dotGrid, 0xFFFFFFFF, 0.5);
  const QImage ten = render(painter, {10, 10});
  EXPECT_GT(qAlpha(ten.pixel(3, 3)), 0);
  EXPECT_EQ(qAlpha(ten.pixel(8, 8)), 0);
  const QImage eleven = render(painter, {11, 11});
  EXPECT_GT(qAlpha(eleven.pixel(10, 10)), 0);
  EXPECT_GT(qAlpha(eleven.pixel(3, 10)), 0);
  EXPECT_EQ(qAlpha(eleven.pixel(6, 6)), 0);
}

TEST(BlockTexturePainterTest, EveryKindDrawsTheSamePatternAtEveryPaint) {
  for (BlockTextureKind kind : allBlockTextureKinds()) {
    SCOPED_TRACE(blockTextureKindName(kind).toStdString());
    const BlockTexturePainter painter(kind, 0xFFFFD0A0, 0.2);
    const QImage first = render(painter, {160, 48});
    // Any randomness in a pattern must therefore start from the same state at each paint.
    EXPECT_EQ(first, render(painter, {160, 48}));
    // Two blank images would also be equal, so at least one painted pixel is required.
    bool painted = false;
    for (int y = 0; y < first.height() && !painted; ++y) {
      for (int x = 0; x < first.width() && !painted; ++x) painted = qAlpha(first.pixel(x, y)) > 0;
    }
    EXPECT_TRUE(painted);
  }
}

TEST(BlockTexturePainterTest, RepaintsOnAnyChangeOfKindColourOrOpacity) {
  const BlockTexturePainter base(BlockTextureKind::wave, 0xFF102030, 0.1);
  EXPECT_FALSE(base.shouldRepaint(base));
  EXPECT_TRUE(BlockTexturePainter(BlockTextureKind::rain, 0xFF102030, 0.1).shouldRepaint(base));
  EXPECT_TRUE(BlockTexturePainter(BlockTextureKind::wave, 0x80102030, 0.1).shouldRepaint(base));
  EXPECT_TRUE(BlockTexturePainter(BlockTextureKind::wave, 0xFF102030, 0.2).shouldRepaint(base));
  // NaN is unequal even to itself, so such a painter asks for a repaint when compared with itself.
  const BlockTexturePainter nan(BlockTextureKind::wave, 0xFF102030, std::nan(""));
  EXPECT_TRUE(nan.shouldRepaint(nan));
}

}  // namespace
}  // namespace nolvex
