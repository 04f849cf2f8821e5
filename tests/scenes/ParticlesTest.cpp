/*
 * Checks the particle layers through the shapes they record, one RecordingCanvas for each routine,
 * size and time. A layer depends on nothing else, so most tests work out from the same hash seeds
 * where or how bright a particle must be, and then look for it in the log. Several walk the log
 * with a running index, which ties them to the drawing order of a layer as well as to its
 * formulas. Changing a seed, a speed or the order of shapes in a routine therefore means changing
 * the matching test.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/scenes/DriftingParticles.h"
#include "widgets/scenes/HoveringParticles.h"
#include "widgets/scenes/LiveScenePainter.h"
#include "widgets/scenes/ParticleScheme.h"
#include "widgets/scenes/SceneHash.h"
#include "widgets/scenes/StreakParticles.h"
#include "widgets/scenes/StrokeParticles.h"

namespace nolvex {
namespace {

using Kind = RecordedShape::Kind;
using scene::hash;

// Starts from an empty canvas, so the log holds the shapes of this one call and an index into it
// can stand for a particle.
RecordingCanvas recordParticles(scene::SceneRoutine routine, QSizeF size, double t) {
  RecordingCanvas canvas;
  routine(canvas, size, t);
  return canvas;
}

// Compares the fields one by one without any tolerance of its own. The clips of a shape are not
// compared.
bool sameShape(const RecordedShape& a, const RecordedShape& b) {
  return a.kind == b.kind && a.rect == b.rect && a.line == b.line && a.path == b.path &&
         a.paint == b.paint && a.transform == b.transform && a.layerDepth == b.layerDepth;
}

// The sizes are compared first because std::equal takes only the start of the second range and
// would read past its end if that log were shorter.
bool sameLog(const RecordingCanvas& a, const RecordingCanvas& b) {
  return a.shapes().size() == b.shapes().size() &&
         std::equal(a.shapes().begin(), a.shapes().end(), b.shapes().begin(), sameShape);
}

size_t countOf(const RecordingCanvas& canvas,
               const std::function<bool(const RecordedShape&)>& fit) {
  return static_cast<size_t>(std::count_if(canvas.shapes().begin(), canvas.shapes().end(), fit));
}

// Goes by kind and stroke alone, so an ellipse or a blurred halo counts as well.
bool isFilledCircle(const RecordedShape& shape) {
  return shape.kind == Kind::oval && !shape.paint.stroke;
}

// Pairs a routine with the name that failure messages print.
struct ParticleLayer {
  const char* name;
  scene::SceneRoutine routine;
};

// The layers run by the far-time test below; a new layer is covered there once it is added here.
const ParticleLayer kParticleLayers[] = {
    {"sakura", scene::ptSakuraPetals},
    {"maple", scene::ptMapleLeaves},
    {"snow", scene::ptSnowflakes},
    {"dandelions", scene::ptDandelions},
    {"pollen", scene::ptGoldenPollen},
    {"candy", scene::ptCandySparkles},
    {"hearts", scene::ptPastelHearts},
    {"pearl", scene::ptPearlBubbles},
    {"embers", scene::ptEmbers},
    {"crystal", scene::ptCrystalDust},
    {"warm dust", scene::ptWarmDust},
    {"storm rain", scene::ptStormRain},
    {"noir rain", scene::ptNoirRain},
    {"skyline rain", scene::ptGothamSignal},
    {"neon rain", scene::ptNeonRain},
    {"starlight", scene::ptStarlight},
    {"lanterns", scene::ptLanternFireflies},
    {"fireflies", scene::ptForestFireflies},
    {"moon mist", scene::ptMoonMist},
    {"summer breeze", scene::ptSummerBreeze},
    {"koi ripples", scene::ptKoiRipples},
    {"café steam", scene::ptCafeSteam},
};

// pulse maps a sine onto 0 to 1: 0 gives 0.5, a quarter turn forwards gives 1 and a quarter turn
// back gives 0.
TEST(ParticleSchemeTest, PulseAndValuesFromConsecutiveSeeds) {
  EXPECT_EQ(scene::pulse(0), 0.5);
  EXPECT_NEAR(scene::pulse(std::numbers::pi / 2), 1, 1e-15);
  EXPECT_NEAR(scene::pulse(-std::numbers::pi / 2), 0, 1e-15);
  const scene::ParticleValues r(7, 531);
  EXPECT_EQ(r(1), hash(7, 531));
  // Values are numbered from 1, each with the next seed: r(1) uses seed 531, so r(6) uses 531 + 5
  // = 536.
  EXPECT_EQ(r(6), hash(7, 536));
  EXPECT_FALSE(scene::particleShows(-0.01));
  // NaN must count as hidden, so the rule cannot be written as a test for being below zero, which
  // NaN would pass.
  EXPECT_FALSE(scene::particleShows(qQNaN()));
  // Zero still counts as shown, so a particle that fades to nothing keeps its place in the log and
  // the indices after it do not shift.
  EXPECT_TRUE(scene::particleShows(0));
}

// Each layer draws the shapes its description lists, one set per particle.
TEST(ParticleLayersTest, CountsOfEachLayer) {
  const QSizeF size(680, 360);
  const double t = 12.4;
  // One expectation: of the shapes the routine draws, count must satisfy fits. A routine may
  // appear several times with different predicates.
  struct CountCase {
    scene::SceneRoutine routine;
    std::function<bool(const RecordedShape&)> fits;
    size_t count;
  };
  const auto paths = [](const RecordedShape& s) { return s.kind == Kind::path; };
  const auto lines = [](const RecordedShape& s) { return s.kind == Kind::line; };
  const auto circles = [](const RecordedShape& s) { return isFilledCircle(s); };
  // Does not look at the kind, so a blurred path counts both here and among the paths.
  const auto blurred = [](const RecordedShape& s) { return s.paint.blurSigma > 0; };
  const auto sharpCircles = [](const RecordedShape& s) {
    return isFilledCircle(s) && s.paint.blurSigma == 0;
  };
  // ptStarlight, ptLanternFireflies and ptKoiRipples are not listed, since the number of shapes
  // they draw changes with time; they have tests of their own below.
  const CountCase cases[] = {
      {scene::ptSakuraPetals, paths, 36},
      {scene::ptMapleLeaves, paths, 30},
      {scene::ptDandelions, lines, 28},
      {scene::ptDandelions, circles, 28},
      {scene::ptGoldenPollen, blurred, 32},
      {scene::ptGoldenPollen, sharpCircles, 32},
      // Stars and hearts are paths; dots come with their gloss.
      {scene::ptCandySparkles, paths, 18},
      {scene::ptCandySparkles, circles, 32},
      {scene::ptPastelHearts, paths, 19},
      {scene::ptPastelHearts, blurred, 9},
      {scene::ptPearlBubbles, [](const RecordedShape& s) { return s.paint.stroke; }, 30},
      {scene::ptPearlBubbles, circles, 30 + 30 + 20},
      {scene::ptEmbers, blurred, 44},
      {scene::ptEmbers, sharpCircles, 44},
      {scene::ptCrystalDust, paths, 16},
      {scene::ptCrystalDust, blurred, 30},
      {scene::ptCrystalDust, sharpCircles, 30},
      {scene::ptWarmDust, blurred, 34},
      {scene::ptWarmDust, sharpCircles, 34},
      {scene::ptStormRain, lines, 62},
      {scene::ptNoirRain, lines, 54},
      {scene::ptGothamSignal, lines, 56},
      {scene::ptNeonRain, lines, 48},
      {scene::ptNeonRain, circles, 40},
      {scene::ptForestFireflies, blurred, 28},
      {scene::ptForestFireflies, sharpCircles, 28},
      {scene::ptMoonMist, sharpCircles, 36},
      {scene::ptMoonMist, blurred, 14},
      {scene::ptSummerBreeze, paths, 6},
      {scene::ptSummerBreeze, circles, 18},
      {scene::ptCafeSteam, paths, 6},
      {scene::ptCafeSteam, blurred, 6},
      {scene::ptCafeSteam, circles, 44},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    const RecordingCanvas canvas = recordParticles(cases[n].routine, size, t);
    EXPECT_EQ(countOf(canvas, cases[n].fits), cases[n].count) << "case " << n;
  }
  // The totals show that nothing is drawn beside the counted shapes: 62 lines for the storm, 44
  // halos and 44 cores for the embers.
  EXPECT_EQ(recordParticles(scene::ptStormRain, size, t).shapes().size(), 62u);
  EXPECT_EQ(recordParticles(scene::ptEmbers, size, t).shapes().size(), 88u);
}

TEST(ParticleLayersTest, OnlyLargeSnowflakesGetAHalo) {
  const RecordingCanvas canvas = recordParticles(scene::ptSnowflakes, {680, 360}, 12.4);
  // Position in the log. It moves by two for a flake with a halo and by one for a flake without,
  // so it must follow the same condition as the routine.
  size_t at = 0;
  size_t halos = 0;
  for (int i = 0; i < 64; ++i) {
    const double r5 = hash(i, 1835);
    const double radius = 1.1 + 2.8 * r5;
    ASSERT_LT(at, canvas.shapes().size());
    // The limit in terms of size: 1.1 + 2.8 * 0.5357 is 2.6, so flakes with a radius above about
    // 2.6 get a halo.
    if (r5 > 0.5357) {
      const RecordedShape& halo = canvas.shapes()[at++];
      EXPECT_EQ(halo.paint.blurSigma, 3);
      EXPECT_NEAR(halo.rect.width(), 2 * 1.4 * radius, 1e-9);
      EXPECT_EQ(halo.paint.color.rgb(), QColor(0xFFE0F5FF).rgb());
      ++halos;
    }
    const RecordedShape& flake = canvas.shapes()[at++];
    EXPECT_EQ(flake.paint.blurSigma, 0);
    EXPECT_EQ(flake.paint.color.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(flake.rect.width(), 2 * radius, 1e-9);
    // The tolerance of 0.003 leaves room for an opacity stored in steps of 1/255, where rounding
    // costs up to 0.002.
    EXPECT_NEAR(flake.paint.color.alphaF(), 0.32 + 0.56 * hash(i, 1836), 0.003);
  }
  // Every recorded shape has been matched to a flake, so there are no extra ones at the end.
  EXPECT_EQ(at, canvas.shapes().size());
  // Both kinds of flake must occur, or one branch of the loop would have checked nothing.
  EXPECT_GT(halos, 0u);
  EXPECT_LT(halos, 64u);
}

TEST(ParticleLayersTest, MeadowsShareTheirDandelions) {
  for (double t : {0.0, 12.4, 777.7}) {
    RecordingCanvas spring;
    LiveScenePainter(LiveSceneKind::springMeadow, false, true).paint(spring, {640, 300}, t, {0, 0});
    RecordingCanvas bunny;
    LiveScenePainter(LiveSceneKind::bunnyMeadow, false, true).paint(bunny, {640, 300}, t, {0, 0});
    // Two empty logs would also be equal, so the comparison needs this first.
    EXPECT_FALSE(spring.shapes().empty());
    EXPECT_TRUE(sameLog(spring, bunny)) << t;
  }
}

TEST(ParticleLayersTest, NoirAndSkylineRainShareShapesButNotSpeed) {
  const QSizeF size(680, 360);
  // At time 0 the speed has not moved anything yet, so both rains must start from the same lines.
  // Half a second later, only the distance fallen may differ.
  const RecordingCanvas noirStart = recordParticles(scene::ptNoirRain, size, 0);
  const RecordingCanvas skylineStart = recordParticles(scene::ptGothamSignal, size, 0);
  const RecordingCanvas noirLater = recordParticles(scene::ptNoirRain, size, 0.5);
  const RecordingCanvas skylineLater = recordParticles(scene::ptGothamSignal, size, 0.5);
  // Stops at 54, the number of noir streaks; the skyline rain has 56, and its last two have no
  // counterpart.
  for (size_t i = 0; i < 54; ++i) {
    const QLineF noir = noirStart.shapes()[i].line;
    const QLineF skyline = skylineStart.shapes()[i].line;
    EXPECT_EQ(noir, skyline) << i;
    EXPECT_NE(noirLater.shapes()[i].line, skylineLater.shapes()[i].line) << i;
    // The same length whatever the speed.
    EXPECT_NEAR(noirLater.shapes()[i].line.dy(), skylineLater.shapes()[i].line.dy(), 1e-9);
  }
}

TEST(ParticleLayersTest, StormStreaksArePlainCityStreaksFadeUpwards) {
  const QSizeF size(680, 360);
  const RecordingCanvas storm = recordParticles(scene::ptStormRain, size, 3);
  for (const RecordedShape& streak : storm.shapes()) {
    // Storm streaks have one colour along their whole length, unlike the city rains below.
    EXPECT_FALSE(streak.paint.gradient);
    EXPECT_EQ(streak.paint.color.rgb(), QColor(0xFFBBD6FF).rgb());
    EXPECT_EQ(streak.paint.cap, Qt::RoundCap);
    EXPECT_GE(streak.paint.strokeWidth, 0.8);
    EXPECT_LE(streak.paint.strokeWidth, 1.4);
  }
  for (scene::SceneRoutine routine :
       {scene::ptNoirRain, scene::ptGothamSignal, scene::ptNeonRain}) {
    const RecordingCanvas streaks = recordParticles(routine, size, 3);
    for (const RecordedShape& shape : streaks.shapes()) {
      // The neon rain also draws circles, which have no streak gradient to check.
      if (shape.kind != Kind::line) continue;
      ASSERT_TRUE(shape.paint.gradient);
      const DrawGradient& gradient = *shape.paint.gradient;
      // From the top end, where the streak is invisible, to its bottom end.
      EXPECT_EQ(gradient.from, shape.line.p1());
      EXPECT_EQ(gradient.to, shape.line.p2());
      EXPECT_LT(shape.line.p1().y(), shape.line.p2().y());
      EXPECT_EQ(gradient.stops.front().second.alpha(), 0);
      EXPECT_GT(gradient.stops.back().second.alpha(), 0);
    }
  }
  // Every sixth noir streak is red, every ninth skyline streak yellow.
  const RecordingCanvas noir = recordParticles(scene::ptNoirRain, size, 3);
  // Each streak is one line, so the index in the log is the number of the streak: 6 is a multiple
  // of six and red, while 7 shows the ordinary colour.
  EXPECT_EQ(noir.shapes()[6].paint.gradient->stops.back().second.rgb(), QColor(0xFFFF4D5E).rgb());
  EXPECT_EQ(noir.shapes()[7].paint.gradient->stops.back().second.rgb(), QColor(0xFFE0CDD2).rgb());
  const RecordingCanvas skyline = recordParticles(scene::ptGothamSignal, size, 3);
  EXPECT_EQ(skyline.shapes()[9].paint.gradient->stops.back().second.rgb(),
            QColor(0xFFF5C518).rgb());
  // Streak 6 is plain here although it is red in the noir rain, so the two accents follow
  // different spacings.
  EXPECT_EQ(skyline.shapes()[6].paint.gradient->stops.back().second.rgb(),
            QColor(0xFFC8D6E8).rgb());
}

TEST(ParticleLayersTest, EmbersAreDarkAtBirthAndTopAndBrightestHalfWay) {
  const double h = 360;
  // An ember climbs 24 further than the height before it starts again, here 384 in all.
  const double period = h + 24;
  for (int i : {0, 5, 17}) {
    // The climb starts anew when the seeded offset plus speed * t reaches a whole number of
    // periods; the ten extra periods only pick a later round. At a speed of 30, one climb takes
    // 384 / 30 = 12.8 seconds.
    const double speed = 14 + 32 * hash(i, 341);
    // The time at which ember i is born at the bottom, and the times it is half way and at the
    // top of its climb.
    const double born = (period - hash(i, 342) * h) / speed + 10 * period / speed;
    // Each ember records two shapes, the halo and then the core, so the core of ember i is at 2 *
    // i + 1, for example 11 for ember 5.
    const auto coreOpacity = [&](double t) {
      const RecordingCanvas canvas = recordParticles(scene::ptEmbers, {680, h}, t);
      return canvas.shapes()[static_cast<size_t>(2 * i + 1)].paint.color.alphaF();
    };
    // The 1e-7 seconds keep the sample on the right side of the restart; the same margin is taken
    // off at the end of the climb.
    EXPECT_NEAR(coreOpacity(born + 1e-7), 0, 0.005) << i;
    // The core is brightest at half the climb with an opacity of 0.85, and the last check shows
    // that at 30 percent it is still clearly dimmer.
    EXPECT_NEAR(coreOpacity(born + 0.5 * period / speed), 0.85, 0.005) << i;
    EXPECT_NEAR(coreOpacity(born + period / speed - 1e-7), 0, 0.005) << i;
    EXPECT_LT(coreOpacity(born + 0.3 * period / speed), 0.85 - 0.01);
  }
}

TEST(ParticleLayersTest, StarlightDotsStayVisibleAndGlintsNeedTwinkle) {
  const QSizeF size(680, 360);
  for (double t = 0; t < 40; t += 0.37) {
    const RecordingCanvas canvas = recordParticles(scene::ptStarlight, size, t);
    // Moves past one dot per star and past a glint where one is due, so a glint that is missing or
    // extra shows at the star concerned.
    size_t at = 0;
    for (int i = 0; i < 82; ++i) {
      const RecordedShape& dot = canvas.shapes()[at++];
      ASSERT_EQ(dot.kind, Kind::oval);
      EXPECT_GE(dot.paint.color.alphaF(), 0.18 - 0.003);
      // Ranges from -0.16 to 1. A star whose number is a multiple of 11 gets a glint only while
      // this is above zero, and the size of the glint follows it.
      const double twinkle = 0.42 + 0.58 * std::sin((0.9 + 2.2 * hash(i, 204)) * t + i);
      const bool glint = i % 11 == 0 && twinkle > 0;
      if (glint) {
        ASSERT_LT(at, canvas.shapes().size());
        const RecordedShape& star = canvas.shapes()[at++];
        EXPECT_EQ(star.kind, Kind::path);
        EXPECT_NEAR(star.rect.width(), 2 * 4.2 * (0.7 + 1.8 * hash(i, 205)) * twinkle, 1e-9);
      } else if (at < canvas.shapes().size()) {
        EXPECT_NE(canvas.shapes()[at].kind, Kind::path) << i << " at " << t;
      }
    }
    // The phase runs through 0 to 1 in 1 / 0.16 = 6.25 seconds, and the shooting star is there for
    // the first 0.24 of it, which is 1.5 seconds.
    const bool shooting = scene::wrapInto(0.16 * t, 1) < 0.24;
    EXPECT_EQ(canvas.shapes().size() - at, shooting ? 1u : 0u) << t;
  }
  // The shooting star's head fades in from nothing and out to nothing.
  for (double t : {6.25 * 3 + 1e-9, 6.25 * 3 + 1.5 - 1e-9}) {
    const RecordingCanvas canvas = recordParticles(scene::ptStarlight, size, t);
    // The shooting star is drawn after all the dots and glints, so it is the last shape whenever
    // it is there.
    const RecordedShape& shooting = canvas.shapes().back();
    ASSERT_EQ(shooting.kind, Kind::line);
    EXPECT_EQ(shooting.paint.gradient->stops.front().second.alpha(), 0) << t;
  }
  // Halfway through its 1.5 seconds the head reaches its full opacity of 0.85.
  const RecordingCanvas middle = recordParticles(scene::ptStarlight, size, 6.25 * 3 + 0.75);
  const RecordedShape& shooting = middle.shapes().back();
  EXPECT_NEAR(shooting.paint.gradient->stops.front().second.alphaF(), 0.85, 0.005);
  // p1 is the head, so the tail trails 62 to the left of it and 24 above.
  EXPECT_EQ(shooting.line.p1() - shooting.line.p2(), QPointF(62, 24));
}

TEST(ParticleLayersTest, LanternDotsGoDarkAndLanternsAlwaysGlow) {
  const QSizeF size(680, 360);
  const double t = 12.4;
  size_t lit = 0;
  for (int i = 0; i < 40; ++i) {
    // The same formula as in the layer: a dot is left out while its opacity is negative, and zero
    // still counts as lit.
    if (0.35 + 0.65 * std::sin((1.2 + 1.8 * hash(i, 433)) * t + i) >= 0) ++lit;
  }
  // At this time at least one dot must be dark, or the count below could not show that dark dots
  // are skipped.
  EXPECT_LT(lit, 40u);
  const RecordingCanvas canvas = recordParticles(scene::ptLanternFireflies, size, t);
  // The lanterns add 48 shapes whatever the time, and 24 of these are the glows with a blur of 5.
  EXPECT_EQ(canvas.shapes().size(), lit + 48);
  EXPECT_EQ(countOf(canvas, [](const RecordedShape& s) { return s.paint.blurSigma == 5; }), 24u);
}

TEST(ParticleLayersTest, CandyStarShrinksThroughNothingAndTurns) {
  // Sparkle 0 is a star of factor 0.45 + 0.55 sin(1.8 t).
  const double zeroAt = (std::numbers::pi + std::asin(0.45 / 0.55)) / 1.8;
  // The factor is zero where sin(1.8 t) = -0.45 / 0.55, which first happens at about 2.28 seconds.
  // The star must still be recorded then, as a path of no size, so the shapes after it keep their
  // index.
  const RecordingCanvas empty = recordParticles(scene::ptCandySparkles, {680, 360}, zeroAt);
  const RecordedShape& star = empty.shapes()[0];
  ASSERT_EQ(star.kind, Kind::path);
  EXPECT_NEAR(star.rect.width(), 0, 1e-9);
  EXPECT_NEAR(star.rect.height(), 0, 1e-9);
  // A negative factor gives the star of its absolute value, turned by half a turn.
  const double s = 2.6 + 4.4 * hash(0, 1404);
  // -0.1 is the lowest value the factor reaches, 0.45 - 0.55, and its time works out to 1.5 pi /
  // 1.8 = 2.62 seconds.
  for (double factor : {-0.1, 0.1}) {
    const double at = (std::numbers::pi - std::asin((factor - 0.45) / 0.55)) / 1.8;
    const RecordingCanvas canvas = recordParticles(scene::ptCandySparkles, {680, 360}, at);
    const RecordedShape& shape = canvas.shapes()[0];
    // The box is the same for both signs: twice the radius of 1.6 * s * 0.1, since half a turn
    // does not change the extent of the star.
    EXPECT_NEAR(shape.rect.width(), 2 * 1.6 * s * 0.1, 1e-9) << factor;
    EXPECT_NEAR(shape.rect.height(), 2 * 1.6 * s * 0.1, 1e-9) << factor;
  }
}

TEST(ParticleLayersTest, KoiRipplesRingAfterTheirPhaseStarts) {
  const QSizeF size(680, 360);
  for (int i = 0; i < 5; ++i) {
    // The period of a source lies between 6 and 11 seconds. This and the centre repeat the seeds
    // of the layer, so a source can be found by its place.
    const double period = 6 + 5 * hash(i, 840);
    const QPointF centre(hash(i, 842) * size.width(), hash(i, 843) * size.height());
    // The time at which source i's phase is the given share of its period.
    const auto timeAt = [&](double share) {
      // Undoes the seeded phase shift first, then adds the wanted share of a period. The five
      // whole periods only move the test away from time zero.
      return (1 - hash(i, 841)) * period + share * period + 5 * period;
    };
    // Collects the rings around the centre of source i in drawing order, the older and larger one
    // first.
    const auto ringsOf = [&](double t) {
      std::vector<QRectF> rings;
      const RecordingCanvas canvas = recordParticles(scene::ptKoiRipples, size, t);
      for (const RecordedShape& shape : canvas.shapes()) {
        EXPECT_TRUE(shape.paint.stroke);
        if (std::abs(shape.rect.center().x() - centre.x()) < 1e-6 &&
            std::abs(shape.rect.center().y() - centre.y()) < 1e-6) {
          rings.push_back(shape.rect);
        }
      }
      return rings;
    };
    // Nothing is drawn at the very start of the phase. The first ring follows by a share of 0.1,
    // and the second is still absent at 0.149.
    EXPECT_TRUE(ringsOf(timeAt(0)).empty()) << i;
    EXPECT_EQ(ringsOf(timeAt(0.1)).size(), 1u) << i;
    EXPECT_EQ(ringsOf(timeAt(0.149)).size(), 1u) << i;
    const std::vector<QRectF> both = ringsOf(timeAt(0.4));
    ASSERT_EQ(both.size(), 2u) << i;
    // The radius is 6 + 50 * phase, here 26, so the width is 52. The second ring runs 0.15 behind
    // at phase 0.25, which gives a radius of 18.5 and a width of 37.
    EXPECT_NEAR(both[0].width(), 2 * (6 + 50 * 0.4), 1e-6);
    EXPECT_NEAR(both[0].height(), 0.6 * both[0].width(), 1e-6);
    EXPECT_NEAR(both[1].width(), 2 * (6 + 50 * 0.25), 1e-6);
    EXPECT_EQ(ringsOf(timeAt(0.9)).size(), 2u) << i;
  }
  for (double t : {0.0, 12.4, 100.0}) {
    // Five sources with at most two rings each.
    EXPECT_LE(recordParticles(scene::ptKoiRipples, size, t).shapes().size(), 10u);
  }
}

TEST(ParticleLayersTest, FarTimesStayInsideTheirPeriodsAndRepeat) {
  const QSizeF size(680, 360);
  // Large times, positive and negative, must still wrap into the half-open range from 0 to m,
  // where an error at the edge would make particles jump.
  for (double v : {1e6 * 37.0, -1e6 * 9.0, 86400.0 * 400}) {
    for (double m : {7.0, 680.0 + 60, 360.0 + 40}) {
      const double wrapped = scene::wrapInto(v + 0.123, m);
      EXPECT_GE(wrapped, 0);
      EXPECT_LT(wrapped, m);
    }
  }
  for (const ParticleLayer& layer : kParticleLayers) {
    const RecordingCanvas canvas = recordParticles(layer.routine, size, 1e6);
    EXPECT_TRUE(sameLog(canvas, recordParticles(layer.routine, size, 1e6))) << layer.name;
    for (const RecordedShape& shape : canvas.shapes()) {
      // Some shapes are recorded in a frame of their own, so the centre is carried through the
      // transform before it is compared with the area.
      const QPointF centre = shape.transform.map(shape.rect.center());
      ASSERT_TRUE(std::isfinite(centre.x()) && std::isfinite(centre.y())) << layer.name;
      // Particles may leave the area a little before they wrap. At a height of 360 the left limit
      // is -100 - 72 = -172, wider than the right one by a share of the height.
      EXPECT_GT(centre.x(), -100 - 0.2 * size.height()) << layer.name;
      EXPECT_LT(centre.x(), size.width() + 100) << layer.name;
      EXPECT_GT(centre.y(), -60) << layer.name;
      EXPECT_LT(centre.y(), size.height() + 60) << layer.name;
    }
  }
}

TEST(ParticleLayersTest, EveryKindHasItsParticleLayer) {
  std::vector<scene::SceneRoutine> seen;
  for (int i = 0; i < kLiveSceneKindCount; ++i) {
    const auto kind = static_cast<LiveSceneKind>(i);
    const scene::SceneRoutine routine = liveSceneRoutines(kind).particles;
    ASSERT_NE(routine, nullptr) << liveSceneKindName(kind).toStdString();
    // The bunny meadow reuses the dandelions, so it is excused from being new. This works only
    // while springMeadow comes before it in the enum, as the spring meadow would otherwise be the
    // one to repeat.
    if (kind != LiveSceneKind::bunnyMeadow) {
      EXPECT_EQ(std::find(seen.begin(), seen.end(), routine), seen.end())
          << liveSceneKindName(kind).toStdString();
    }
    seen.push_back(routine);
  }
  // Uniqueness alone would not notice two kinds with swapped layers, so two pairs are named
  // outright.
  EXPECT_EQ(liveSceneRoutines(LiveSceneKind::koiPond).particles, scene::ptKoiRipples);
  EXPECT_EQ(liveSceneRoutines(LiveSceneKind::starship).particles, scene::ptStarlight);
}

}  // namespace
}  // namespace nolvex
