/*
 * Draws the sky background routines for a given size and time and checks what comes out. Most
 * tests run a routine on a RecordingCanvas and read back the recorded shapes: their geometry,
 * paint and place in the drawing order. The prism and colouring tests also paint whole scenes
 * through LiveScenePainter into a QImage and sample its pixels. Many shapes are found by index or
 * by an exact blur, so reordering the drawing calls or changing a blur moves these tests to other
 * shapes. The tests share no state; each makes its own canvas or image.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "widgets/common/draw/RecordingCanvas.h"
#include "widgets/scenes/BackgroundFrame.h"
#include "widgets/scenes/LiveScenePainter.h"
#include "widgets/scenes/SceneHash.h"
#include "widgets/scenes/SkyBackgrounds.h"

namespace nolvex {
namespace {

using Kind = RecordedShape::Kind;

// The canvas is returned by value, and the tests then keep pointers into its shapes, so the
// returned canvas has to stay alive as long as those pointers are used.
RecordingCanvas recordSky(void (*routine)(DrawCanvas&, QSizeF, double), QSizeF size, double t) {
  RecordingCanvas canvas;
  routine(canvas, size, t);
  return canvas;
}

// The 90 blurred ovals are six clouds of fifteen, recorded cloud after cloud. Cloud i therefore
// starts at index 15 * i, and its body pass starts five ovals later.
TEST(SkyBackgroundsTest, CloudKingdomRidesThreeBands) {
  const QSizeF size(680, 360);
  const RecordingCanvas canvas = recordSky(scene::bgCloudKingdom, size, 12.4);
  std::vector<const RecordedShape*> circles;
  for (const RecordedShape& shape : canvas.shapes()) {
    if (shape.kind == Kind::oval && shape.paint.blurSigma > 0) circles.push_back(&shape);
  }
  ASSERT_EQ(circles.size(), 90u);
  for (int i = 0; i < 6; ++i) {
    // Clouds take the bands in turn. Bands 0, 1 and 2 drift at 4.5, 7.5 and 10.5 pixels a second,
    // with centres at 0.58, 0.71 and 0.84 of the height, which is 208.8, 255.6 and 302.4 here.
    const int band = i % 3;
    const double speed = 4.5 + 3 * band;
    // The body pass's second puff sits at (−24, −6) cloud units from the centre.
    const RecordedShape& body = *circles[static_cast<size_t>(15 * i + 5 + 1)];
    // The scale and the starting place come from the cloud's number and a fixed seed, so 702 here
    // and 701 below have to agree with the routine's own seeds. The puff's offset and its width
    // both grow with this scale.
    const double scale = 0.75 + 0.75 * scene::hash(i, 702);
    const double x = scene::driftX(i, 701, 160, speed, 680, 12.4);
    const double y = (0.58 + 0.13 * band) * 360;
    EXPECT_NEAR(body.rect.center().x(), x - 24 * scale, 1e-9) << i;
    EXPECT_NEAR(body.rect.center().y(), y - 6 * scale, 1e-9) << i;
    EXPECT_NEAR(body.rect.width(), 2 * 0.94 * 44 * scale, 1e-9) << i;
  }
  // A second later each band has moved by its own speed.
  const RecordingCanvas later = recordSky(scene::bgCloudKingdom, size, 13.4);
  // The same filter on the later frame keeps the order, so equal indices name the same oval in
  // both lists. Its offset and scale cancel out in the difference, which leaves the drift alone.
  std::vector<const RecordedShape*> moved;
  for (const RecordedShape& shape : later.shapes()) {
    if (shape.kind == Kind::oval && shape.paint.blurSigma > 0) moved.push_back(&shape);
  }
  for (int i = 0; i < 6; ++i) {
    const double step = moved[static_cast<size_t>(15 * i)]->rect.center().x() -
                        circles[static_cast<size_t>(15 * i)]->rect.center().x();
    // The largest expected step is 10.5, so a jump of 100 or more is not plain drift but, for
    // example, a cloud starting over at the other edge. Such a cloud is left out.
    if (std::abs(step) < 100) {
      EXPECT_NEAR(step, 4.5 + 3 * (i % 3), 1e-9) << i;
    }
  }
}

TEST(SkyBackgroundsTest, StarshipPlanetTopFollowsTheHeightAlone) {
  // A narrow and a wide area of the same height must both put the planet's top at 0.8 * 500 = 400;
  // only its centre moves, from 200 to 1000.
  for (double width : {400.0, 2000.0}) {
    const RecordingCanvas canvas = recordSky(scene::bgStarship, {width, 500}, 12.4);
    // The atmosphere is recorded just before the planet and strokes the same rectangle, so the
    // planet covers the inner half of that stroke and the outer half stays as a soft rim.
    const RecordedShape& atmosphere = canvas.shapes()[canvas.shapes().size() - 2];
    const RecordedShape& planet = canvas.shapes().back();
    EXPECT_TRUE(atmosphere.paint.stroke);
    EXPECT_EQ(atmosphere.paint.blurSigma, 14);
    EXPECT_EQ(atmosphere.rect, planet.rect);
    EXPECT_NEAR(planet.rect.top(), 0.8 * 500, 1e-9);
    EXPECT_NEAR(planet.rect.center().x(), width / 2, 1e-9);
    // The tolerance leaves room for an alpha held in steps of 1/255: 0.92 becomes 235/255, about
    // 0.9216.
    EXPECT_NEAR(planet.paint.color.alphaF(), 0.92, 0.003);
  }
}

TEST(SkyBackgroundsTest, LagoonSurfaceGlowSitsAboveTheArea) {
  const RecordingCanvas canvas = recordSky(scene::bgOceanLagoon, {1000, 400}, 12.4);
  // The glow is the second shape drawn. Its centre lies 32 pixels above the top edge, so only its
  // lower part reaches into the picture, and at 1160 pixels it is wider than the 1000 pixel area.
  const RecordedShape& glow = canvas.shapes()[1];
  EXPECT_NEAR(glow.rect.center().y(), -0.08 * 400, 1e-9);
  EXPECT_NEAR(glow.rect.center().x(), 500, 1e-9);
  EXPECT_NEAR(glow.rect.width(), 2 * 0.58 * 1000, 1e-9);
  // Six shafts that widen to 2.5 times their width at the bottom.
  for (size_t i = 2; i < 8; ++i) {
    // The outline runs round the shaft: top left, top right, bottom right, bottom left. That is
    // why the top width is corner 1 minus corner 0 but the bottom width is corner 2 minus corner
    // 3.
    const auto& corners = canvas.shapes()[i].path.elements();
    const double top = corners[1].points[0].x() - corners[0].points[0].x();
    const double bottom = corners[2].points[0].x() - corners[3].points[0].x();
    EXPECT_NEAR(bottom, 2.5 * top, 1e-9);
  }
  EXPECT_EQ(canvas.shapes().back().kind, Kind::path);
}

TEST(SkyBackgroundsTest, SakuraBlossomsKeepTheirPixelRadius) {
  // Radii in pixels, in drawing order. They stay the same from 320 by 180 up to 2560 by 1440, so
  // the first blossom is 52 pixels wide at each of the three sizes.
  const double radii[] = {26, 22, 24, 19, 20, 25, 22};
  for (QSizeF size : {QSizeF(320, 180), QSizeF(1360, 500), QSizeF(2560, 1440)}) {
    const RecordingCanvas canvas = recordSky(scene::bgSakuraWind, size, 12.4);
    std::vector<QRectF> blossoms;
    for (const RecordedShape& shape : canvas.shapes()) {
      if (shape.kind == Kind::oval && shape.paint.blurSigma == 7) blossoms.push_back(shape.rect);
    }
    ASSERT_EQ(blossoms.size(), 7u);
    for (size_t j = 0; j < 7; ++j) EXPECT_NEAR(blossoms[j].width(), 2 * radii[j], 1e-9);
    // No glow in this scene: a spring sky lit by its shafts alone.
    for (const RecordedShape& shape : canvas.shapes()) {
      // The gradient is tested first because a shape may have none, and its kind can only be read
      // when there is one.
      EXPECT_FALSE(shape.paint.gradient &&
                   shape.paint.gradient->kind == DrawGradient::Kind::radial);
    }
  }
}

TEST(SkyBackgroundsTest, PrismOpensOneLayerThatErasesOnlyTheMoon) {
  const RecordingCanvas canvas = recordSky(scene::bgStarlightPrism, {680, 360}, 12.4);
  ASSERT_EQ(canvas.layers().size(), 1u);
  const RecordedLayer& layer = canvas.layers()[0];
  // A layer covers the shapes from firstShape up to, but not including, endShape. Here those are
  // the moon and the shape that bites into it. Clearing inside the layer takes away the moon's
  // pixels and leaves the sky below; without the layer it would cut a hole in the whole picture.
  ASSERT_EQ(layer.endShape - layer.firstShape, 2u);
  EXPECT_FALSE(canvas.shapes()[layer.firstShape].paint.clear);
  EXPECT_TRUE(canvas.shapes()[layer.firstShape + 1].paint.clear);
  EXPECT_EQ(layer.endShape, canvas.shapes().size());

  // Through the bite the sky, ribbons and halo show; the lit side is the moon's colour.
  QImage image(680, 360, QImage::Format_ARGB32_Premultiplied);
  LiveScenePainter(LiveSceneKind::magicalPrism, true, false).paintInto(image, 12.4, {0, 0});
  // With m = 34.2 and the moon at (544, 100.8), the samples fall at about (532, 96) in the bite,
  // (571, 111) on the lit side, and (500, 101) outside the disc at 1.3 times m.
  const double m = 0.095 * 360;
  const QPointF moon(0.8 * 680, 0.28 * 360);
  const QRgb bitten = image.pixel((moon + QPointF(-0.36 * m, -0.14 * m)).toPoint());
  const QRgb lit = image.pixel((moon + QPointF(0.8 * m, 0.3 * m)).toPoint());
  const QRgb beside = image.pixel((moon + QPointF(-1.3 * m, 0)).toPoint());
  // An alpha below 255 would mean that the erasing had gone through the sky as well.
  EXPECT_EQ(qAlpha(bitten), 255);
  EXPECT_LT(qRed(bitten), 200);
  // The sky is not one flat colour, so the bite only has to come near the colour beside the moon,
  // within 40 steps a channel.
  EXPECT_NEAR(qRed(bitten), qRed(beside), 40);
  EXPECT_NEAR(qBlue(bitten), qBlue(beside), 40);
  EXPECT_GT(qRed(lit), 240);
  EXPECT_GT(qGreen(lit), 230);
}

TEST(SkyBackgroundsTest, DragonCloudsCarryALitRimUnderTheirBodies) {
  const RecordingCanvas canvas = recordSky(scene::bgDragonSkies, {680, 360}, 12.4);
  std::vector<const RecordedShape*> bodies;
  std::vector<const RecordedShape*> rims;
  for (const RecordedShape& shape : canvas.shapes()) {
    if (shape.kind != Kind::oval) continue;
    if (shape.paint.blurSigma == 12) bodies.push_back(&shape);
    if (shape.paint.blurSigma == 8) rims.push_back(&shape);
  }
  ASSERT_EQ(bodies.size(), 5u);
  ASSERT_EQ(rims.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const double w = bodies[i]->rect.width();
    // Both pointers lead into the same list of shapes, so the lower address was recorded first:
    // each body is drawn before its rim. The rim is under the body in the sense of lower on the
    // picture. A body 200 wide has a rim 170 wide whose centre is 12 pixels further down.
    EXPECT_LT(bodies[i], rims[i]);
    EXPECT_NEAR(rims[i]->rect.width(), 0.85 * w, 1e-9);
    EXPECT_NEAR(rims[i]->rect.center().y() - bodies[i]->rect.center().y(), 0.06 * w, 1e-9);
  }
  // Three ridges close the picture.
  const auto& shapes = canvas.shapes();
  for (size_t k = shapes.size() - 3; k < shapes.size(); ++k) EXPECT_EQ(shapes[k].kind, Kind::path);
}

// The looks as a person sees them: the average colour of each at the harness size.
TEST(SkyBackgroundsTest, EachSceneHasItsColouring) {
  struct Look {
    LiveSceneKind kind;
    // Takes the average red, green and blue, each from 0 to 255. A plain function pointer is
    // enough because the lambdas below capture nothing.
    bool (*fits)(double r, double g, double b);
  };
  const Look looks[] = {
      {LiveSceneKind::cloudKingdom, [](double r, double, double b) { return b > 200 && b > r; }},
      {LiveSceneKind::noirRain,
       [](double r, double g, double b) { return r > g && r > b && r < 60; }},
      {LiveSceneKind::gothamSignal, [](double r, double, double b) { return b >= r && b < 60; }},
      {LiveSceneKind::oceanLagoon, [](double r, double g, double b) { return g > r && b > r; }},
      {LiveSceneKind::shonenEmbers, [](double r, double g, double b) { return r > g && r > b; }},
      {LiveSceneKind::magicalPrism, [](double r, double g, double b) { return b > g && r > g; }},
      {LiveSceneKind::pastelDream, [](double r, double, double b) { return r > 240 && b > 200; }},
      {LiveSceneKind::starship, [](double r, double, double b) { return b > r && b < 90; }},
  };
  for (const Look& look : looks) {
    QImage image(680, 360, QImage::Format_ARGB32_Premultiplied);
    LiveScenePainter(look.kind, true, false).paintInto(image, 12.4, {0, 0});
    double r = 0, g = 0, b = 0;
    int n = 0;
    // Every fourth pixel in both directions gives 170 * 90 = 15300 samples, plenty for an average.
    for (int y = 0; y < image.height(); y += 4) {
      for (int x = 0; x < image.width(); x += 4) {
        const QRgb p = image.pixel(x, y);
        // A scene has to cover its whole area; a see-through pixel would make the average depend
        // on more than the scene's own colours.
        ASSERT_EQ(qAlpha(p), 255) << liveSceneKindName(look.kind).toStdString();
        r += qRed(p);
        g += qGreen(p);
        b += qBlue(p);
        ++n;
      }
    }
    EXPECT_TRUE(look.fits(r / n, g / n, b / n)) << liveSceneKindName(look.kind).toStdString() << " "
                                                << r / n << " " << g / n << " " << b / n;
  }
}

}  // namespace
}  // namespace nolvex
