/*
 * Checks the koi pond at two levels: the numbers the model functions return, and the shapes the
 * drawing functions put on a canvas. The model tests call functions such as koiTraits and
 * koiMotionAt directly, with the time passed as an argument, so a test can place itself at an
 * exact moment of a burst. The drawing tests run bgKoiPond or drawKoi on a fresh RecordingCanvas
 * and read its log of shapes, clips and open saves. Shapes carry no labels there, so they are
 * recognised by kind, colour, blur or stroke width, and their index in the log gives the drawing
 * order.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/scenes/KoiLooks.h"
#include "widgets/scenes/KoiModel.h"
#include "widgets/scenes/KoiPond.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex {
namespace {

using Kind = RecordedShape::Kind;

// The second argument of koiTraits is the scale, which is 1 when the shorter side is 260. The
// expected lengths are rounded to two decimals, hence the tolerance of 0.005.
TEST(KoiModelTest, LengthsAndBurstPeriodsScaleWithTheShorterSide) {
  const double lengths[] = {58.94, 53.44, 49.87, 62.39, 50.95, 47.49};
  for (int c = 0; c < 6; ++c) {
    EXPECT_NEAR(scene::koiTraits(c, 1).length, lengths[c], 0.005) << c;
    const double speed = scene::koiTraits(c, 1).speed;
    EXPECT_GE(speed, 0.045);
    EXPECT_LT(speed, 0.065);
  }
  // A shorter side of 520 gives scale 2 and so doubles the length of koi 0: the 58.94 listed above
  // is the rounded half of 117.89.
  EXPECT_NEAR(scene::koiTraits(0, 520.0 / 260).length, 117.89, 0.005);
  EXPECT_NEAR(scene::koiTraits(0, 1).burstPeriod, 13.221, 0.0005);
}

// The profile is proportional to b, so the expected values and tolerances are written as shares of
// b. It is blunt at u = 0, widest about a quarter of the way along and almost closed at u = 1.
TEST(KoiModelTest, HalfWidthProfile) {
  const double b = 10;
  EXPECT_NEAR(scene::koiHalfWidth(0, b), 0.513 * b, 0.005 * b);
  EXPECT_NEAR(scene::koiHalfWidth(0.5, b), 0.823 * b, 0.005 * b);
  EXPECT_NEAR(scene::koiHalfWidth(1, b), 0.071 * b, 0.005 * b);
  double widest = 0, widestAt = 0;
  // Finds the maximum by sampling. The step of 0.0005 is far finer than the 0.01 allowed for its
  // position, so sampling adds no noticeable error.
  for (double u = 0; u <= 1; u += 0.0005) {
    if (scene::koiHalfWidth(u, b) > widest) {
      widest = scene::koiHalfWidth(u, b);
      widestAt = u;
    }
  }
  EXPECT_NEAR(widest, 1.023 * b, 0.005 * b);
  EXPECT_NEAR(widestAt, 0.265, 0.01);
}

// Surge is a running total that gains 1 with each burst and then rests, while burst is the
// momentary strength that rises from 0 to 1 and returns to 0 within 1.6 seconds.
TEST(KoiModelTest, BurstSurgesByOneAndFadesWithinItsSecondsAndASixteenth) {
  const QSizeF size(800, 500);
  for (int c = 0; c < 6; ++c) {
    const scene::KoiTraits traits = scene::koiTraits(c, 1);
    // The scene time at which burst number 4 of koi c begins.
    const double start = 4 * traits.burstPeriod - traits.burstOffset;
    // The 1e-9 keeps rounding from placing the sample just before the start, where the previous
    // burst would still be the current one.
    const scene::KoiMotion before = scene::koiMotionAt(c, size, start + 1e-9);
    const scene::KoiMotion after = scene::koiMotionAt(c, size, start + 1.6);
    const scene::KoiMotion later = scene::koiMotionAt(c, size, start + 5);
    EXPECT_NEAR(after.surge - before.surge, 1, 1e-6) << c;
    EXPECT_NEAR(later.surge, after.surge, 1e-9) << c;
    EXPECT_NEAR(before.burst, 0, 1e-6);
    // Half of the 1.6 seconds, where the burst peaks.
    EXPECT_NEAR(scene::koiMotionAt(c, size, start + 0.8).burst, 1, 1e-9);
    // Outside its 1.6 seconds the burst must be exactly zero, not merely small.
    EXPECT_EQ(after.burst, 0);
    EXPECT_EQ(later.burst, 0);
    double previous = before.surge;
    // Surge may never step back within a burst, as the fish would then slide backwards; the 1e-12
    // only absorbs rounding.
    for (double dt = 0.05; dt < 1.6; dt += 0.05) {
      const double surge = scene::koiMotionAt(c, size, start + dt).surge;
      EXPECT_GE(surge, previous - 1e-12);
      previous = surge;
    }
  }
}

TEST(KoiModelTest, BendNeverCurlsTheTailBeyondItsLimit) {
  const QSizeF size(800, 500);
  for (int c = 0; c < 6; ++c) {
    const double length = scene::koiTraits(c, 1).length;
    // Unit in which the tail's sideways shift is limited. For koi 0, b is 58.94 / 4 = 14.7, so its
    // tail may move at most 1.8 * 14.7 = 26.5 to the side.
    const double b = 0.25 * length;
    for (double t = 0; t < 400; t += 0.37) {
      const scene::KoiMotion motion = scene::koiMotionAt(c, size, t);
      ASSERT_LE(std::abs(motion.bend), 1.8 + 1e-12);
      // Both spines get 0 for the two middle arguments, so the difference between their tails
      // comes from the bend alone.
      const scene::KoiSpine still = scene::koiSpine(length, 0, 0, motion.bend);
      const scene::KoiSpine straight = scene::koiSpine(length, 0, 0, 0);
      EXPECT_LE(std::abs(still.back().y() - straight.back().y()), 1.8 * b + 1e-9);
    }
  }
  // The spine runs from L/2 at the head to −L/2 at the tail.
  const scene::KoiSpine spine = scene::koiSpine(60, 0.5, 1, 0.3);
  // The x coordinates of the ends stay at half the length of 60 although the other arguments are
  // not zero here.
  EXPECT_EQ(spine.front().x(), 30);
  EXPECT_EQ(spine.back().x(), -30);
  const QPointF n = scene::koiNormal(spine, 8);
  EXPECT_NEAR(std::hypot(n.x(), n.y()), 1, 1e-12);
}

// The two outer points lie on the path, while the inner ones only serve as control points. The
// curve towards (10, 0) therefore ends at (10, 5), halfway to (10, 10), and the next one at (5,
// 10). A straight line then reaches the last point before the path closes.
TEST(KoiModelTest, SmoothPathRunsThroughMidpoints) {
  const QPointF points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const DrawPath path = scene::smoothPath(points, true);
  const auto& e = path.elements();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].verb, DrawPath::Verb::move);
  EXPECT_EQ(e[1].points[0], QPointF(10, 0));
  EXPECT_EQ(e[1].points[1], QPointF(10, 5));
  EXPECT_EQ(e[2].points[1], QPointF(5, 10));
  EXPECT_EQ(e[3].verb, DrawPath::Verb::line);
  EXPECT_EQ(e[3].points[0], QPointF(0, 10));
  EXPECT_EQ(e[4].verb, DrawPath::Verb::close);
  // No points must give an empty path rather than a read of a first point that is not there.
  EXPECT_TRUE(scene::smoothPath({}).isEmpty());
}

// What readPond found in one frame. The counts say how many shapes matched; pads and lastEye are
// indices into canvas.shapes(), so comparing them tells which was drawn later.
struct PondLog {
  size_t pebbles = 0;
  size_t patches = 0;
  size_t eyes = 0;
  std::vector<size_t> pads;
  std::vector<QPointF> padCentres;
  std::vector<QPointF> flowerHearts;
  // Stays 0 when no eye was found, so it means something only if eyes is above 0.
  size_t lastEye = 0;
};

// Sorts the log by colour against kKoiPondLook, so the counts hold only while these parts have
// colours of their own among shapes of the same kind.
PondLog readPond(const RecordingCanvas& canvas) {
  const scene::KoiPondLook& look = scene::kKoiPondLook;
  PondLog log;
  for (size_t i = 0; i < canvas.shapes().size(); ++i) {
    const RecordedShape& shape = canvas.shapes()[i];
    // rgb() leaves out the alpha, so a shape matches whatever opacity it was drawn with.
    const QRgb rgb = shape.paint.color.rgb();
    if (shape.kind == Kind::oval && !shape.paint.gradient &&
        rgb == QColor::fromRgba(look.pebbleColor).rgb()) {
      ++log.pebbles;
    }
    // Patches are painted with a gradient, so they are known by its first stop and not by the
    // paint's plain colour.
    if (shape.kind == Kind::oval && shape.paint.gradient &&
        shape.paint.gradient->stops.front().second.rgb() ==
            QColor::fromRgba(look.patchColor).rgb()) {
      ++log.patches;
    }
    if (shape.kind == Kind::oval && rgb == QColor::fromRgba(look.eyeColor).rgb()) {
      ++log.eyes;
      log.lastEye = i;
    }
    if (shape.kind == Kind::path && !shape.paint.stroke &&
        rgb == QColor::fromRgba(look.padColor).rgb()) {
      log.pads.push_back(i);
      // The outline of a pad starts at its centre, so the first point of the path gives the centre
      // without further geometry.
      log.padCentres.push_back(shape.path.elements()[0].points[0]);
    }
    if (shape.kind == Kind::oval && rgb == QColor::fromRgba(look.heartColor).rgb()) {
      log.flowerHearts.push_back(shape.rect.center());
    }
  }
  return log;
}

TEST(KoiPondTest, PondHoldsItsPebblesPatchesFishAndPadsInOrder) {
  // Covers a usual window, the square at which the scale is 1, and a very wide strip; the counts
  // must depend on neither size nor time.
  for (QSizeF size : {QSizeF(800, 500), QSizeF(260, 260), QSizeF(1360, 500)}) {
    for (double t : {0.0, 12.4, 300.0}) {
      RecordingCanvas canvas;
      scene::bgKoiPond(canvas, size, t);
      const PondLog log = readPond(canvas);
      EXPECT_EQ(log.pebbles, 40u);
      EXPECT_EQ(log.patches, 9u);
      EXPECT_EQ(log.eyes, 12u);  // six koi, two eyes each
      ASSERT_EQ(log.pads.size(), 6u);
      // The first pad comes after the last eye, so the pads lie above the fish.
      EXPECT_GT(log.pads.front(), log.lastEye);
      ASSERT_EQ(log.flowerHearts.size(), 2u);
      // The two flowers sit on pads 0 and 3, with their hearts at the centres of those pads.
      EXPECT_EQ(log.flowerHearts[0], log.padCentres[0]);
      EXPECT_EQ(log.flowerHearts[1], log.padCentres[3]);
      // One clip for each koi; the accent test below relies on this when it uses the index of a
      // clip as the number of a koi.
      EXPECT_EQ(canvas.clips().size(), 6u);
      EXPECT_EQ(canvas.openSaves(), 0);
    }
  }
}

TEST(KoiPondTest, OnlyKoiWithAnAccentWearSpots) {
  RecordingCanvas canvas;
  scene::bgKoiPond(canvas, {800, 500}, 12.4);
  ASSERT_EQ(canvas.clips().size(), 6u);
  for (size_t c = 0; c < 6; ++c) {
    const QRgb accent = scene::kKoiPondLook.palettes[c].accent;
    size_t spots = 0;
    size_t blotches = 0;
    for (const RecordedShape& shape : canvas.shapes()) {
      // Keeps ovals lying under clip c and no other, which are the markings on the body of koi c.
      if (shape.clips != std::vector<size_t>{c} || shape.kind != Kind::oval) continue;
      // Spots are sharp and blotches are blurred, so the blur alone tells them apart.
      if (shape.paint.blurSigma == 0) {
        ++spots;
        EXPECT_EQ(shape.paint.color.rgba(), accent);
      } else {
        ++blotches;
        EXPECT_EQ(shape.paint.color.rgba(), scene::kKoiPondLook.palettes[c].pattern);
      }
    }
    // An accent with alpha 0 stands for no accent, and then no spot may be drawn at all, not even
    // an invisible one.
    EXPECT_EQ(spots, qAlpha(accent) == 0 ? 0u : 3u) << c;
    EXPECT_LE(blotches, 5u);
    size_t drawn = 0;
    // Repeats the rule that picks the blotches: each koi has five candidates, and one is left out
    // when its hash is below 0.25. Koi 2 uses the indices 14 to 18.
    for (int j = 0; j < 5; ++j) drawn += scene::hash(7 * static_cast<int>(c) + j, 834) >= 0.25;
    EXPECT_EQ(blotches, drawn) << c;
  }
}

TEST(KoiPondTest, RippleWidensAndFadesOverThreeSeconds) {
  const QSizeF size(800, 500);
  // The scale for a shorter side of 500, about 1.92; it must match the pond's own, or the expected
  // widths below would be off.
  const double k = 500.0 / 260;
  const int c = 2;
  const scene::KoiTraits traits = scene::koiTraits(c, k);
  const double start = 3 * traits.burstPeriod - traits.burstOffset;
  // Paints the pond at time t and returns the ripple of koi c, found by its place 0.55 body
  // lengths behind the fish. Returns nothing when there is no ripple there, which the last two
  // checks use.
  const auto rippleOf = [&](double t) -> std::optional<RecordedShape> {
    RecordingCanvas canvas;
    scene::bgKoiPond(canvas, size, t);
    for (const RecordedShape& shape : canvas.shapes()) {
      // Ripples are the stroked white ovals drawn in the pond's own frame.
      if (shape.kind == Kind::oval && shape.paint.stroke && shape.transform.isIdentity()) {
        const scene::KoiMotion motion = scene::koiMotionAt(c, size, t);
        const QPointF behind =
            motion.position -
            0.55 * traits.length * QPointF(std::cos(motion.heading), std::sin(motion.heading));
        if (std::abs(shape.rect.center().x() - behind.x()) < 1e-6 &&
            std::abs(shape.rect.center().y() - behind.y()) < 1e-6) {
          return shape;
        }
      }
    }
    return std::nullopt;
  };
  const auto first = rippleOf(start + 1e-9);
  ASSERT_TRUE(first);
  // The width grows from 0.3 to 2.1 body lengths, and the height stays 0.65 of it: 0.195 / 0.3 =
  // 1.365 / 2.1 = 0.65.
  EXPECT_NEAR(first->rect.width(), 0.3 * traits.length, 1e-5);
  EXPECT_NEAR(first->rect.height(), 0.195 * traits.length, 1e-5);
  EXPECT_NEAR(first->paint.color.alphaF(), 0.4, 0.003);
  const auto last = rippleOf(start + 3 - 1e-6);
  ASSERT_TRUE(last);
  EXPECT_NEAR(last->rect.width(), 2.1 * traits.length, 1e-3);
  EXPECT_NEAR(last->rect.height(), 1.365 * traits.length, 1e-3);
  EXPECT_EQ(last->paint.color.alpha(), 0);
  EXPECT_FALSE(rippleOf(start + 3.01));
  // Just before the next burst there is still no ripple, so one belongs to the start of a burst
  // only.
  EXPECT_FALSE(rippleOf(start + traits.burstPeriod - 0.01));
}

TEST(KoiPondTest, FishAreDrawnInTheirOwnFrameWithFinsBodyAndHead) {
  RecordingCanvas canvas;
  const scene::KoiPalette& palette = scene::kKoiPondLook.palettes[4];
  // The fish stands at (100, 80), turned by 0.5 radians, with a length of 60; the expectations
  // below are built from these three values.
  scene::drawKoi(canvas, {100, 80}, palette, 0.5, 60, 1.2, 0.4, 0.3, 4);
  ASSERT_FALSE(canvas.shapes().empty());
  // The shadow comes first, blurred and moved down and to the right of the fish.
  const RecordedShape& shadow = canvas.shapes().front();
  EXPECT_NEAR(shadow.paint.blurSigma, 0.07 * 60, 1e-12);
  EXPECT_EQ(shadow.transform.map(QPointF(0, 0)),
            QTransform().translate(100, 80).rotateRadians(0.5).map(QPointF(0.09 * 60, 0.14 * 60)));
  size_t lobes = 0, rays = 0, scales = 0;
  for (const RecordedShape& shape : canvas.shapes()) {
    if (shape.paint.gradient && shape.paint.gradient->kind == DrawGradient::Kind::radial) ++lobes;
    if (shape.kind == Kind::line && shape.paint.strokeWidth == 0.6) ++rays;
    if (shape.kind == Kind::path && shape.paint.stroke && shape.paint.strokeWidth == 0.5) ++scales;
  }
  EXPECT_EQ(lobes, 2u);
  EXPECT_EQ(rays, 6u);
  EXPECT_EQ(scales, 18u);
  // The canvas must come back as it was given, or whatever is drawn next would land in the frame
  // of this fish.
  EXPECT_EQ(canvas.openSaves(), 0);
  EXPECT_EQ(canvas.transform(), QTransform());
}

}  // namespace
}  // namespace nolvex
