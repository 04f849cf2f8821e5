// Where the tour puts its spotlight hole and card, and how the dark layer paints the hole.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/onboarding/SpotlightPainter.h"
#include "widgets/onboarding/TourLayout.h"
#include "widgets/onboarding/TourStyle.h"

namespace nolvex {
namespace {

TEST(TourCardPlacement, FollowsTheHoleAndTheWindow) {
  struct Case {
    const char* what;
    std::optional<QRectF> hole;
    QSizeF window;
    CardPlacement placement;
    double left;
    double top;
    double width;
  };
  // The centred and spanning rows use this height: (860 - 300) / 2 = 280 is the centred top. The
  // row placed above its hole subtracts 330 instead.
  const double cardHeight = 300;
  // Beside a hole, the left edge is the hole's centre less half of 360, kept between 16 and the
  // window width less 376. The first row gives 550 - 180 = 370. The second gives 90 - 180 = -90,
  // which becomes 16. The third gives 1170 - 180 = 990, which becomes 824. A card laid over the
  // hole starts 24 below its top, so 40 becomes 64.
  const std::vector<Case> cases{
      {"small hole low on a wide window: above it", QRectF(500, 700, 100, 60), {1200, 860},
       CardPlacement::beside, 370, 700 - 14 - 330, 360},
      {"small hole high: below it", QRectF(40, 60, 100, 40), {1200, 860}, CardPlacement::beside,
       16, 114, 360},
      {"hole near the right edge: left clamped", QRectF(1150, 60, 40, 40), {1200, 860},
       CardPlacement::beside, 1200 - 376, 114, 360},
      {"hole filling most of the height: over its top", QRectF(100, 40, 1000, 780), {1200, 860},
       CardPlacement::beside, 420, 64, 360},
      {"hole low in a tall-enough window: clamped to H - 346", QRectF(100, 20, 1000, 760),
       {1200, 400}, CardPlacement::beside, 420, 44, 360},
      {"narrow window: spans it, 20 above the bottom", QRectF(100, 100, 200, 100), {599, 700},
       CardPlacement::spanning, 16, 700 - 20 - cardHeight, 567},
      {"short window: the top margin wins", QRectF(100, 40, 400, 200), {1200, 300},
       CardPlacement::beside, 120, 16, 360},
      {"no hole: centred", std::nullopt, {1200, 860}, CardPlacement::centred, 390, 280, 420},
      {"no hole in a narrow window: centred within margins", std::nullopt, {400, 700},
       CardPlacement::centred, 16, 200, 368},
  };
  for (const Case& c : cases) {
    const CardPlace place = placeCard(c.hole, c.window, cardHeight);
    EXPECT_EQ(place.placement, c.placement) << c.what;
    EXPECT_DOUBLE_EQ(place.left, c.left) << c.what;
    EXPECT_DOUBLE_EQ(place.top, c.top) << c.what;
    EXPECT_DOUBLE_EQ(place.width, c.width) << c.what;
  }
}

TEST(TourCardPlacement, ClampLetsTheLowerBoundWinWhenTheBoundsCross) {
  // These are the short window's numbers from the table: the wanted top is 40 + 24 = 64 and the
  // upper bound is 300 - 346 = -46, below the margin of 16. std::clamp is undefined for crossed
  // bounds, so the helper has to settle that case itself.
  EXPECT_DOUBLE_EQ(clampLowWins(64, 16, -46), 16);
  EXPECT_DOUBLE_EQ(clampLowWins(-5, 16, 100), 16);
  EXPECT_DOUBLE_EQ(clampLowWins(500, 16, 100), 100);
  EXPECT_DOUBLE_EQ(clampLowWins(50, 16, 100), 50);
}

TEST(TourHole, GrowsByEightAndIsCutAtTheWindow) {
  struct Case {
    const char* what;
    std::optional<QRectF> target;
    std::optional<QRectF> hole;
  };
  const QSizeF window(800, 600);
  // Each side moves out by 8 before the cut. In the second row the left edge goes from -28 to 0
  // and the right edge to 88, giving a width of 88. In the fourth row the grown rectangle starts
  // at 892, past the 800-wide window, so there is no hole at all.
  const std::vector<Case> cases{
      {"inside", QRectF(100, 100, 200, 50), QRectF(92, 92, 216, 66)},
      {"past the left edge", QRectF(-20, 10, 100, 50), QRectF(0, 2, 88, 66)},
      {"past the bottom right", QRectF(700, 550, 200, 100), QRectF(692, 542, 108, 58)},
      {"wholly outside", QRectF(900, 100, 50, 50), std::nullopt},
      {"no target", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(tourHoleFor(c.target, window), c.hole) << c.what;
}

// Paints over white, so a clear hole stays pure white and the veil shows as darkening. The painter
// object comes from the caller, because its blur count has to add up over several calls.
QImage paintSpotlight(SpotlightPainter& spotlight, const std::optional<QRectF>& hole) {
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  spotlight.paint(painter, QSizeF(400, 300), hole, 0xFFE0A040);
  return image;
}

TEST(TourSpotlight, LeavesTheHoleClearAndVeilsTheRest) {
  SpotlightPainter spotlight;
  const QImage image = paintSpotlight(spotlight, QRectF(100, 100, 120, 80));
  // The hole's centre is at least 40 pixels from its edges, beyond the reach of the glow.
  EXPECT_EQ(image.pixel(160, 140), qRgb(255, 255, 255));
  const QRgb veiled = image.pixel(10, 10);
  EXPECT_LT(qRed(veiled), 90);
  // The ring sits on the hole's edge in the accent.
  const QRgb ring = image.pixel(160, 100);
  // The accent's red is 0xE0 and its blue 0x40, so a ring in that colour has far more red than
  // blue. White or a neutral veil would have them about equal.
  EXPECT_GT(qRed(ring), qBlue(ring) + 60);
}

TEST(TourSpotlight, AHoleUnderFourPixelsPaintsNoHole) {
  SpotlightPainter spotlight;
  // Either side being under 4 is enough, whatever the other one measures.
  for (const QRectF& hole : {QRectF(100, 100, 3.9, 80), QRectF(100, 100, 80, 3.9)}) {
    const QImage image = paintSpotlight(spotlight, hole);
    // A point that would lie in the hole has to match the plain veil far away, so neither the hole
    // nor its ring may leave a mark.
    EXPECT_EQ(image.pixel(101, 101), image.pixel(10, 10));
  }
  EXPECT_EQ(spotlight.blurs(), 0);
}

TEST(TourSpotlight, BlursOneRingForEveryHoleLargerThanItsCorners) {
  SpotlightPainter spotlight;
  paintSpotlight(spotlight, QRectF(100, 100, 120, 80));
  paintSpotlight(spotlight, QRectF(40, 60, 300, 200));
  paintSpotlight(spotlight, QRectF(41.5, 60.25, 301.7, 150.2));
  // The three large holes differ in size and have fractional positions, yet they share one blurred
  // ring. That matters while the hole is animated, when each frame brings a new rectangle.
  EXPECT_EQ(spotlight.blurs(), 1);
  paintSpotlight(spotlight, QRectF(100, 100, 40, 30));
  paintSpotlight(spotlight, QRectF(100, 50, 40, 200));
  // These two are too small for the shared ring in at least one direction, so each needs a blur of
  // its own: 1 + 2 = 3.
  EXPECT_EQ(spotlight.blurs(), 3);
}

// The glow pieced from the blurred ring equals a blur of the whole ring: inside the hole, where
// the veil does not cover it, along a straight side and around a corner.
TEST(TourSpotlight, APiecedGlowMatchesABlurOfTheWholeRing) {
  const QRectF hole(60, 50, 260, 170);
  SpotlightPainter spotlight;
  const QImage pieced = paintSpotlight(spotlight, hole);

  // Room around the hole for half of the 8-wide stroke, plus three times the blur's 6, so the glow
  // fades out before the image ends.
  const double margin = 4 + 18;
  QImage glow((hole.size() + QSizeF(2 * margin, 2 * margin)).toSize(),
              QImage::Format_ARGB32_Premultiplied);
  glow.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the blur works on the same image.
    QPainter stroke(&glow);
    stroke.setRenderHint(QPainter::Antialiasing);
    stroke.setPen(QPen(Qt::black, 8));
    QPainterPath ring;
    ring.addRoundedRect(QRectF(QPointF(margin, margin), hole.size()), 14, 14);
    stroke.drawPath(ring);
  }
  // The same accent as in paintSpotlight, with an alpha of 64 for the glow.
  gaussianBlurCoverage(glow, 6, QColor::fromRgba(qRgba(0xE0, 0xA0, 0x40, 64)));
  QImage whole(400, 300, QImage::Format_ARGB32_Premultiplied);
  whole.fill(Qt::white);
  QPainter(&whole).drawImage(hole.topLeft() - QPointF(margin, margin), glow);

  int worst = 0;
  // Starts 3 pixels in, clear of the sharp ring on the hole's edge, which the reference image does
  // not have.
  for (int inset = 3; inset < 24; ++inset) {
    // The points are the middle of the top side, the left side, the right side, and then the
    // top-left and bottom-right corners on their diagonals. 319 and 219 are the last pixels inside
    // the hole.
    const QPoint probes[] = {{190, 50 + inset}, {60 + inset, 135}, {319 - inset, 100},
                             {60 + inset + 4, 50 + inset + 4}, {319 - inset - 4, 219 - inset - 4}};
    for (const QPoint& at : probes) {
      const QRgb a = pieced.pixel(at);
      const QRgb b = whole.pixel(at);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  }
  // The largest difference in one channel counts, so a seam at a single point fails, while
  // rounding of up to 3 levels is let through.
  EXPECT_LE(worst, 3);
}

}  // namespace
}  // namespace nolvex
