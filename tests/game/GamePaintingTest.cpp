/*
 * Checks how the dodge board, the hearts and bubble pop are drawn, in two ways. Placement and size
 * rules are read from the functions that compute them, which need no painter. What reaches the
 * screen is painted into a transparent image and judged by the alpha or colour of single pixels.
 * Painters live in an inner scope, so that painting has ended before the image is read.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "models/game/LaneFallerEngine.h"
#include "widgets/game/GamePainting.h"
#include "widgets/game/HeartsDisplay.h"
#include "widgets/game/PopPainter.h"

namespace nolvex {
namespace {

QImage blankBoard(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels. Without the fill, neither the alpha checks nor the
  // comparison of two blank boards would mean anything.
  image.fill(Qt::transparent);
  return image;
}

TEST(DodgeBoardPainting, BlocksTravelFromTheRightEdgeToTheLeft) {
  const LaneBoardGeometry board{QSizeF(600, 250)};
  EXPECT_DOUBLE_EQ(board.laneHeight(), 50);
  // The centre lies at the width minus the distance: 0 gives the right edge at 600, and 600 gives
  // the left edge at 0.
  const auto atStart = placeBlock(board, FallingPiece{"a", 0, 0, 0, 1});
  ASSERT_TRUE(atStart);
  EXPECT_DOUBLE_EQ(atStart->square.center().x(), 600);
  EXPECT_DOUBLE_EQ(atStart->square.center().y(), 25);
  const auto atEnd = placeBlock(board, FallingPiece{"b", 2, 0, 600, 1});
  ASSERT_TRUE(atEnd);
  EXPECT_DOUBLE_EQ(atEnd->square.center().x(), 0);
  EXPECT_DOUBLE_EQ(atEnd->square.width(), 34);
  // A block 34 wide centred at 640 has its left edge at 623, past the board's 600, so there is
  // nothing to place.
  EXPECT_FALSE(placeBlock(board, FallingPiece{"c", 0, 0, -40, 1}));  // centre at 640
}

TEST(DodgeBoardPainting, BlocksFadeAndGrowIn) {
  const LaneBoardGeometry board{QSizeF(600, 250)};
  // The growth slows towards its end: halfway through the fade k is already 1 - 0.5³ = 0.875.
  EXPECT_DOUBLE_EQ(placeBlock(board, FallingPiece{"a", 0, 0, 300, 0.5})->k, 0.875);
  EXPECT_DOUBLE_EQ(placeBlock(board, FallingPiece{"a", 0, 0, 300, 0})->k, 0);

  QImage image = blankBoard(100, 100);
  {
    QPainter painter(&image);
    paintGameBlock(painter, QRectF(20, 20, 60, 60), QColor(0xFF5C7A), 0, 0);
  }
  EXPECT_EQ(image, blankBoard(100, 100));
  {
    QPainter painter(&image);
    // Full opacity at half size: the 60 wide square shrinks around its centre at 50 to span 35 to
    // 65, which takes in (50, 60) but not (24, 50).
    paintGameBlock(painter, QRectF(20, 20, 60, 60), QColor(0xFF5C7A), 1, 0.5);
  }
  EXPECT_EQ(image.pixelColor(50, 60).alpha(), 255);
  EXPECT_EQ(image.pixelColor(24, 50).alpha(), 0);  // outside the half-size square
}

TEST(DodgeBoardPainting, HitRingsSwellAndThin) {
  const BurstRing fresh = burstRingOf(40, 1);
  EXPECT_DOUBLE_EQ(fresh.radius, 0.45 * 40);
  // The second argument falls from 1 to 0 as the ring ages. By 0.5 the radius has grown from 18 to
  // 35 while the stroke has halved.
  const BurstRing half = burstRingOf(40, 0.5);
  EXPECT_DOUBLE_EQ(half.radius, 0.875 * 40);
  EXPECT_DOUBLE_EQ(half.width, fresh.width / 2);
  EXPECT_DOUBLE_EQ(half.opacity, 0.375);

  QImage image = blankBoard(100, 100);
  {
    QPainter painter(&image);
    paintBurst(painter, QPointF(50, 50), QColor(0x4D96FF), false, 40, 0);
  }
  EXPECT_EQ(image, blankBoard(100, 100));
}

TEST(DodgeBoardPainting, DividersSplitTheBoardIntoFiveLanes) {
  QImage image = blankBoard(200, 250);
  {
    QPainter painter(&image);
    paintLaneDividers(painter, QSizeF(200, 250));
  }
  int lines = 0;
  // Walks down one column and counts painted rows. Five lanes need four dividers, and one that
  // covered two rows would be counted twice.
  for (int y = 0; y < 250; ++y) lines += image.pixelColor(100, y).alpha() > 0 ? 1 : 0;
  EXPECT_EQ(lines, 4);
}

TEST(HeartsPainting, HalfHeartsShowAtHalfOpacity) {
  GameHearts hearts;
  hearts.halves = 5;
  using F = HeartsDisplay::HeartFill;
  // Hearts fill from the left, two halves each: 5 halves make two full hearts and a half one.
  EXPECT_EQ(HeartsDisplay::fillOf(hearts, 0), F::Full);
  EXPECT_EQ(HeartsDisplay::fillOf(hearts, 1), F::Full);
  EXPECT_EQ(HeartsDisplay::fillOf(hearts, 2), F::Half);
  hearts.halves = 2;
  EXPECT_EQ(HeartsDisplay::fillOf(hearts, 1), F::Empty);

  hearts.halves = 5;
  HeartsDisplay display(hearts, 26);
  display.resize(display.sizeHint());
  QImage image = blankBoard(display.width(), display.height());
  // Draws without the window background, which would otherwise fill the transparent image and hide
  // the half heart's alpha.
  display.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const QColor full = image.pixelColor(13, 15);
  EXPECT_EQ(full.rgb(), QColor(0xFF5C7A).rgb());
  EXPECT_EQ(full.alpha(), 255);
  // Each heart takes 28, its 26 plus a gap of 2, so the third has its middle at 56 + 13 = 69.
  // Three of them give the width of 84.
  const QColor half = image.pixelColor(2 * 28 + 13, 15);
  EXPECT_NEAR(half.alpha(), 128, 2);
  EXPECT_EQ(display.sizeHint(), QSize(84, 26));
}

// Everything but golden, combo and age is fixed, so two bursts made with the same arguments are
// equal and must give the same particles.
PopBurst popBurst(bool golden, int combo, double age = 0.1) {
  return PopBurst{QPointF(100, 100), 30, 200, golden, combo, 417, age};
}

TEST(PopPainting, StreakLabelsGrowToACap) {
  EXPECT_FALSE(PopPainter::labelOf(popBurst(false, 1)));
  EXPECT_FALSE(PopPainter::labelOf(popBurst(false, 2)));
  const auto third = PopPainter::labelOf(popBurst(false, 3));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->text, QStringLiteral("×3"));
  EXPECT_DOUBLE_EQ(third->pixelSize, 14.2);
  // A streak of 20 has already reached the largest size, and 40 gets no bigger.
  EXPECT_DOUBLE_EQ(PopPainter::labelOf(popBurst(false, 20))->pixelSize, 21);
  EXPECT_DOUBLE_EQ(PopPainter::labelOf(popBurst(false, 40))->pixelSize, 21);
  // A golden bubble is labelled even without a streak, with its points in place of the streak.
  EXPECT_EQ(PopPainter::labelOf(popBurst(true, 1))->text, QStringLiteral("+5"));
}

TEST(PopPainting, ParticlesAreSeededAndRingsEndEarly) {
  EXPECT_EQ(PopPainter::particlesOf(popBurst(true, 1)).size(), 16u);
  EXPECT_EQ(PopPainter::particlesOf(popBurst(false, 1)).size(), 10u);
  const auto first = PopPainter::particlesOf(popBurst(false, 1, 0.3));
  const auto again = PopPainter::particlesOf(popBurst(false, 1, 0.3));
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].centre, again[i].centre);
  EXPECT_TRUE(PopPainter::ringOf(popBurst(false, 1, 0.349)));
  // The ring is gone at exactly 0.35, while a moment earlier it is still there.
  EXPECT_FALSE(PopPainter::ringOf(popBurst(false, 1, 0.35)));
  const auto born = PopPainter::ringOf(popBurst(false, 1, 0));
  EXPECT_DOUBLE_EQ(born->radius, 30);
  EXPECT_DOUBLE_EQ(born->width, 2);
}

TEST(PopPainting, GlowsGrowWithTheirIndex) {
  EXPECT_DOUBLE_EQ(PopPainter::glowOf(0, 3, QSizeF(800, 600)).radius, 150);
  // Six steps of the index add 144 to the radius on the same board.
  EXPECT_DOUBLE_EQ(PopPainter::glowOf(6, 3, QSizeF(800, 600)).radius, 294);
}

TEST(PopPainting, PaintsTheBoardEdgeToEdge) {
  QImage image = blankBoard(200, 150);
  {
    QPainter painter(&image);
    PopPainter().paint(painter, QSizeF(200, 150),
                       {PopBubble{100, 75, 30, 40, 0, 120, false, 0.2}},
                       {popBurst(false, 3), popBurst(true, 1)}, 1.5);
  }
  // The image started out transparent, so opaque corners show that the background covers the whole
  // board.
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 255);
  EXPECT_EQ(image.pixelColor(199, 149).alpha(), 255);
}

}  // namespace
}  // namespace nolvex
