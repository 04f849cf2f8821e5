/*
 * Checks the scene backgrounds in two ways. Shape tests draw into a recording canvas and inspect
 * the list of shapes, whose order is the order of painting, so back to front. Pixel tests render a
 * whole scene to an image and compare images or average colours. Expected positions are worked out
 * from the same hash and drift functions the scenes use, so changing a seed, speed or margin in a
 * scene means changing it here too.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/scenes/BackgroundFrame.h"
#include "widgets/scenes/LandscapeBackgrounds.h"
#include "widgets/scenes/LiveScenePainter.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex {
namespace {

using Kind = RecordedShape::Kind;

QImage renderBackground(LiveSceneKind kind, QSize size, double t) {
  // A new QImage starts with undefined contents, so comparing two renders also depends on the
  // scene painting over every pixel.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  LiveScenePainter(kind, true, false).paintInto(image, t, {0, 0});
  return image;
}

TEST(BackgroundFrameTest, SkyRunsInItsDirectionWithListedOrEvenStops) {
  const QRgb colors[] = {0xFF000000, 0xFF808080, 0xFFFFFFFF};
  const double listed[] = {0, 0.2, 1};
  // Two positions for three colours do not fit. The list is then ignored and the stops are spread
  // evenly, which puts the middle one at 0.5 instead of 0.2.
  const double tooFew[] = {0, 1};
  struct SkyCase {
    scene::SkyDirection direction;
    QPointF from, to;
  };
  const SkyCase cases[] = {
      {scene::SkyDirection::topToBottom, {50, 0}, {50, 40}},
      {scene::SkyDirection::topLeftToBottomRight, {0, 0}, {100, 40}},
      {scene::SkyDirection::topRightToBottomLeft, {100, 0}, {0, 40}},
  };
  for (const SkyCase& c : cases) {
    RecordingCanvas canvas;
    scene::fillSky(canvas, {100, 40}, c.direction, colors, listed);
    scene::fillSky(canvas, {100, 40}, c.direction, colors, tooFew);
    ASSERT_EQ(canvas.shapes().size(), 2u);
    const RecordedShape& sky = canvas.shapes()[0];
    EXPECT_EQ(sky.rect, QRectF(0, 0, 100, 40));
    ASSERT_TRUE(sky.paint.gradient);
    EXPECT_EQ(sky.paint.gradient->from, c.from);
    EXPECT_EQ(sky.paint.gradient->to, c.to);
    EXPECT_EQ(sky.paint.gradient->stops[1].first, 0.2);
    EXPECT_EQ(canvas.shapes()[1].paint.gradient->stops[1].first, 0.5);
  }
}

TEST(BackgroundFrameTest, DriftingElementsWrapWithoutAJump) {
  const double width = 680;
  const double margin = 130;
  // An element travels from just outside one edge to just outside the other: 680 + 2 * 130 = 940.
  // The jump back happens beyond the edges, where an element no wider than the margin on either
  // side is out of view.
  const double span = width + 2 * margin;
  for (int i = 0; i < 4; ++i) {
    const double speed = 4 + 1.4 * i;
    // At t = 0 the hash spreads the elements over the span.
    EXPECT_NEAR(scene::driftX(i, 1501, margin, speed, width, 0),
                scene::hash(i, 1501) * span - margin, 1e-9);
    // The moment the element reaches width + m it is back at −m.
    const double wrapAt = (span - scene::hash(i, 1501) * span) / speed;
    EXPECT_NEAR(scene::driftX(i, 1501, margin, speed, width, wrapAt - 1e-6), width + margin, 1e-3);
    EXPECT_NEAR(scene::driftX(i, 1501, margin, speed, width, wrapAt + 1e-6), -margin, 1e-3);
    // Ten seconds after wrapping, the slowest element, at speed 4, is at -130 + 40 = -90.
    EXPECT_NEAR(scene::driftX(i, 1501, margin, speed, width, wrapAt + 10), -margin + 10 * speed,
                1e-6);
    // Very late times check that the position is still wrapped into the span and does not run
    // away.
    for (double t : {0.0, 12.4, 1000.0, 123456.7}) {
      const double x = scene::driftX(i, 1501, margin, speed, width, t);
      EXPECT_GE(x, -margin);
      EXPECT_LT(x, width + margin);
    }
  }
}

TEST(BackgroundFrameTest, FlashRisesAndFallsOncePerPeriod) {
  // Every 10 seconds, showing in the last second of each period.
  EXPECT_EQ(scene::flashStrength(0.1, 0.9, 0), 0);
  EXPECT_EQ(scene::flashStrength(0.1, 0.9, 8.9), 0);
  EXPECT_EQ(scene::flashStrength(0.1, 0.9, 9.0), 0);
  EXPECT_NEAR(scene::flashStrength(0.1, 0.9, 9.5), 1, 1e-9);
  // In the second period, 19.25 * 0.1 = 1.925 leaves a phase of 0.925, a quarter of the way
  // through the lit tenth.
  EXPECT_NEAR(scene::flashStrength(0.1, 0.9, 19.25), std::sin(0.25 * std::numbers::pi), 1e-9);
  EXPECT_NEAR(scene::flashStrength(0.1, 0.9, 29.999), 0, 0.01);
}

TEST(LandscapeTest, StillSeasonsAreTheSameAtEveryTime) {
  for (LiveSceneKind kind :
       {LiveSceneKind::springMeadow, LiveSceneKind::autumnMaple, LiveSceneKind::winterSnow}) {
    const QImage early = renderBackground(kind, {320, 180}, 0);
    EXPECT_EQ(early, renderBackground(kind, {320, 180}, 1000))
        << liveSceneKindName(kind).toStdString();
    // A wider scene is laid out anew, not extended at the right, so its left part differs from the
    // narrower image.
    EXPECT_NE(early, renderBackground(kind, {330, 180}, 0).copy(0, 0, 320, 180));
  }
  // The counterpart: a scene with drifting clouds must change with time.
  EXPECT_NE(renderBackground(LiveSceneKind::goldenSummer, {320, 180}, 0),
            renderBackground(LiveSceneKind::goldenSummer, {320, 180}, 30));
}

TEST(LandscapeTest, SeasonsAreSkyGlowAndTwoRidges) {
  RecordingCanvas canvas;
  scene::bgSpringMeadow(canvas, {1000, 600});
  ASSERT_EQ(canvas.shapes().size(), 4u);
  EXPECT_EQ(canvas.shapes()[0].paint.gradient->stops.size(), 4);
  EXPECT_EQ(canvas.shapes()[0].paint.gradient->stops[1].first, 0.38);
  const RecordedShape& glow = canvas.shapes()[1];
  // The glow is placed by share of the area: 0.24 * 1000 = 240 and 0.14 * 600 = 84. Its radius is
  // 0.62 * 600 = 372.
  EXPECT_EQ(glow.rect.center(), QPointF(240, 84));
  EXPECT_NEAR(glow.rect.width(), 2 * 0.62 * 600, 1e-9);
  EXPECT_NEAR(canvas.shapes()[2].paint.color.alphaF(), 0.52, 0.005);
  // rgb() ignores transparency, which is why the alpha of the far ridge is checked separately
  // above.
  EXPECT_EQ(canvas.shapes()[2].paint.color.rgb(), QColor(0xFF9ADBB8).rgb());
  EXPECT_EQ(canvas.shapes()[3].paint.color.rgb(), QColor(0xFF7BCFA3).rgb());

  RecordingCanvas autumn;
  scene::bgAutumnMaple(autumn, {1000, 600});
  // Comparing whole colours includes alpha, so the near ridge must also be opaque.
  EXPECT_EQ(autumn.shapes()[3].paint.color, QColor(0xFF1C0A08));
}

TEST(LandscapeTest, BunnyMeadowHatchingCoversTheArea) {
  for (QSizeF size : {QSizeF(680, 360), QSizeF(1000, 237)}) {
    RecordingCanvas canvas;
    scene::bgBunnyMeadow(canvas, size, 12.4);
    std::vector<QLineF> lines;
    for (const RecordedShape& shape : canvas.shapes()) {
      if (shape.kind == Kind::line) lines.push_back(shape.line);
    }
    const double w = size.width();
    const double h = size.height();
    ASSERT_FALSE(lines.empty());
    // The first line starts a full height left of the area and rises at 45 degrees to end in the
    // top left corner. Starting at x = 0 would leave the upper left triangle bare.
    EXPECT_EQ(lines.front(), QLineF(-h, h, 0, 0));
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].x1() - lines[i - 1].x1(), 14, 1e-9);
      EXPECT_EQ(lines[i].x2() - lines[i].x1(), h);
    }
    // The last line starts inside the bottom edge, less than one step from its end. At 680 by 360
    // that is -360 + 74 * 14 = 676, and the next would be at 690.
    EXPECT_LT(lines.back().x1(), w);
    EXPECT_GT(lines.back().x1(), w - 14);
    const RecordedShape& first = *std::find_if(canvas.shapes().begin(), canvas.shapes().end(),
                                               [](const auto& s) { return s.kind == Kind::line; });
    EXPECT_EQ(first.paint.strokeWidth, 1);
    EXPECT_NEAR(first.paint.color.alphaF(), 0.55, 0.005);
  }
}

TEST(LandscapeTest, BunnyMeadowCloudsAreThreeOvalsTheMiddleRaised) {
  RecordingCanvas canvas;
  scene::bgBunnyMeadow(canvas, {680, 360}, 12.4);
  std::vector<QRectF> puffs;
  for (const RecordedShape& shape : canvas.shapes()) {
    // Ovals with a gradient are skipped, which leaves the flat ones that form the clouds.
    if (shape.kind == Kind::oval && !shape.paint.gradient) puffs.push_back(shape.rect);
  }
  // Four clouds of three ovals, stored as left, middle, right, so cloud i begins at index 3 * i.
  ASSERT_EQ(puffs.size(), 12u);
  for (size_t i = 0; i < 4; ++i) {
    // Cloud size is 70 to 130. For a size of 100, the side oval is 55 by 32, the middle is raised
    // by 8, and the outer centres lie 64 apart.
    const double w = 70 + 60 * scene::hash(static_cast<int>(i), 703);
    const double c = (0.14 + 0.25 * scene::hash(static_cast<int>(i), 702)) * 360;
    const QRectF& left = puffs[3 * i];
    const QRectF& middle = puffs[3 * i + 1];
    const QRectF& right = puffs[3 * i + 2];
    EXPECT_NEAR(left.width(), 0.55 * w, 1e-9);
    EXPECT_NEAR(left.height(), 0.32 * w, 1e-9);
    EXPECT_NEAR(left.center().y(), c, 1e-9);
    EXPECT_NEAR(middle.center().y(), c - 0.08 * w, 1e-9);
    EXPECT_NEAR(right.center().x() - left.center().x(), 0.64 * w, 1e-9);
    // The middle oval carries the drift position; speeds are 3, 4, 5 and 6, so the clouds move
    // apart over time.
    const double x = scene::driftX(static_cast<int>(i), 701, 100, 3.0 + i, 680, 12.4);
    EXPECT_NEAR(middle.center().x(), x, 1e-9);
  }
}

TEST(LandscapeTest, GoldenSummerCloudsRideAtTwoLevels) {
  RecordingCanvas canvas;
  scene::bgGoldenSummer(canvas, {680, 360}, 12.4);
  std::vector<QRectF> clouds;
  for (const RecordedShape& shape : canvas.shapes()) {
    // The blur of 10 is what tells the clouds from the scene's other ovals, so this filter depends
    // on no other oval using it.
    if (shape.kind == Kind::oval && shape.paint.blurSigma == 10) clouds.push_back(shape.rect);
  }
  ASSERT_EQ(clouds.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // Even clouds ride at 0.48 * 360 = 172.8 and odd ones at 0.62 * 360 = 223.2.
    EXPECT_NEAR(clouds[i].center().y(), (i % 2 == 0 ? 0.48 : 0.62) * 360, 1e-9) << i;
    EXPECT_NEAR(clouds[i].height(), 0.32 * clouds[i].width(), 1e-9);
    EXPECT_GE(clouds[i].width(), 120);
    EXPECT_LE(clouds[i].width(), 230);
  }
}

TEST(LandscapeTest, ForestMistBandsLieBetweenTheRidges) {
  RecordingCanvas canvas;
  scene::bgForestMist(canvas, {1000, 500}, 12.4);
  const auto& shapes = canvas.shapes();
  ASSERT_EQ(shapes.size(), 8u);
  // Painting order gives the depth: a ridge at index 2, four mist bands at 3 to 6, and a ridge at
  // 7 that covers the bands where they overlap.
  EXPECT_EQ(shapes[2].kind, Kind::path);
  EXPECT_EQ(shapes[7].kind, Kind::path);
  for (size_t i = 0; i < 4; ++i) {
    const RecordedShape& band = shapes[3 + i];
    EXPECT_EQ(band.kind, Kind::oval);
    EXPECT_EQ(band.paint.blurSigma, 18);
    EXPECT_NEAR(band.rect.width(), 550, 1e-9);
    EXPECT_NEAR(band.rect.height(), 34, 1e-9);
    // The band centres are 40 apart, at 320, 360, 400 and 440 of 500.
    EXPECT_NEAR(band.rect.center().y(), (0.64 + 0.08 * i) * 500, 1e-9);
    EXPECT_NEAR(band.paint.color.alphaF(), 0.09, 0.005);
  }
}

// The looks as a person sees them: the average colour of each landscape at the harness size.
TEST(LandscapeTest, EachLandscapeHasItsColouring) {
  struct Look {
    LiveSceneKind kind;
    // A plain function pointer is enough because the lambdas below capture nothing. The limits are
    // loose on purpose, naming the dominant channel and a rough brightness, so small changes to a
    // scene still pass.
    bool (*fits)(double r, double g, double b);
  };
  const Look looks[] = {
      {LiveSceneKind::springMeadow,
       [](double r, double g, double b) { return g > r && g > 180 && b > 150; }},
      {LiveSceneKind::autumnMaple,
       [](double r, double g, double b) { return r > g && g > b && r < 140; }},
      {LiveSceneKind::winterSnow,
       [](double r, double g, double b) { return b > g && g > r && b < 110; }},
      {LiveSceneKind::goldenSummer,
       [](double r, double g, double b) { return r > 170 && g > 150 && b > 100; }},
      {LiveSceneKind::bunnyMeadow,
       [](double r, double g, double b) { return r > 220 && g > 220 && b > 190; }},
      {LiveSceneKind::forestMist,
       [](double r, double g, double b) { return g > r && g > b && g < 70; }},
  };
  for (const Look& look : looks) {
    const QImage image = renderBackground(look.kind, {680, 360}, 12.4);
    double r = 0, g = 0, b = 0;
    // Sampling every fourth pixel both ways keeps the test quick and hardly moves the average.
    for (int y = 0; y < image.height(); y += 4) {
      for (int x = 0; x < image.width(); x += 4) {
        const QRgb p = image.pixel(x, y);
        // A see-through pixel would mean the background left a gap.
        EXPECT_EQ(qAlpha(p), 255);
        r += qRed(p);
        g += qGreen(p);
        b += qBlue(p);
      }
    }
    // Matches the number of samples, 90 * 170 = 15300, because both sides divide by 4. With
    // another size the integer division could count fewer samples than the loops take.
    const double n = (image.height() / 4) * (image.width() / 4);
    EXPECT_TRUE(look.fits(r / n, g / n, b / n)) << liveSceneKindName(look.kind).toStdString() << " "
                                                << r / n << " " << g / n << " " << b / n;
  }
}

}  // namespace
}  // namespace nolvex
