/*
 * Checks the animated room and city backgrounds by what they draw. Each case runs a background
 * routine at a chosen size and scene time onto a canvas that logs shapes, then picks shapes out of
 * the log by kind, colour, blur or index and measures them. Log order stands for paint order, so a
 * higher index lies on top. Time is a plain argument, which lets a case ask for the exact frame
 * where a flash peaks or sample many frames to find the limits of a movement.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <set>

#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/scenes/CityBackgrounds.h"
#include "widgets/scenes/RoomBackgrounds.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex {
namespace {

using Kind = RecordedShape::Kind;

// A new canvas for each call keeps the log to one frame, so shape indices count from the start of
// that frame.
RecordingCanvas recordBackground(void (*routine)(DrawCanvas&, QSizeF, double), QSizeF size,
                                 double t) {
  RecordingCanvas canvas;
  routine(canvas, size, t);
  return canvas;
}

// The index of the glow of that colour in the log, or none.
std::optional<size_t> glowIndex(const RecordingCanvas& canvas, QRgb color) {
  for (size_t i = 0; i < canvas.shapes().size(); ++i) {
    const RecordedShape& shape = canvas.shapes()[i];
    // The inner stop identifies the glow by colour alone: rgb() drops the alpha on both sides, so
    // a faint glow matches as well as a full one. front() needs at least one stop, and the first
    // match ends the search.
    if (shape.kind == Kind::oval && shape.paint.gradient &&
        shape.paint.gradient->kind == DrawGradient::Kind::radial &&
        shape.paint.gradient->stops.front().second.rgb() == QColor::fromRgba(color).rgb()) {
      return i;
    }
  }
  return std::nullopt;
}

// The blur is compared exactly, so callers must pass the very constant the routine draws with.
// Indices come out ascending, which lets callers read front() as the lowest of these ovals and
// back() as the topmost.
std::vector<size_t> blurredOvalIndices(const RecordingCanvas& canvas, double blur) {
  std::vector<size_t> found;
  for (size_t i = 0; i < canvas.shapes().size(); ++i) {
    const RecordedShape& shape = canvas.shapes()[i];
    if (shape.kind == Kind::oval && shape.paint.blurSigma == blur) found.push_back(i);
  }
  return found;
}

TEST(RoomBackgroundsTest, StormLightningShowsOnlyPastItsThresholdAndUnderTheClouds) {
  const QSizeF size(680, 360);
  for (double t = 0; t < 30; t += 0.05) {
    const RecordingCanvas canvas = recordBackground(scene::bgStormyStudy, size, t);
    const bool flashing = scene::fractionOf(0.16 * t) > 0.93;
    EXPECT_EQ(glowIndex(canvas, 0xFF9CC5FF).has_value(), flashing) << t;
  }
  // Half way through the flash it is at full strength, logged before the six clouds.
  const RecordingCanvas canvas = recordBackground(scene::bgStormyStudy, size, 6.03125);
  // The phase here is 0.16 × 6.03125 = 0.965, midway between 0.93 and 1.
  const auto glow = glowIndex(canvas, 0xFF9CC5FF);
  ASSERT_TRUE(glow);
  // An alpha rounded to 8 bits can be off by half of 1/255, about 0.002, which the margin of 0.003
  // covers.
  EXPECT_NEAR(canvas.shapes()[*glow].paint.gradient->stops.front().second.alphaF(), 0.26, 0.003);
  // The rect bounds the oval, so its width is the diameter: a radius of 0.78 × 360 = 280.8 gives
  // 561.6.
  EXPECT_NEAR(canvas.shapes()[*glow].rect.width(), 2 * 0.78 * 360, 1e-9);
  const std::vector<size_t> clouds = blurredOvalIndices(canvas, 20);
  ASSERT_EQ(clouds.size(), 6u);
  EXPECT_LT(*glow, clouds.front());
}

TEST(CityBackgroundsTest, CityFlashesAreDrawnOverTheClouds) {
  const QSizeF size(680, 360);
  struct FlashCase {
    void (*routine)(DrawCanvas&, QSizeF, double);
    QRgb flash;
    double cloudBlur;
    // The expected count guards the pick by blur: if another oval came to share that blur, the
    // order check would rest on the wrong shapes.
    size_t clouds;
  };
  // p = 0.97 of the 1/0.14-second period: full strength.
  const double t = 0.97 / 0.14;
  for (const FlashCase& c : {FlashCase{scene::bgNoirRain, 0xFFFF8898, 18, 5},
                             FlashCase{scene::bgGothamSignal, 0xFFC4DCFF, 20, 4}}) {
    const RecordingCanvas canvas = recordBackground(c.routine, size, t);
    const auto glow = glowIndex(canvas, c.flash);
    ASSERT_TRUE(glow);
    EXPECT_NEAR(canvas.shapes()[*glow].paint.gradient->stops.front().second.alphaF(), 0.16, 0.003);
    const std::vector<size_t> clouds = blurredOvalIndices(canvas, c.cloudBlur);
    ASSERT_EQ(clouds.size(), c.clouds);
    // Past the last cloud means past them all, the reverse of the stormy study, where the glow
    // comes before the first.
    EXPECT_GT(*glow, clouds.back());
    // At one second the phase is 0.14, where no flash glow may be logged.
    EXPECT_FALSE(glowIndex(recordBackground(c.routine, size, 1.0), c.flash));
  }
}

// The feet keep a fixed width in pixels while the heads scale with the shorter side. At 680 × 360
// the heads are 158.4 and 110.88 wide, at 1360 × 500 they are 220 and 154, and the feet stay 32
// and 24.
TEST(CityBackgroundsTest, GothamBeamsStandBelowTheBottomEdge) {
  for (QSizeF size : {QSizeF(680, 360), QSizeF(1360, 500)}) {
    for (double t : {0.0, 12.4, 40.0}) {
      const RecordingCanvas canvas = recordBackground(scene::bgGothamSignal, size, t);
      // These point into the canvas's own log, so they hold only while this canvas lives and
      // nothing more is drawn on it.
      std::vector<const RecordedShape*> beams;
      for (const RecordedShape& shape : canvas.shapes()) {
        if (shape.kind == Kind::path && shape.paint.gradient &&
            shape.paint.gradient->kind == DrawGradient::Kind::linear) {
          beams.push_back(&shape);
        }
      }
      ASSERT_EQ(beams.size(), 2u);
      const double shortest = std::min(size.width(), size.height());
      const double footHalf[] = {16, 12};
      const double headHalf[] = {0.22 * shortest, 0.154 * shortest};
      for (size_t b = 0; b < 2; ++b) {
        const auto& points = beams[b]->path.elements();
        ASSERT_EQ(points.size(), 5u);
        // Elements 0 and 3 are the left and right foot, 1 and 2 the left and right head. A height
        // of 360 puts the feet at 378, outside the picture.
        EXPECT_NEAR(points[0].points[0].y(), 1.05 * size.height(), 1e-9);
        EXPECT_NEAR(points[3].points[0].y(), 1.05 * size.height(), 1e-9);
        EXPECT_NEAR(points[3].points[0].x() - points[0].points[0].x(), 2 * footHalf[b], 1e-9);
        EXPECT_NEAR(points[2].points[0].x() - points[1].points[0].x(), 2 * headHalf[b], 1e-9);
        EXPECT_EQ(beams[b]->paint.gradient->from.y(), 1.05 * size.height());
      }
    }
  }
}

TEST(CityBackgroundsTest, NeonCityLogsItsShapes) {
  const QSizeF size(1360, 500);
  const RecordingCanvas canvas = recordBackground(scene::bgNeonTokyo, size, 12.4);
  // The tallies are separate tests, not an either-or chain: a radial oval that also had a blur
  // would count both as a glow and as a disc.
  size_t glows = 0, towers = 0, discs = 0, rings = 0, haze = 0, streaks = 0;
  for (const RecordedShape& shape : canvas.shapes()) {
    const bool radial =
        shape.paint.gradient && shape.paint.gradient->kind == DrawGradient::Kind::radial;
    if (shape.kind == Kind::oval && radial) ++glows;
    if (shape.kind == Kind::path && shape.paint.blurSigma == 10) {
      ++towers;
      EXPECT_EQ(shape.path.elements().size(), 26u);  // 25 points and the close
    }
    if (shape.kind == Kind::oval && !shape.paint.stroke && shape.paint.blurSigma > 0) ++discs;
    if (shape.kind == Kind::oval && shape.paint.stroke) {
      ++rings;
      EXPECT_EQ(shape.paint.strokeWidth, 1.1);
      EXPECT_EQ(shape.paint.blurSigma, 2);
    }
    if (shape.kind == Kind::rect && shape.paint.gradient) ++haze;
    if (shape.kind == Kind::path && shape.paint.blurSigma == 4) ++streaks;
  }
  EXPECT_EQ(glows, 3u);
  EXPECT_EQ(towers, 1u);
  EXPECT_EQ(discs, 34u);
  EXPECT_EQ(rings, 12u);
  EXPECT_EQ(haze, 2u);  // the sky and the street haze
  EXPECT_EQ(streaks, 14u);
  // The street glow's radius follows the width.
  const auto street = glowIndex(canvas, 0xFFFF7A45);
  ASSERT_TRUE(street);
  // The radius is 0.45 × 1360 = 612; the same share of the height would give only 225.
  EXPECT_NEAR(canvas.shapes()[*street].rect.width(), 2 * 0.45 * 1360, 1e-9);
  // At t = 0 the lights already differ in brightness.
  const RecordingCanvas start = recordBackground(scene::bgNeonTokyo, size, 0);
  // The set keeps one copy of each alpha, so its size is the number of different brightnesses.
  std::set<int> alphas;
  for (const RecordedShape& shape : start.shapes()) {
    if (shape.kind == Kind::oval && !shape.paint.stroke && shape.paint.blurSigma > 0) {
      alphas.insert(shape.paint.color.alpha());
    }
  }
  EXPECT_GT(alphas.size(), 10u);
}

TEST(RoomBackgroundsTest, PuffsLineTheBottomEdgeAndSwayALittle) {
  struct PuffCase {
    void (*routine)(DrawCanvas&, QSizeF, double);
    double sway;
    double blur;
    double radius;
  };
  const QSizeF size(680, 360);
  for (const PuffCase& c :
       {PuffCase{scene::bgPastelDream, 14, 12, 0.22}, PuffCase{scene::bgCandyPop, 16, 10, 0.2}}) {
    double largest = 0;
    for (double t = 0; t < 60; t += 0.7) {
      const RecordingCanvas canvas = recordBackground(c.routine, size, t);
      const std::vector<size_t> puffs = blurredOvalIndices(canvas, c.blur);
      ASSERT_EQ(puffs.size(), 7u);
      // Dividing by 6 puts the first of the seven resting centres on the left edge and the last on
      // the right, 113.3 pixels apart.
      for (size_t i = 0; i < 7; ++i) {
        const QRectF& puff = canvas.shapes()[puffs[i]].rect;
        EXPECT_NEAR(puff.center().y(), 0.96 * 360, 1e-9);
        EXPECT_NEAR(puff.width(), 2 * c.radius * 360, 1e-9);
        const double offset = puff.center().x() - i / 6.0 * 680;
        EXPECT_LE(std::abs(offset), c.sway + 1e-9);
        largest = std::max(largest, std::abs(offset));
      }
    }
    // Puffs that never moved would pass the limit above, so the widest offset seen must also come
    // within half a pixel of the full sway.
    EXPECT_GT(largest, c.sway - 0.5);
  }
}

TEST(RoomBackgroundsTest, CafeBokehBreathesInPlace) {
  const QSizeF size(680, 360);
  const RecordingCanvas early = recordBackground(scene::bgCafeLofi, size, 0);
  const RecordingCanvas later = recordBackground(scene::bgCafeLofi, size, 3);
  ASSERT_EQ(early.shapes().size(), 23u);
  // The first three shapes are not discs and are skipped, which leaves twenty.
  for (size_t i = 3; i < 23; ++i) {
    const RecordedShape& disc = early.shapes()[i];
    EXPECT_EQ(disc.rect, later.shapes()[i].rect);
    // A quarter of the width is half the radius, so radii of 8 to 28 go with blurs of 4 to 14.
    EXPECT_NEAR(disc.paint.blurSigma, disc.rect.width() / 4, 1e-9);
    const double radius = disc.rect.width() / 2;
    EXPECT_GE(radius, 8);
    EXPECT_LE(radius, 28);
  }
  EXPECT_NE(early.shapes()[3].paint.color.alpha(), later.shapes()[3].paint.color.alpha());
}

TEST(RoomBackgroundsTest, CozyLightFlickersWithinItsRange) {
  const QSizeF size(600, 400);
  double lowest = 1, highest = 0;
  for (double t = 0; t < 40; t += 0.01) {
    const RecordingCanvas canvas = recordBackground(scene::bgCozyAsmr, size, t);
    // The flickering light is found by its place in the log, so a shape added ahead of it would
    // shift this index and the 3 below.
    const double radius = canvas.shapes()[1].rect.width() / 2;
    const double flicker = radius / (0.85 * 400);
    lowest = std::min(lowest, flicker);
    highest = std::max(highest, flicker);
    // Radius and opacity share one flicker factor: at 0.76 they are 258.4 and about 0.198, at 1
    // they are 340 and 0.26.
    EXPECT_NEAR(canvas.shapes()[1].paint.gradient->stops.front().second.alphaF(), 0.26 * flicker,
                0.003);
    // This second width stays at 448 in each frame, so the flicker must not reach it.
    EXPECT_EQ(canvas.shapes()[3].rect.width(), 2 * 0.56 * 400);
  }
  EXPECT_GE(lowest, 0.76 - 1e-9);
  EXPECT_LE(highest, 1 + 1e-9);
  // A steady light of 0.9 would satisfy the outer limits; these two checks demand that the flicker
  // really nears both ends.
  EXPECT_LT(lowest, 0.8);
  EXPECT_GT(highest, 0.97);
}

}  // namespace
}  // namespace nolvex
