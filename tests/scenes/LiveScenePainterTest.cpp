/*
 * Checks the hash that scatters the scenes' elements, the painter that puts a background and a
 * particle layer together, and two shared shapes. Geometry and dispatch are tested on a
 * RecordingCanvas; transparency, repeatability and the tile cache need real pixels and use a
 * QImage. Most painter tests loop over allLiveSceneKinds, so a new kind is covered once it is
 * counted. ShapeTileCache outlives a single frame on its thread, so the tests that compare
 * pictures clear it before painting and again when they are done.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "support/ImageDifference.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/common/draw/ShapeTileCache.h"
#include "widgets/scenes/LiveScenePainter.h"
#include "widgets/scenes/SceneHash.h"
#include "widgets/scenes/SceneShapes.h"

namespace nolvex {
namespace {

// Casts 0 to kLiveSceneKindCount - 1, which relies on the enum being numbered from 0 without gaps.
std::vector<LiveSceneKind> allLiveSceneKinds() {
  std::vector<LiveSceneKind> kinds;
  for (int i = 0; i < kLiveSceneKindCount; ++i) kinds.push_back(static_cast<LiveSceneKind>(i));
  return kinds;
}

// Renders one frame at rest, without parallax. QImage leaves new pixels undefined, so callers that
// look at transparency depend on paintInto to clear them.
QImage renderScene(LiveSceneKind kind, QSize size, double t, bool background = true,
                   bool particles = true) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  LiveScenePainter(kind, background, particles).paintInto(image, t, {0, 0});
  return image;
}

// Fixed values pin the hash down: any change to it would move the elements of the scenes that are
// placed by it.
TEST(SceneHashTest, KnownValuesAndFractions) {
  EXPECT_EQ(scene::hash(0, 0), 0.0);
  EXPECT_NEAR(scene::hash(1, 0), 0.3256236, 1e-7);
  EXPECT_NEAR(scene::hash(0, 1), 0.8193040, 1e-7);
  EXPECT_NEAR(scene::hash(3, 7), 0.3726812, 1e-7);
  // The fraction is measured from the next lower integer, so -3.25 gives -3.25 + 4 = 0.75 and not
  // 0.25.
  EXPECT_EQ(scene::fractionOf(-3.25), 0.75);
  EXPECT_EQ(scene::fractionOf(2.5), 0.5);
  // Adding 1 to -1e-18 rounds to exactly 1.0 in a double, so the plain formula would leave the
  // half-open interval here.
  EXPECT_LT(scene::fractionOf(-1e-18), 1.0);
  // Negative values wrap from the upper end, -1 to 9, as something drifting out on the left must
  // enter again on the right.
  EXPECT_EQ(scene::wrapInto(-1.0, 10.0), 9.0);
  EXPECT_EQ(scene::wrapInto(23.0, 10.0), 3.0);
}

// 1 itself is excluded, so a value scaled by a count stays below that count.
TEST(SceneHashTest, EveryValueLiesInTheUnitIntervalAndRepeats) {
  for (int seed : {0, 1, 7, 701, 1501, 2024, 2030}) {
    for (int i = 0; i < 3000; ++i) {
      const double value = scene::hash(i, seed);
      ASSERT_GE(value, 0.0) << i << " " << seed;
      ASSERT_LT(value, 1.0) << i << " " << seed;
      ASSERT_EQ(value, scene::hash(i, seed));
    }
  }
}

// A layer is scaled about the centre by 1 + 2 * depth / shorter side and moved against the pointer
// by depth times that scale. At depth 16 and a shorter side of 600 the scale is 1.0533, so the
// centre moves 16 * 1.0533 = 16.853 to the left, from 500 to 483.147.
TEST(LiveScenePainterTest, DepthLayersScaleAboutTheCentreAndMoveAgainstThePointer) {
  const QSizeF size(1000, 600);
  struct DepthCase {
    double depth;
    QPointF parallax;
    double scale;
    QPointF centreGoesTo;
  };
  const DepthCase cases[] = {
      {LiveScenePainter::kParticleDepth, {1, 0}, 1 + 32.0 / 600, {483.147, 300}},
      {LiveScenePainter::kBackgroundDepth, {1, 0}, 1.02, {493.88, 300}},
      {LiveScenePainter::kBackgroundDepth, {0, -1}, 1.02, {500, 306.12}},
  };
  for (const DepthCase& c : cases) {
    RecordingCanvas canvas;
    QTransform seen;
    // The transform exists only while the callback runs, so it is copied there and examined
    // afterwards.
    LiveScenePainter::withDepth(canvas, size, c.parallax, c.depth,
                                [&] { seen = canvas.transform(); });
    EXPECT_NEAR(seen.m11(), c.scale, 1e-12);
    EXPECT_NEAR(seen.m22(), c.scale, 1e-12);
    const QPointF mapped = seen.map(QPointF(500, 300));
    EXPECT_NEAR(mapped.x(), c.centreGoesTo.x(), 1e-3);
    EXPECT_NEAR(mapped.y(), c.centreGoesTo.y(), 1e-3);
    // withDepth must undo its transform and its save, or the next layer would inherit them.
    EXPECT_EQ(canvas.transform(), QTransform());
    EXPECT_EQ(canvas.openSaves(), 0);
  }
  // A parallax that is not finite must count as none; otherwise NaN or infinity would enter the
  // transform and spoil everything drawn under it.
  for (QPointF odd : {QPointF(qQNaN(), 0), QPointF(0, qInf())}) {
    RecordingCanvas canvas;
    LiveScenePainter::withDepth(canvas, size, odd, 16,
                                [&] { EXPECT_TRUE(canvas.transform().isIdentity()); });
  }
  RecordingCanvas still;
  bool drawn = false;
  LiveScenePainter::withDepth(still, size, {0, 0}, 16, [&] {
    // Proves that the callback ran. The expectations inside it would pass unnoticed if it were
    // never called.
    drawn = true;
    EXPECT_TRUE(still.transform().isIdentity());
    // Without parallax the layer is drawn directly, with no save around it and no scaling.
    EXPECT_EQ(still.openSaves(), 0);
  });
  EXPECT_TRUE(drawn);
}

// The background comes first in the log, so the first shape shows its scale: 1.02 at a shorter
// side of 600, against 1.0533 for the particle layer.
TEST(LiveScenePainterTest, BackgroundIsDrawnInTheShallowLayer) {
  RecordingCanvas canvas;
  LiveScenePainter(LiveSceneKind::springMeadow, true, true)
      .paint(canvas, {1000, 600}, 12.4, {1, 0});
  ASSERT_FALSE(canvas.shapes().empty());
  EXPECT_NEAR(canvas.shapes().front().transform.m11(), 1.02, 1e-12);
}

TEST(LiveScenePainterTest, EmptyAreaDrawsNothing) {
  for (LiveSceneKind kind : allLiveSceneKinds()) {
    // A zero width, a zero height and a negative side each count as empty.
    for (QSizeF size : {QSizeF(0, 300), QSizeF(400, 0), QSizeF(-5, 20)}) {
      RecordingCanvas canvas;
      LiveScenePainter(kind, true, true).paint(canvas, size, 12.4, {0.5, 0.5});
      EXPECT_TRUE(canvas.shapes().empty()) << liveSceneKindName(kind).toStdString();
    }
  }
}

// Particles alone are the particle routine over a transparent canvas, as over a photo.
TEST(LiveScenePainterTest, ParticlesOnlyLeaveTheBackgroundTransparent) {
  for (LiveSceneKind kind : allLiveSceneKinds()) {
    const std::string name = liveSceneKindName(kind).toStdString();
    RecordingCanvas alone;
    // With zero parallax no depth transform is applied, so the painter's log can be compared with
    // a direct call of the routine.
    LiveScenePainter(kind, false, true).paint(alone, {160, 90}, 12.4, {0, 0});
    RecordingCanvas routine;
    liveSceneRoutines(kind).particles(routine, {160, 90}, 12.4);
    EXPECT_EQ(alone.shapes().size(), routine.shapes().size()) << name;
    // The layer covers a part of the area; the rest shows what lies beneath.
    const QImage image = renderScene(kind, {640, 360}, 12.4, false, true);
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
      // Adds 1 for each pixel with alpha 0. Of the 640 * 360 = 230400 pixels, more than 57600 must
      // stay clear.
      for (int x = 0; x < image.width(); ++x) transparent += qAlpha(image.pixel(x, y)) == 0;
    }
    EXPECT_GT(transparent, image.width() * image.height() / 4) << name;
  }
}

// Nothing but the inputs decides the picture: two frames painted from nothing kept are equal.
TEST(LiveScenePainterTest, SameInputsGiveTheSamePicture) {
  const auto fresh = [](LiveSceneKind kind) {
    // Without this the second picture could reuse tiles kept from the first, and the two would no
    // longer be independent.
    ShapeTileCache::forThisThread().clear();
    return renderScene(kind, {240, 130}, 12.4);
  };
  for (LiveSceneKind kind : allLiveSceneKinds())
    EXPECT_EQ(fresh(kind), fresh(kind)) << liveSceneKindName(kind).toStdString();
  // Leaves no tiles behind for tests that run later on this thread.
  ShapeTileCache::forThisThread().clear();
}

// Every kind draws its own background and its own particles; only the two meadows share
// their particles.
TEST(LiveScenePainterTest, DispatchGivesEachKindItsOwnRoutines) {
  std::vector<scene::SceneRoutine> seen;
  for (LiveSceneKind kind : allLiveSceneKinds()) {
    const std::string name = liveSceneKindName(kind).toStdString();
    const LiveSceneRoutines routines = liveSceneRoutines(kind);
    ASSERT_NE(routines.background, nullptr) << name;
    ASSERT_NE(routines.particles, nullptr) << name;
    // The pointer must not have occurred before, so two kinds that fall into the same case of the
    // dispatch are noticed.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), routines.background), seen.end()) << name;
    seen.push_back(routines.background);
    RecordingCanvas background;
    LiveScenePainter(kind, true, false).paint(background, {300, 200}, 12.4, {0, 0});
    EXPECT_FALSE(background.shapes().empty()) << name;
  }
  EXPECT_EQ(liveSceneRoutines(LiveSceneKind::springMeadow).particles,
            liveSceneRoutines(LiveSceneKind::bunnyMeadow).particles);
  // A value just past the last kind must give null routines, which callers can test for.
  EXPECT_EQ(liveSceneRoutines(static_cast<LiveSceneKind>(kLiveSceneKindCount)).background, nullptr);
}

// Each case changes one constructor argument and keeps the others. Time and parallax are handed to
// paint instead, so they play no part in the comparison.
TEST(LiveScenePainterTest, RepaintsOnlyForKindOrLayers) {
  const LiveScenePainter base(LiveSceneKind::forestMist, true, false);
  EXPECT_FALSE(base.shouldRepaint(LiveScenePainter(LiveSceneKind::forestMist, true, false)));
  EXPECT_TRUE(base.shouldRepaint(LiveScenePainter(LiveSceneKind::koiPond, true, false)));
  EXPECT_TRUE(base.shouldRepaint(LiveScenePainter(LiveSceneKind::forestMist, false, false)));
  EXPECT_TRUE(base.shouldRepaint(LiveScenePainter(LiveSceneKind::forestMist, true, true)));
}

// Compares the coordinates one by one, so a failure names the axis that is off.
void expectPointNear(QPointF actual, QPointF expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
}

TEST(SceneShapesTest, HeartAndStarFollowTheirCurves) {
  RecordingCanvas canvas;
  const DrawPaint paint = DrawPaint::fill(Qt::red);
  scene::drawMiniHeart(canvas, {10, 20}, paint, 2);
  scene::drawFourPointStar(canvas, {10, 20}, paint, 5);
  scene::drawFourPointStar(canvas, {10, 20}, paint, -5);
  ASSERT_EQ(canvas.shapes().size(), 3u);
  using Verb = DrawPath::Verb;
  const auto& heart = canvas.shapes()[0].path.elements();
  // One move, a cubic for each half, and the close.
  ASSERT_EQ(heart.size(), 4u);
  // Offsets from the centre grow with the size: at size 2 the lower tip lies 0.85 * 2 = 1.7 below
  // y = 20, and the outer control points 1.5 * 2 = 3 to either side of x = 10.
  expectPointNear(heart[0].points[0], QPointF(10, 21.7));
  EXPECT_EQ(heart[1].verb, Verb::cubic);
  expectPointNear(heart[1].points[0], QPointF(7, 19.7));
  expectPointNear(heart[1].points[1], QPointF(8.8, 17.6));
  expectPointNear(heart[1].points[2], QPointF(10, 19.4));
  expectPointNear(heart[2].points[1], QPointF(13, 19.7));
  expectPointNear(heart[2].points[2], QPointF(10, 21.7));
  EXPECT_EQ(heart[3].verb, Verb::close);

  const auto& star = canvas.shapes()[1].path.elements();
  // One move, four quads from tip to tip, and the close. The control points lie 0.16 of the radius
  // from the centre on each axis, here 0.8, which draws the sides inwards.
  ASSERT_EQ(star.size(), 6u);
  expectPointNear(star[0].points[0], QPointF(10, 15));
  EXPECT_EQ(star[1].verb, Verb::quad);
  expectPointNear(star[1].points[0], QPointF(10.8, 19.2));
  expectPointNear(star[1].points[1], QPointF(15, 20));
  expectPointNear(star[4].points[1], QPointF(10, 15));
  EXPECT_EQ(canvas.shapes()[1].rect, QRectF(5, 15, 10, 10));
  // A negative radius is the same star turned by half a turn about its centre.
  const auto& turned = canvas.shapes()[2].path.elements();
  // Leaves out the closing element, which has no points to compare; the move has one point and
  // each quad has two.
  for (size_t i = 0; i + 1 < star.size(); ++i) {
    for (size_t p = 0; p < (i == 0 ? 1u : 2u); ++p) {
      EXPECT_NEAR(turned[i].points[p].x() - 10, -(star[i].points[p].x() - 10), 1e-12);
      EXPECT_NEAR(turned[i].points[p].y() - 20, -(star[i].points[p].y() - 20), 1e-12);
    }
  }
}

// A still blurred shape is blurred once and laid back from a kept tile in later frames: the
// third frame of the same time, painted from kept tiles, matches the first, painted from
// scratch, within 3/255 per channel, for every kind, at both pixel ratios and with parallax.
TEST(LiveScenePainterTest, FramesFromKeptTilesMatchFramesPaintedFromScratch) {
  struct Case {
    QSize size;
    double ratio;
    QPointF parallax;
  };
  const Case cases[] = {{{680, 250}, 1.0, {0, 0}}, {{400, 240}, 2.0, {0.3, -0.5}}};
  for (LiveSceneKind kind : allLiveSceneKinds()) {
    for (const Case& c : cases) {
      ShapeTileCache::forThisThread().clear();
      const auto frame = [&] {
        // The image is made in device pixels: 400 x 240 at ratio 2 becomes 800 x 480, while the
        // scene is still given its logical size.
        QImage image(c.size * c.ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(c.ratio);
        // The painter draws over what is there, so the undefined pixels of a new image have to be
        // cleared first.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        {
          // The inner block ends the life of the canvas before painter.end(), as it works through
          // that painter.
          PainterCanvas canvas(painter);
          LiveScenePainter(kind, true, true).paint(canvas, QSizeF(c.size), 12.4, c.parallax);
        }
        painter.end();
        return image;
      };
      const QImage fromScratch = frame();
      // Its picture is not needed; it gives the cache one more frame before the one that is
      // compared.
      frame();
      const QImage fromTiles = frame();
      EXPECT_LE(largestChannelDifference(fromScratch, fromTiles), 3)
          << liveSceneKindName(kind).toStdString() << " at ratio " << c.ratio;
    }
  }
  ShapeTileCache::forThisThread().clear();
}

}  // namespace
}  // namespace nolvex
