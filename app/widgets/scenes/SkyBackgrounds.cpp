/*
 * Composes seven full-area backgrounds, each from its own constant look and the scene time t.
 * Every routine fills the sky first and then paints from back to front, so the order of calls is
 * the depth of the picture. Movement comes straight from t through sines, drifts and ribbon
 * phases, with no state carried from frame to frame. Places are mostly shares of the width or
 * height, while some sways, stroke widths and blurs are plain pixels and look the same at every
 * size.
 */
#include "widgets/scenes/SkyBackgrounds.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/BackgroundFrame.h"
#include "widgets/scenes/LookDrawings.h"
#include "widgets/scenes/SceneDrawings.h"
#include "widgets/scenes/SceneHash.h"
#include "widgets/scenes/SkyLooks.h"

namespace nolvex::scene {

namespace {

// Only the phase depends on t. The thickness is turned into pixels here because drawAuroraRibbon
// takes it that way, while amplitude and level stay shares of the height.
void drawRibbonLook(DrawCanvas& canvas, QSizeF size, double t, const RibbonLook& look) {
  drawAuroraRibbon(canvas, size, QColor::fromRgba(look.left), QColor::fromRgba(look.right),
                   look.opacity, look.amplitude, look.phaseRate * t + look.phaseOffset,
                   look.thickness * size.height(), look.level);
}

// A quadrilateral filled with a linear gradient.
void drawSkyShaft(DrawCanvas& canvas, const std::array<QPointF, 4>& corners,
                  const DrawGradient& gradient) {
  DrawPath shaft;
  shaft.moveTo(corners[0]).lineTo(corners[1]).lineTo(corners[2]).lineTo(corners[3]).close();
  canvas.drawPath(shaft, DrawPaint::fill(gradient));
}

}  // namespace

void bgCloudKingdom(DrawCanvas& canvas, QSizeF size, double t) {
  const CloudKingdomLook& look = kCloudKingdomLook;
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  drawGlowLook(canvas, size, look.sun);
  // Three bands; the lower ones ride faster, and clouds of one band keep their distance.
  for (int i = 0; i < look.cloudCount; ++i) {
    // Clouds 0 and 3 share band 0, 1 and 4 band 1, 2 and 5 band 2. The bands ride at 0.58, 0.71
    // and 0.84 of the height, at 4.5, 7.5 and 10.5 pixels a second.
    const int band = i % look.bandCount;
    const double x = driftX(i, look.cloudSeed, look.cloudMargin,
                            look.bandSpeed + look.bandSpeedStep * band, size.width(), t);
    const double y = (look.bandLevel + look.bandLevelStep * band) * size.height();
    // Scales run from 0.75 to 1.5, so clouds are about 146 to 291 pixels across.
    drawPainterlyCloud(canvas, {x, y},
                       look.cloudScale + look.cloudScaleSpread * hash(i, look.cloudSeed + 1));
  }
}

void bgStarlightPrism(DrawCanvas& canvas, QSizeF size, double t) {
  const StarlightPrismLook& look = kStarlightPrismLook;
  const double shortest = std::min(size.width(), size.height());
  const QRectF whole(QPointF(0, 0), size);
  // Only the ribbons move: the sky under them and the moon over them are still pictures.
  canvas.drawStill(QStringLiteral("starlightPrism/sky"), whole, [&](DrawCanvas& still) {
    fillSky(still, size, SkyDirection::topLeftToBottomRight, look.sky, look.skyStops);
  });
  drawRibbonLook(canvas, size, t, look.upperRibbon);
  drawRibbonLook(canvas, size, t, look.lowerRibbon);
  const QPointF moon(look.moonX * size.width(), look.moonY * size.height());
  // With a shorter side of 1000 the moon's radius is 95 and the halo's 361, so the moon's picture
  // is 722 pixels square. Anything painted beyond the halo would need larger bounds.
  const double m = look.moonRadius * shortest;
  const auto around = [&](double radius) {
    return QRectF(moon.x() - radius, moon.y() - radius, 2 * radius, 2 * radius);
  };
  // The halo is the widest part of the moon's picture.
  const QRectF moonBounds = around(look.haloScale * m);
  canvas.drawStill(QStringLiteral("starlightPrism/moon"), moonBounds, [&](DrawCanvas& still) {
    softGlow(still, moon, QColor::fromRgba(look.haloColor), look.haloScale * m, look.haloOpacity);
    // The crescent is cut in a layer of its own, so that the erasing disc takes only the moon
    // and the sky, ribbons and halo show through the cut.
    still.beginLayer({.bounds = around(m)});
    still.drawCircle(moon, m, DrawPaint::fill(QColor::fromRgba(look.moonColor)));
    // The erasing disc sits up and to the left, which leaves the crescent at the lower right,
    // about half a moon radius thick at its widest. The disc reaches beyond the moon's bounds, but
    // there is nothing in the layer there to erase.
    still.drawCircle({moon.x() - look.biteLeft * m, moon.y() - look.biteUp * m},
                     look.biteScale * m, DrawPaint::eraser());
    still.endLayer();
  });
}

void bgPixelQuest(DrawCanvas& canvas, QSizeF size, double t) {
  const PixelQuestLook& look = kPixelQuestLook;
  const double shortest = std::min(size.width(), size.height());
  const QRectF whole(QPointF(0, 0), size);
  // Only the ribbon moves: the sky under it and the moon and hills over it are still pictures.
  canvas.drawStill(QStringLiteral("pixelQuest/sky"), whole, [&](DrawCanvas& still) {
    fillSky(still, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  });
  drawRibbonLook(canvas, size, t, look.ribbon);
  // Sky and land are two pictures because the ribbon has to pass between them; in a single picture
  // it could not lie over the sky and behind the hills.
  canvas.drawStill(QStringLiteral("pixelQuest/land"), whole, [&](DrawCanvas& still) {
    drawGlowLook(still, size, look.moonGlow);
    still.drawCircle({look.moonGlow.x * size.width(), look.moonGlow.y * size.height()},
                     look.moonRadius * shortest, DrawPaint::fill(QColor::fromRgba(look.moonColor)));
    drawRidgeLook(still, size, look.farRidge);
    drawRidgeLook(still, size, look.nearRidge);
    // Painted after both ridges so that the light falls on the hills instead of being hidden by
    // them.
    drawGlowLook(still, size, look.groundGlow);
  });
}

void bgDragonSkies(DrawCanvas& canvas, QSizeF size, double t) {
  const DragonSkiesLook& look = kDragonSkiesLook;
  const double shortest = std::min(size.width(), size.height());
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  drawGlowLook(canvas, size, look.sunGlow);
  const QPointF sun(look.sunGlow.x * size.width(), look.sunGlow.y * size.height());
  const double sunRadius = look.sunRadius * shortest;
  // The rim colour ends at opacity 0, so the disc has no hard edge and melts into the glow around
  // the same centre.
  const QGradientStops sunStops{
      {0.0, atOpacity(QColor::fromRgba(look.sunCore), look.sunCoreOpacity)},
      {1.0, atOpacity(QColor::fromRgba(look.sunRim), 0)}};
  canvas.drawCircle(sun, sunRadius, DrawPaint::fill(DrawGradient::radial(sun, sunRadius, sunStops)));
  const OvalCloudLook& clouds = look.clouds;
  const DrawPaint body =
      DrawPaint::fill(atOpacity(QColor::fromRgba(clouds.color), clouds.opacity), clouds.blur);
  const DrawPaint rim =
      DrawPaint::fill(atOpacity(QColor::fromRgba(look.rimColor), look.rimOpacity), look.rimBlur);
  for (int i = 0; i < clouds.count; ++i) {
    const OvalCloud cloud = ovalCloudAt(clouds, i, size, t);
    const double w = cloud.width;
    const QPointF c = cloud.centre;
    canvas.drawOval(QRectF(c.x() - w / 2, c.y() - clouds.heightShare * w / 2, w,
                           clouds.heightShare * w),
                    body);
    // For a body 100 pixels wide the rim is 85 × 11 with its centre 6 pixels lower, from 0.5 to
    // 11.5 pixels below the body's centre. A later cloud can cover the rim of an earlier one.
    const double rimW = look.rimWidth * w;
    const double rimH = look.rimHeight * w;
    canvas.drawOval(QRectF(c.x() - rimW / 2, c.y() + look.rimDrop * w - rimH / 2, rimW, rimH), rim);
  }
  // The ridges come last, in array order, so they hide the low parts of sun and clouds and each
  // covers the ridge before it.
  for (const RidgeLook& ridge : look.ridges) drawRidgeLook(canvas, size, ridge);
}

void bgSakuraWind(DrawCanvas& canvas, QSizeF size, double t) {
  const SakuraWindLook& look = kSakuraWindLook;
  const double w = size.width();
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  // The shafts lean to the left and sway slowly.
  const QGradientStops shaftStops{{0.0, atOpacity(Qt::white, look.shaftOpacity)},
                                  {1.0, atOpacity(Qt::white, 0)}};
  for (int i = 0; i < look.shaftCount; ++i) {
    // The shafts start near 0.28, 0.52 and 0.76 of the width and swing by 0.03 either way in about
    // 52 seconds. Adding i inside the sine keeps them out of step.
    const double x0 = (0.28 + 0.24 * i + 0.03 * std::sin(i + 0.12 * t)) * w;
    // Top and foot are both 0.12 of the width wide, with the foot 0.26 further left. The
    // gradient's axis leans the same way, so the fade tilts with the shaft.
    drawSkyShaft(canvas, {{{x0, 0}, {x0 + 0.12 * w, 0}, {x0 - 0.14 * w, h}, {x0 - 0.26 * w, h}}},
                 DrawGradient::linear({x0, 0}, {x0 - 0.18 * w, h}, shaftStops));
  }
  drawRidgeLook(canvas, size, look.farRidge);
  drawRidgeLook(canvas, size, look.nearRidge);
  // At most 5 pixels either way, in about 10.5 seconds. The branch's start is fixed outside the
  // left edge, its middle takes 0.4 of the sway and its tip all of it, so it bends rather than
  // slides.
  const double sway = 5 * std::sin(0.6 * t);
  DrawPath branch;
  branch.moveTo({-10, 0.12 * h}).quadTo({0.11 * w, 0.16 * h + 0.4 * sway}, {0.23 * w, 0.08 * h + sway});
  canvas.drawPath(branch, DrawPaint::strokeOf(atOpacity(QColor::fromRgba(look.branchColor),
                                                        look.branchOpacity),
                                              look.branchWidth, Qt::RoundCap));
  // The blossoms keep their pixel radius at every size; they sway with the branch.
  for (size_t j = 0; j < look.blossoms.size(); ++j) {
    const BlossomLook& blossom = look.blossoms[j];
    const QRgb color = j % 2 == 0 ? look.evenBlossom : look.oddBlossom;
    // The clusters move at most 3 pixels sideways and 1.5 up or down. The last two, near the right
    // edge, have no branch under them but follow the same sway.
    canvas.drawCircle({blossom.fx * w + 0.6 * sway, blossom.fy * h + 0.3 * sway}, blossom.radius,
                      DrawPaint::fill(atOpacity(QColor::fromRgba(color), look.blossomOpacity),
                                      look.blossomBlur));
  }
}

void bgOceanLagoon(DrawCanvas& canvas, QSizeF size, double t) {
  const OceanLagoonLook& look = kOceanLagoonLook;
  const double w = size.width();
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  // The centre lies above the area, so only the lower part of the glow shows. At 1000 × 600 it
  // sits at y = -48 with a radius of 580 and reaches down to 532.
  softGlow(canvas, {look.surface.x * w, look.surface.y * h}, QColor::fromRgba(look.surface.color),
           look.surface.radius * w, look.surface.opacity);
  const QGradientStops shaftStops{
      {0.0, atOpacity(QColor::fromRgba(look.shaftTop), look.shaftTopOpacity)},
      {look.shaftMiddleStop, atOpacity(QColor::fromRgba(look.shaftMiddle), look.shaftMiddleOpacity)},
      {1.0, QColor(Qt::transparent)}};
  // The shafts pivot: the top swings 28 pixels, the foot 11.2 the other way, and each widens to
  // 2.5 times its width at the bottom.
  for (int i = 0; i < look.shaftCount; ++i) {
    // Neighbouring shafts are 1.2 radians apart, so they swing one after another, each in about
    // 11.4 seconds.
    const double sway = 28 * std::sin(1.2 * i + 0.55 * t);
    const double width = 18 + 32 * hash(i, look.shaftSeed);
    const double d = (0.08 + 0.17 * i) * w;
    // With d = 100, a sway of 28 and a width of 20, the top spans 128 to 148 and the foot 52.8 to
    // 102.8. The fade runs straight down and ignores the sway, so its depth stays the same.
    drawSkyShaft(canvas,
                 {{{d + sway, 0},
                   {d + sway + width, 0},
                   {d - 0.4 * sway - 36 + 2.5 * width, h},
                   {d - 0.4 * sway - 36, h}}},
                 DrawGradient::linear({d, 0}, {d, h}, shaftStops));
  }
  // Painted last so that the shafts end behind the sea floor.
  drawRidgeLook(canvas, size, look.seaFloor);
}

void bgStarship(DrawCanvas& canvas, QSizeF size, double t) {
  const StarshipLook& look = kStarshipLook;
  const double w = size.width();
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topLeftToBottomRight, look.sky, look.skyStops);
  // The nebulae drift only sideways, at rates of 0.1, 0.09 and 0.13, so they keep shifting against
  // each other; the three together repeat after about 628 seconds.
  drawGlowLookAt(canvas, size, look.blueNebula,
                 {(look.blueNebula.x + 0.05 * std::sin(0.1 * t)) * w, look.blueNebula.y * h});
  drawGlowLookAt(canvas, size, look.violetNebula,
                 {(look.violetNebula.x + 0.05 * std::cos(0.09 * t)) * w, look.violetNebula.y * h});
  drawGlowLookAt(canvas, size, look.tealNebula,
                 {(look.tealNebula.x + 0.06 * std::sin(0.13 * t + 1.5)) * w, look.tealNebula.y * h});
  // The curvature follows the height alone, so the top is at 0.8 of the height at any width.
  const QPointF planet(0.5 * w, look.planetCentre * h);
  // At a height of 600 the centre is at 1470 and the radius 990, which puts the top at 480. The
  // disc is about 945 pixels wide at the bottom edge, so a wider area shows sky in both corners.
  const double radius = look.planetRadius * h;
  DrawPaint atmosphere = DrawPaint::strokeOf(
      atOpacity(QColor::fromRgba(look.atmosphere), look.atmosphereOpacity), look.atmosphereWidth);
  atmosphere.blurSigma = look.atmosphereBlur;
  // The stroke is centred on the rim and must come before the planet, which covers its inner half
  // and leaves the glow mainly outside. At an opacity of 0.92 a trace still shows through.
  canvas.drawCircle(planet, radius, atmosphere);
  canvas.drawCircle(planet, radius,
                    DrawPaint::fill(atOpacity(QColor::fromRgba(look.planetColor), look.planetOpacity)));
}

}  // namespace nolvex::scene
