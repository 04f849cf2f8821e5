/*
 * Checks how touch effects and bubbles become drawn shapes at chosen moments. Most cases send
 * their effects through one helper that paints onto a recording canvas, then count or measure the
 * recorded shapes instead of comparing pixels; the last case paints onto a real image. Time is
 * passed in as a plain number of seconds and the seed is fixed, so a result depends on the
 * arguments and not on when the test runs.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/hero/TouchPainter.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex {
namespace {

constexpr QSizeF kTouchArea(400, 300);

// The position is the centre of the 400 by 300 touch area and the seed is constant, so two effects
// differ only in their birth time and flags.
TouchEffect effectAt(double born, bool rings = true, bool flash = false) {
  return {.position = {200, 150}, .born = born, .seed = 4242, .flash = flash, .rings = rings};
}

// Each call paints onto a fresh canvas, so the shapes returned belong to this one moment and
// counts never add up between calls.
std::vector<RecordedShape> drawn(const TouchPainter& painter, double now,
                                 std::vector<TouchEffect> effects,
                                 std::vector<TouchBubble> bubbles = {}) {
  RecordingCanvas canvas;
  painter.paint(canvas, kTouchArea, now, effects, bubbles);
  return canvas.shapes();
}

TEST(TouchHashTest, KnownValueAndNotTheScenesHash) {
  // The pinned number catches a changed formula that would still pass the range checks below.
  EXPECT_NEAR(touchHash(1, 1), 0.1046824, 1e-7);
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{1, 1}, {3, 7}, {4242, 20}}) {
    EXPECT_NE(touchHash(a, b), scene::hash(a, b)) << a << " " << b;
    EXPECT_GE(touchHash(a, b), 0.0);
    EXPECT_LT(touchHash(a, b), 1.0);
  }
}

TEST(TouchPainterTest, ThunderFlashFlashesTwiceAndThenStaysDark) {
  struct FlashCase {
    double age;
    double strength;
  };
  // The first flash falls from 1 at the start to 0 at 0.12 s, with 0.5 halfway at 0.06 s. The
  // second is seen at 0.28 s with strength 0.3 and is gone again at 0.34 s. The rows at 1.0 and
  // 3.1 s show that nothing follows.
  for (const FlashCase& c : std::vector<FlashCase>{{0, 1},
                                                   {0.06, 0.5},
                                                   {0.12, 0},
                                                   {0.17, 0},
                                                   {0.22, 0},
                                                   {0.28, 0.3},
                                                   {0.34, 0},
                                                   {1.0, 0},
                                                   {3.1, 0}}) {
    EXPECT_NEAR(TouchPainter::thunderStrength(c.age), c.strength, 1e-9) << c.age;
    // The effect is born at 0, so the time painted is also its age. Rings are switched on too, yet
    // at 0.17 s, when a plain rain touch would show them, the count has to be zero: a flash takes
    // the place of rings and splash.
    const auto shapes =
        drawn(TouchPainter(AsmrTouch::rain, Qt::white), c.age, {effectAt(0, true, true)});
    ASSERT_EQ(shapes.size(), c.strength > 0 ? 1u : 0u) << c.age;
    if (c.strength > 0) {
      EXPECT_EQ(shapes[0].rect, QRectF(QPointF(0, 0), kTouchArea));
      EXPECT_EQ(shapes[0].paint.color.rgb(), QColor::fromRgba(0xFFDCE8FF).rgb());
      // Full strength means an alpha of 0.22, so the second flash at 0.3 comes to 0.066.
      EXPECT_NEAR(shapes[0].paint.color.alphaF(), 0.22 * c.strength, 0.005);
    }
  }
}

TEST(TouchPainterTest, EachKindDrawsItsShapesAndNothingOnceItsLifetimeEnds) {
  struct KindCase {
    AsmrTouch kind;
    double youngAge;
    size_t youngShapes;
    double deadAge;
  };
  // Pop: a ring and nine droplets; ripple with rings: three rings plus seven splash droplets
  // (the last ring starts at 0.24 of its 1.4 s); sparks: glow and fourteen; snow: sixteen
  // flakes; stars: glow and ten stars.
  for (const KindCase& c : std::vector<KindCase>{{AsmrTouch::bubble, 0.2, 10, 0.45},
                                                 {AsmrTouch::rain, 0.4, 10, 1.4},
                                                 {AsmrTouch::fire, 0.5, 15, 1.4},
                                                 {AsmrTouch::snow, 0.5, 16, 1.6},
                                                 {AsmrTouch::sparkle, 0.5, 11, 1.3}}) {
    const TouchPainter painter(c.kind, Qt::white);
    // For rain at 0.4 s the progress is 0.4 / 1.4 = 0.29, past the last ring's start at 0.24, and
    // the splash still runs, hence 3 + 7 = 10 shapes.
    EXPECT_EQ(drawn(painter, c.youngAge, {effectAt(0)}).size(), c.youngShapes)
        << static_cast<int>(c.kind);
    // The dead age is the lifetime itself, so the end is exclusive: a pop painted at exactly 0.45
    // s draws nothing.
    EXPECT_TRUE(drawn(painter, c.deadAge, {effectAt(0)}).empty()) << static_cast<int>(c.kind);
  }
}

TEST(TouchPainterTest, RainRingsFollowTheFlagAndStartAPartOfTheirLifeApart) {
  const TouchPainter painter(AsmrTouch::rain, Qt::white);
  // Without rings only the seven splash droplets; after the splash's 0.5 s nothing at all.
  EXPECT_EQ(drawn(painter, 0.2, {effectAt(0, false)}).size(), 7u);
  EXPECT_TRUE(drawn(painter, 0.6, {effectAt(0, false)}).empty());
  // Ring j appears once the progress passes 0.12 j: at 0.1 s (p 0.07) one ring, at 0.2 s
  // (p 0.14) two, at 0.35 s (p 0.25) three; ovals flattened to 0.45 of their width.
  struct RingCase {
    double age;
    size_t rings;
  };
  // The row at 1.3 s (p 0.93) shows that the early rings do not drop out one by one but stay until
  // the whole effect ends.
  for (const RingCase& c : std::vector<RingCase>{{0.1, 1}, {0.2, 2}, {0.35, 3}, {1.3, 3}}) {
    size_t rings = 0;
    for (const RecordedShape& shape : drawn(painter, c.age, {effectAt(0, true)})) {
      // Splash droplets are still among the shapes at the earlier ages; they are filled, so the
      // stroke flag tells the rings apart.
      if (!shape.paint.stroke) continue;
      ++rings;
      EXPECT_NEAR(shape.rect.height(), 0.45 * shape.rect.width(), 1e-9);
    }
    EXPECT_EQ(rings, c.rings) << c.age;
  }
}

TEST(TouchPainterTest, EffectsBornInTheFutureWaitAndAChangedKindRedrawsTheSameRecords) {
  const std::vector<TouchEffect> effects{effectAt(5.25)};
  const TouchPainter sparkle(AsmrTouch::sparkle, Qt::white);
  // At 5.0 and 5.24 the age is still negative, and a negative age must draw nothing rather than
  // run the animation backwards.
  EXPECT_TRUE(drawn(sparkle, 5.0, effects).empty());
  EXPECT_TRUE(drawn(sparkle, 5.24, effects).empty());
  EXPECT_FALSE(drawn(sparkle, 5.3, effects).empty());
  const TouchPainter snow(AsmrTouch::snow, Qt::white);
  // A repaint is due when either the kind or the tint differs; two painters equal in both need
  // none.
  EXPECT_TRUE(snow.shouldRepaint(sparkle));
  EXPECT_TRUE(TouchPainter(AsmrTouch::snow, Qt::red).shouldRepaint(snow));
  EXPECT_FALSE(TouchPainter(AsmrTouch::snow, Qt::white).shouldRepaint(snow));
  // The same record that gave stars above now gives the sixteen flakes, because the kind lives in
  // the painter and not in the effect.
  EXPECT_EQ(drawn(snow, 5.3, effects).size(), 16u);
}

TEST(TouchPainterTest, StarsTakeTheTintAndAreWhiteWithoutOne) {
  const TouchEffect star = effectAt(0);
  const auto starColours = [&](QColor tint) {
    std::vector<QRgb> colours;
    for (const RecordedShape& shape : drawn(TouchPainter(AsmrTouch::sparkle, tint), 0.3, {star})) {
      // Only shapes recorded as paths are compared, so a glow recorded as another kind does not
      // enter the colour check.
      if (shape.kind == RecordedShape::Kind::path) colours.push_back(shape.paint.color.rgb());
    }
    return colours;
  };
  for (QRgb colour : starColours(Qt::white)) EXPECT_EQ(colour, qRgb(255, 255, 255));
  // 55 % of the way from white to a pure blue accent.
  for (QRgb colour : starColours(QColor(0, 0, 255))) {
    // Red goes from 255 towards 0 by 55 %, which leaves 255 * 0.45 = 114.75, while blue is 255 at
    // both ends.
    EXPECT_NEAR(qRed(colour), 115, 1);
    EXPECT_NEAR(qBlue(colour), 255, 1);
  }
}

TEST(TouchPainterTest, BubbleIsAGlassyGradientWithOutlineAndHighlight) {
  const TouchPainter painter(AsmrTouch::bubble, QColor(255, 0, 0));
  const auto shapes = drawn(painter, 0, {}, {{.x = 100, .y = 80, .radius = 20}});
  ASSERT_EQ(shapes.size(), 3u);
  const DrawGradient& gradient = *shapes[0].paint.gradient;
  EXPECT_EQ(gradient.kind, DrawGradient::Kind::radial);
  // The gradient's centre lies up and to the left of the bubble's, by 6 and 7 at a radius of 20,
  // that is 0.3 and 0.35 of the radius.
  EXPECT_EQ(gradient.centre, QPointF(100 - 6, 80 - 7));
  EXPECT_EQ(gradient.radius, 20);
  // This one asserts, because the lines below index the stops up to the third.
  ASSERT_EQ(gradient.stops.size(), 3);
  EXPECT_EQ(gradient.stops[1].first, 0.75);
  EXPECT_EQ(gradient.stops[1].second.rgb(), qRgb(255, 0, 0));
  EXPECT_NEAR(gradient.stops[0].second.alphaF(), 0.05, 0.005);
  EXPECT_NEAR(gradient.stops[2].second.alphaF(), 0.32, 0.005);
  EXPECT_TRUE(shapes[1].paint.stroke);
  EXPECT_NEAR(shapes[1].paint.color.alphaF(), 0.45, 0.005);
  // The highlight is a circle's bounding square centred on (93, 72), 7 left of and 8 above the
  // bubble's centre, with a radius of 3.6.
  EXPECT_EQ(shapes[2].rect, QRectF(93 - 3.6, 72 - 3.6, 7.2, 7.2));
}

TEST(TouchPainterTest, PaintsOntoAnImage) {
  QImage image(kTouchArea.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  {
    // The inner scope destroys the QPainter, which ends painting, before the image's pixels are
    // read.
    QPainter qp(&image);
    PainterCanvas canvas(qp);
    const std::vector<TouchEffect> effects{effectAt(0)};
    TouchPainter(AsmrTouch::fire, Qt::white).paint(canvas, kTouchArea, 0.1, effects, {});
  }
  // The image was filled with black, so any red at the touch position must have come from the
  // painter.
  EXPECT_GT(qRed(image.pixel(200, 150)), 0);
}

}  // namespace
}  // namespace nolvex
