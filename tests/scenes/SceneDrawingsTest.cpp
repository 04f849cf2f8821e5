/*
 * Checks the shared drawing helpers of the scenes: glow, mountain ridge, skyline, cloud and aurora
 * ribbon. Each case calls a helper on a recording canvas and compares the logged shapes, their
 * paint and their path elements with figures worked out by hand. Many checks address shapes by
 * index, so they pin the drawing order along with the geometry. The skyline cases instead sort
 * rectangles into buildings and windows by colour, which works only while the two colours of a row
 * differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/scenes/SceneDrawings.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex {
namespace {

using Kind = RecordedShape::Kind;

TEST(SoftGlowTest, NothingWithoutRadiusOrOpacity) {
  // Zero and negative values are tried for each argument in turn while the other stays valid, so
  // each guard is tested by itself.
  for (auto [radius, opacity] : {std::pair{0.0, 0.5}, {-3.0, 0.5}, {40.0, 0.0}, {40.0, -0.2}}) {
    RecordingCanvas canvas;
    scene::softGlow(canvas, {10, 10}, Qt::yellow, radius, opacity);
    EXPECT_TRUE(canvas.shapes().empty()) << radius << " " << opacity;
  }
  RecordingCanvas canvas;
  scene::softGlow(canvas, {50, 60}, QColor(0xFFFFFAE0), 40, 0.46);
  ASSERT_EQ(canvas.shapes().size(), 1u);
  const RecordedShape& glow = canvas.shapes()[0];
  EXPECT_EQ(glow.kind, Kind::oval);
  // Centre (50, 60) less the radius of 40 gives the corner (10, 20), and twice the radius gives
  // the side of 80.
  EXPECT_EQ(glow.rect, QRectF(10, 20, 80, 80));
  ASSERT_TRUE(glow.paint.gradient);
  EXPECT_EQ(glow.paint.gradient->kind, DrawGradient::Kind::radial);
  EXPECT_EQ(glow.paint.gradient->radius, 40);
  ASSERT_EQ(glow.paint.gradient->stops.size(), 2);
  EXPECT_NEAR(glow.paint.gradient->stops[0].second.alphaF(), 0.46, 0.005);
  EXPECT_EQ(glow.paint.gradient->stops[1].second.alpha(), 0);
  // The outer stop keeps the glow's colour and drops only its alpha, so the fade does not drift
  // towards another hue.
  EXPECT_EQ(glow.paint.gradient->stops[1].second.rgb(), QColor(0xFFFFFAE0).rgb());
}

TEST(MountainRidgeTest, FifteenCrestPointsWithinTheirBand) {
  const QSizeF size(900, 500);
  // Four seeds with three bands give twelve ridges, so the limits below are not met by one lucky
  // shape.
  for (int seed : {720, 1210, 1610, 1820}) {
    for (auto [amplitude, base] : {std::pair{0.08, 0.79}, {0.13, 0.78}, {0.04, 0.88}}) {
      RecordingCanvas canvas;
      scene::drawMountainRidge(canvas, size, QColor(10, 20, 30, 128), seed, amplitude, base);
      ASSERT_EQ(canvas.shapes().size(), 1u);
      const RecordedShape& ridge = canvas.shapes()[0];
      EXPECT_EQ(ridge.paint.blurSigma, 0);
      EXPECT_EQ(ridge.paint.color.alpha(), 128);
      const auto& elements = ridge.path.elements();
      // Down-left corner, crest start, 14 curves, crest end, bottom-right corner, close.
      ASSERT_EQ(elements.size(), 19u);
      EXPECT_EQ(elements[0].points[0], QPointF(0, 500));
      EXPECT_EQ(elements[1].points[0].x(), 0);
      EXPECT_EQ(elements[16].points[0].x(), 900);
      EXPECT_EQ(elements[17].points[0], QPointF(900, 500));
      std::vector<double> crest{elements[1].points[0].y()};
      for (size_t k = 2; k < 16; ++k) {
        ASSERT_EQ(elements[k].verb, DrawPath::Verb::quad);
        // For a curve, points[0] is its control point. The controls sit on crest points 0 to 13,
        // from x = 0 to 13 / 14 × 900 = 835.7, and the line in element 16 reaches crest point 14.
        EXPECT_NEAR(elements[k].points[0].x(), (k - 2) / 14.0 * 900, 1e-9);
        crest.push_back(elements[k].points[0].y());
      }
      crest.push_back(elements[16].points[0].y());
      ASSERT_EQ(crest.size(), 16u);  // y0 twice: the crest start and the first control
      for (double y : crest) {
        // y grows downwards, so the smaller bound is the peak. Amplitude 0.08 on base 0.79 gives a
        // band from 0.706 × 500 = 353 to 0.83 × 500 = 415.
        EXPECT_GE(y, (base - 1.05 * amplitude) * 500 - 1e-9);
        EXPECT_LE(y, (base + 0.5 * amplitude) * 500 + 1e-9);
      }
      // ridgeCrest returns a fraction of the height, hence the factor of 500. Checking both ends
      // ties the drawn path to that function and its numbering from 0 to 14.
      EXPECT_NEAR(crest[0], scene::ridgeCrest(0, seed, amplitude, base) * 500, 1e-9);
      EXPECT_NEAR(crest[15], scene::ridgeCrest(14, seed, amplitude, base) * 500, 1e-9);
    }
  }
}

std::vector<QRectF> skylineBodies(const RecordingCanvas& canvas, const QColor& color,
                                  double height) {
  std::vector<QRectF> bodies;
  for (const RecordedShape& shape : canvas.shapes()) {
    // A building is a rectangle in the row's exact colour, alpha included, that stands on the
    // bottom edge. The matches keep their drawing order, which the spacing checks rely on.
    if (shape.kind == Kind::rect && shape.paint.color == color && shape.rect.bottom() == height) {
      bodies.push_back(shape.rect);
    }
  }
  return bodies;
}

std::vector<QRectF> skylineWindows(const RecordingCanvas& canvas, const QColor& windowColor) {
  std::vector<QRectF> windows;
  for (const RecordedShape& shape : canvas.shapes()) {
    // Only the RGB part is compared, so windows drawn at different opacities all count.
    if (shape.kind == Kind::rect && shape.paint.color.rgb() == windowColor.rgb()) {
      windows.push_back(shape.rect);
    }
  }
  return windows;
}

TEST(SkylineTest, RowsSpanTheWidthFromMinusEight) {
  const QColor body(0xFF101522);
  const QColor window(0xFFFFE08A);
  // The widths run from very narrow to very wide because both the gaps and the number of buildings
  // depend on them.
  for (double width : {120.0, 680.0, 1360.0, 2560.0}) {
    const QSizeF size(width, 400);
    RecordingCanvas canvas;
    const scene::SkylineRow row{910, 0.16, 0.34, body, true, 0.06};
    scene::drawSkylineRow(canvas, size, 12.4, window, row);
    const std::vector<QRectF> bodies = skylineBodies(canvas, body, 400);
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.front().left(), -8);
    for (size_t b = 0; b + 1 < bodies.size(); ++b) {
      // Each body is drawn one pixel wider than its step, so that pixel comes off before the gap
      // is added. At a width of 680 the gap is 2.72, of which 1.72 stays open.
      const double w = bodies[b].width() - 1;
      EXPECT_NEAR(bodies[b + 1].left(), bodies[b].left() + w + 0.004 * width, 1e-9);
      EXPECT_LT(bodies[b + 1].left(), width + 8);
    }
    const QRectF& last = bodies.back();
    // The row ends only when the next building would start at or past width + 8. For 680 each
    // start lies below 688, and the one after the last would not.
    EXPECT_GE(last.left() + last.width() - 1 + 0.004 * width, width + 8);
    for (const QRectF& b : bodies) {
      // The row's two fractions bound the building height: 64 to 136 pixels for a height of 400.
      EXPECT_GE(400 - b.top(), 0.16 * 400 - 1e-9);
      EXPECT_LE(400 - b.top(), 0.34 * 400 + 1e-9);
    }
  }
}

TEST(SkylineTest, SmallBuildingsAndUnlitRowsHaveNoWindows) {
  const QColor body(0xFF0B0F1A);
  const QColor window(0xFFFFD27A);
  // A narrow, low area makes buildings under 14 pixels wide and under 18.2 pixels high.
  for (QSizeF size : {QSizeF(200, 400), QSizeF(1360, 150), QSizeF(1360, 500)}) {
    RecordingCanvas canvas;
    scene::drawSkylineRow(canvas, size, 3.0, window, {940, 0.10, 0.26, body, false, 1.0});
    const std::vector<QRectF> bodies = skylineBodies(canvas, body, size.height());
    const std::vector<QRectF> windows = skylineWindows(canvas, window);
    for (const QRectF& b : bodies) {
      const double w = b.width() - 1;
      // The limits are two window steps each way, 2 × 7 = 14 and 2 × 9.1 = 18.2.
      const bool fits = w >= 14 && b.height() >= 18.2;
      // Windows are assigned to a building by their left edge alone. That is enough because the
      // buildings of a single row do not overlap by more than their extra pixel, which w leaves
      // out.
      const auto inside = std::count_if(windows.begin(), windows.end(), [&](const QRectF& r) {
        return r.left() >= b.left() && r.left() < b.left() + w;
      });
      if (!fits) {
        EXPECT_EQ(inside, 0) << w << " × " << b.height();
      }
      // One step each way is lost to the margins. A building 30 wide and 50 high has (4 - 1) × (5
      // - 1) = 12 slots, and one at the limits has a single slot. This is an upper bound, since a
      // slot may be dark.
      const int slotCount = (static_cast<int>(std::floor(w / 7)) - 1) *
                            (static_cast<int>(std::floor(b.height() / 9.1)) - 1);
      if (fits) {
        EXPECT_LE(inside, slotCount);
      }
    }
    // The same row with its last value at 0 must log no window, even on buildings large enough to
    // hold them.
    RecordingCanvas unlit;
    scene::drawSkylineRow(unlit, size, 3.0, window, {940, 0.10, 0.26, body, false, 0.0});
    EXPECT_TRUE(skylineWindows(unlit, window).empty());
  }
}

// Every window that can light is dark for 4 of every 50 seconds of scene time, each at a phase of
// its own.
TEST(SkylineTest, AWindowThatCanLightIsDarkFourSecondsInFifty) {
  const QColor body(0xFF0B0F1A);
  const QColor window(0xFFFFD27A);
  // Tall buildings, 180 to 270 pixels here, give many slots to follow.
  const scene::SkylineRow row{910, 0.6, 0.9, body, true, 1.0};
  const QSizeF size(400, 300);
  std::map<std::pair<double, double>, int> darkFrames;
  int frames = 0;
  // 500 frames of 0.1 seconds cover exactly one 50-second cycle, so the dark spell is counted in
  // full wherever it falls.
  for (int step = 0; step < 500; ++step) {
    RecordingCanvas canvas;
    scene::drawSkylineRow(canvas, size, 100 + step * 0.1, window, row);
    std::set<std::pair<double, double>> lit;
    // A window is known by its exact left and top, so the positions must come out bit for bit the
    // same in every frame.
    for (const QRectF& r : skylineWindows(canvas, window)) lit.insert({r.left(), r.top()});
    if (step == 0) {
      RecordingCanvas all;
      scene::drawSkylineRow(all, size, 0, window, row);
      for (const QRectF& r : skylineWindows(all, window)) darkFrames[{r.left(), r.top()}] = 0;
    }
    // The slot is bound by reference, so the count in the map itself grows whenever the window is
    // missing from this frame.
    for (auto& [slot, dark] : darkFrames) dark += lit.count(slot) ? 0 : 1;
    ++frames;
  }
  ASSERT_GT(darkFrames.size(), 20u);
  int seenDark = 0;
  for (const auto& [slot, dark] : darkFrames) {
    // Slots dark at t = 0 are missing from the list; every listed one is dark 40 of 500 frames.
    EXPECT_NEAR(dark, 40, 1);
    seenDark += dark;
  }
  EXPECT_EQ(frames, 500);
  EXPECT_GT(seenDark, 0);
}

TEST(SkylineTest, TwoRowsOverAGroundHaze) {
  RecordingCanvas canvas;
  const QColor far(0xFF1B2236);
  const QColor near(0xFF0C101B);
  scene::drawSkyline(canvas, {680, 360}, far, false, near, 12.4, 940, QColor(0xFFFFE7A8));
  ASSERT_FALSE(canvas.shapes().empty());
  // The haze must be logged last so that it lies over both rows.
  const RecordedShape& haze = canvas.shapes().back();
  // It covers the full width from 0.82 × 360 = 295.2 down to the bottom edge.
  EXPECT_EQ(haze.rect, QRectF(QPointF(0, 0.82 * 360), QPointF(680, 360)));
  ASSERT_TRUE(haze.paint.gradient);
  EXPECT_EQ(haze.paint.gradient->stops.front().second.alpha(), 0);
  EXPECT_NEAR(haze.paint.gradient->stops.back().second.alphaF(), 0.55, 0.005);
  const auto farBodies = skylineBodies(canvas, far, 360);
  const auto nearBodies = skylineBodies(canvas, near, 360);
  ASSERT_FALSE(farBodies.empty());
  ASSERT_FALSE(nearBodies.empty());
  // Far buildings are at least 57.6 pixels high and near ones at most 93.6, which tells the two
  // rows' height ranges apart.
  for (const QRectF& b : farBodies) EXPECT_GE(360 - b.top(), 0.16 * 360 - 1e-9);
  for (const QRectF& b : nearBodies) EXPECT_LE(360 - b.top(), 0.26 * 360 + 1e-9);
}

TEST(PainterlyCloudTest, ThreePassesOfFivePuffsSpan194Units) {
  RecordingCanvas canvas;
  scene::drawPainterlyCloud(canvas, {300, 200}, 1.0);
  ASSERT_EQ(canvas.shapes().size(), 15u);
  double left = 1e9;
  double right = -1e9;
  // Shapes 0 to 4 are the shadow, 5 to 9 the body and 10 to 14 the highlight. The span is measured
  // on the shadow: 88 to the left and 106 to the right of the anchor make 194.
  for (size_t i = 0; i < 5; ++i) {
    const RecordedShape& puff = canvas.shapes()[i];
    left = std::min(left, puff.rect.left());
    right = std::max(right, puff.rect.right());
    EXPECT_EQ(puff.paint.blurSigma, 8);
    EXPECT_EQ(puff.paint.color.rgb(), QColor(0xFFA7C6EB).rgb());
  }
  EXPECT_NEAR(left, 300 - 88, 1e-9);
  EXPECT_NEAR(right, 300 + 106, 1e-9);
  // The shadow hangs 10 units below the body; the highlight sits up and to the right.
  EXPECT_EQ(canvas.shapes()[0].rect.center(), QPointF(246, 222));
  EXPECT_EQ(canvas.shapes()[5].rect.center(), QPointF(246, 212));
  // The body puff has 0.94 of the radius of 34, so it is 63.92 wide.
  EXPECT_NEAR(canvas.shapes()[5].rect.width(), 2 * 0.94 * 34, 1e-9);
  EXPECT_EQ(canvas.shapes()[5].paint.blurSigma, 4);
  EXPECT_EQ(canvas.shapes()[10].rect.center(), QPointF(250, 205));
  EXPECT_EQ(canvas.shapes()[10].paint.blurSigma, 3);
  EXPECT_NEAR(canvas.shapes()[14].paint.color.alphaF(), 0.94, 0.005);

  RecordingCanvas half;
  scene::drawPainterlyCloud(half, {0, 0}, 0.5);
  // Scale 0.5 halves the reach from 88 to 44, but the blur stays at 8: it does not follow the
  // scale.
  EXPECT_NEAR(half.shapes()[0].rect.left(), -44, 1e-9);
  EXPECT_EQ(half.shapes()[0].paint.blurSigma, 8);
}

TEST(AuroraRibbonTest, StrokedBlurredBandOf29Points) {
  RecordingCanvas canvas;
  const QSizeF size(800, 400);
  scene::drawAuroraRibbon(canvas, size, QColor(0xFF66FFCC), QColor(0xFFAA88FF), 0.5, 0.05, 1.3, 40,
                          0.3);
  ASSERT_EQ(canvas.shapes().size(), 1u);
  const RecordedShape& ribbon = canvas.shapes()[0];
  EXPECT_TRUE(ribbon.paint.stroke);
  EXPECT_EQ(ribbon.paint.strokeWidth, 40);
  EXPECT_EQ(ribbon.paint.cap, Qt::RoundCap);
  // The blur follows the stroke width: 0.48 × 40 = 19.2.
  EXPECT_NEAR(ribbon.paint.blurSigma, 19.2, 1e-12);
  const auto& points = ribbon.path.elements();
  // One move and 28 lines split the width into steps of 800 / 28, about 28.6 pixels.
  ASSERT_EQ(points.size(), 29u);
  EXPECT_EQ(points[0].verb, DrawPath::Verb::move);
  EXPECT_EQ(points[28].verb, DrawPath::Verb::line);
  EXPECT_EQ(points[0].points[0].x(), 0);
  EXPECT_NEAR(points[28].points[0].x(), 800, 1e-9);
  // The base line is at 120, the main wave adds 20 × sin(1.3) and a weaker one 7 × cos(-0.91),
  // which puts the first point at about 143.57.
  const double y0 = 0.3 * 400 + 0.05 * 400 * std::sin(1.3) + 0.35 * 0.05 * 400 * std::cos(-0.91);
  EXPECT_NEAR(points[0].points[0].y(), y0, 1e-9);
  ASSERT_TRUE(ribbon.paint.gradient);
  const QGradientStops& stops = ribbon.paint.gradient->stops;
  ASSERT_EQ(stops.size(), 4);
  // The ribbon fades in from nothing at the left edge, reaches the given opacity at x = 224 and
  // carries the second colour at x = 576.
  EXPECT_EQ(stops[1].first, 0.28);
  EXPECT_EQ(stops[2].first, 0.72);
  EXPECT_EQ(stops[0].second.alpha(), 0);
  EXPECT_NEAR(stops[1].second.alphaF(), 0.5, 0.005);
  EXPECT_EQ(stops[2].second.rgb(), QColor(0xFFAA88FF).rgb());
  // The gradient runs level along the base line, so the colour depends on x alone and not on the
  // wave.
  EXPECT_EQ(ribbon.paint.gradient->from, QPointF(0, 120));
  EXPECT_EQ(ribbon.paint.gradient->to, QPointF(800, 120));
}

}  // namespace
}  // namespace nolvex
