/*
 * Looks up a scene kind's two routines in a fixed table and runs them on one canvas, background
 * first, so that the particles lie on top. The routines draw in plain size coordinates and are not
 * told the parallax; withDepth wraps each call in the transform for its layer's depth. paintInto
 * takes the same path for a QImage, setting up a painter and canvas before handing over to paint.
 */
#include "widgets/scenes/LiveScenePainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/scenes/CityBackgrounds.h"
#include "widgets/scenes/DriftingParticles.h"
#include "widgets/scenes/HoveringParticles.h"
#include "widgets/scenes/KoiPond.h"
#include "widgets/scenes/LandscapeBackgrounds.h"
#include "widgets/scenes/RoomBackgrounds.h"
#include "widgets/scenes/SkyBackgrounds.h"
#include "widgets/scenes/StreakParticles.h"
#include "widgets/scenes/StrokeParticles.h"

namespace nolvex {

namespace {

// Gives a background that takes no time the three-parameter signature the table stores. The
// function is a template argument, so each use is a separate plain function whose address can
// stand in a constexpr table.
template <void (*still)(DrawCanvas&, QSizeF)>
void drawStillBackground(DrawCanvas& canvas, QSizeF size, double) {
  still(canvas, size);
}

// By kind, in the order of the kinds. springMeadow and bunnyMeadow share their particles.
constexpr std::array<LiveSceneRoutines, kLiveSceneKindCount> kLiveSceneRoutines{{
    {scene::bgStarship, scene::ptStarlight},                                    // starship
    {scene::bgNeonTokyo, scene::ptNeonRain},                                     // mechaRain
    {scene::bgDragonSkies, scene::ptEmbers},                                       // shonenEmbers
    {scene::bgPixelQuest, scene::ptLanternFireflies},                             // pixelQuest
    {scene::bgSakuraWind, scene::ptSakuraPetals},                                 // sakuraWind
    {scene::bgStarlightPrism, scene::ptCrystalDust},                                  // magicalPrism
    {scene::bgCloudKingdom, scene::ptSummerBreeze},                                 // cloudKingdom
    {scene::bgOceanLagoon, scene::ptPearlBubbles},                                 // oceanLagoon
    {scene::bgNoirRain, scene::ptNoirRain},                                     // noirRain
    {scene::bgGothamSignal, scene::ptGothamSignal},                                 // gothamSignal
    {scene::bgPastelDream, scene::ptPastelHearts},                                 // pastelDream
    {scene::bgCozyAsmr, scene::ptWarmDust},                                     // cozyAsmr
    {scene::bgForestMist, scene::ptForestFireflies},                  // forestMist
    {scene::bgNightOwl, scene::ptMoonMist},                                     // nightOwl
    {scene::bgCandyPop, scene::ptCandySparkles},                                // candyPop
    {scene::bgGoldenSummer, scene::ptGoldenPollen},                   // goldenSummer
    {drawStillBackground<scene::bgSpringMeadow>, scene::ptDandelions},  // springMeadow
    {drawStillBackground<scene::bgAutumnMaple>, scene::ptMapleLeaves},  // autumnMaple
    {drawStillBackground<scene::bgWinterSnow>, scene::ptSnowflakes},    // winterSnow
    {scene::bgStormyStudy, scene::ptStormRain},                                    // stormyStudy
    {scene::bgCafeLofi, scene::ptCafeSteam},                                    // cafeLofi
    {scene::bgBunnyMeadow, scene::ptDandelions},                      // bunnyMeadow
    {scene::bgKoiPond, scene::ptKoiRipples},                                   // koiPond
}};

}  // namespace

// The kind's number is the table index, so a kind that is added or moved needs its row at the same
// position; the array size alone does not catch swapped rows.
LiveSceneRoutines liveSceneRoutines(LiveSceneKind kind) {
  const int index = static_cast<int>(kind);
  // A number outside the table yields two null routines, which paint tests before calling.
  if (index < 0 || index >= kLiveSceneKindCount) return {};
  return kLiveSceneRoutines[static_cast<size_t>(index)];
}

void LiveScenePainter::paint(DrawCanvas& canvas, QSizeF size, double t, QPointF parallax) const {
  // The negated comparisons turn away a NaN width or height as well as zero and negative ones;
  // withDepth divides by the shorter side.
  if (!(size.width() > 0) || !(size.height() > 0)) return;
  const LiveSceneRoutines routines = liveSceneRoutines(kind_);
  if (showBackground_ && routines.background) {
    withDepth(canvas, size, parallax, kBackgroundDepth,
              [&] { routines.background(canvas, size, t); });
  }
  if (showParticles_ && routines.particles) {
    withDepth(canvas, size, parallax, kParticleDepth, [&] { routines.particles(canvas, size, t); });
  }
}

void LiveScenePainter::paintInto(QImage& image, double t, QPointF parallax) const {
  if (image.isNull()) return;
  // Without this, old pixels would remain wherever the layers are translucent or draw nothing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PainterCanvas canvas(painter);
  // The painter works in logical units: an 800 x 400 image with pixel ratio 2 is painted as 400 x
  // 200.
  paint(canvas, image.deviceIndependentSize(), t, parallax);
}

bool LiveScenePainter::shouldRepaint(const LiveScenePainter& old) const {
  return kind_ != old.kind_ || showBackground_ != old.showBackground_ ||
         showParticles_ != old.showParticles_;
}

void LiveScenePainter::withDepth(DrawCanvas& canvas, QSizeF size, QPointF parallax, double depth,
                                 const std::function<void()>& draw) {
  // A parallax that is not a number has no direction: the layer stays where it is.
  const bool still = (parallax.x() == 0 && parallax.y() == 0) || !std::isfinite(parallax.x()) ||
                     !std::isfinite(parallax.y());
  if (still) {
    draw();
    return;
  }
  const double w = size.width();
  const double h = size.height();
  // For an 800 x 400 area and depth 16, s = 1 + 32 / 400 = 1.08: the height grows to 432, 16 more
  // at each end.
  const double s = 1 + 2 * depth / std::min(w, h);
  // The transform must end with this layer, because paint runs the next one on the same canvas.
  DrawCanvasSave saved(canvas);
  // Points pass through these calls in reverse: the centre moves to the origin along with the
  // parallax shift, then the layer is scaled, then moved back. The shift is therefore scaled too.
  canvas.translate(w / 2, h / 2);
  canvas.scale(s, s);
  canvas.translate(-w / 2 - parallax.x() * depth, -h / 2 - parallax.y() * depth);
  draw();
}

}  // namespace nolvex
