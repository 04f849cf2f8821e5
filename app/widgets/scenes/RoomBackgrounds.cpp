/*
 * Paints each background as a gradient over the whole area, then glows, discs or clouds on top, so
 * the order of calls is the order of depth. Movement comes from sines of the scene time t and from
 * seeded hashes of an element's index, so the same t and size give the same frame. The pastel and
 * candy skies share one routine and differ only in their look.
 */
#include "widgets/scenes/RoomBackgrounds.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/BackgroundFrame.h"
#include "widgets/scenes/LookDrawings.h"
#include "widgets/scenes/RoomLooks.h"
#include "widgets/scenes/SceneDrawings.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex::scene {

namespace {

// The glows sway by shares of the width around their own x. The first follows a sine and the
// second a cosine, so at t = 0 the first is at its place and the second is at the full extent of
// its sway.
void drawPuffedSky(DrawCanvas& canvas, QSizeF size, double t, const PuffedSkyLook& look) {
  const double w = size.width();
  const double h = size.height();
  const double shortest = std::min(w, h);
  fillSky(canvas, size, SkyDirection::topLeftToBottomRight, look.sky, look.skyStops);
  drawGlowLookAt(canvas, size, look.firstGlow,
                 {(look.firstGlow.x + look.firstSway * std::sin(look.firstSwayRate * t)) * w,
                  look.firstGlow.y * h});
  drawGlowLookAt(canvas, size, look.secondGlow,
                 {(look.secondGlow.x + look.secondSway * std::cos(look.secondSwayRate * t)) * w,
                  look.secondGlow.y * h});
  const DrawPaint puff = DrawPaint::fill(atOpacity(Qt::white, look.puffOpacity), look.puffBlur);
  // Dividing by the last index puts the first puff on the left edge and the last on the right:
  // five puffs stand at 0, 0.25, 0.5, 0.75 and 1 of the width. A look needs at least two puffs, or
  // this divisor is 0.
  const int last = look.puffCount - 1;
  for (int i = 0; i < look.puffCount; ++i) {
    // The sway here is in pixels, unlike that of the glows, and i shifts the phase so that
    // neighbouring puffs do not move in step.
    const QPointF centre(static_cast<double>(i) / last * w +
                             look.puffSway * std::sin(i + look.puffSwayRate * t),
                         look.puffLevel * h);
    canvas.drawCircle(centre, look.puffRadius * shortest, puff);
  }
}

}  // namespace

void bgCafeLofi(DrawCanvas& canvas, QSizeF size, double t) {
  const CafeLofiLook& look = kCafeLofiLook;
  const double w = size.width();
  const double h = size.height();
  fillSky(canvas, size, SkyDirection::topLeftToBottomRight, look.sky);
  drawGlowLook(canvas, size, look.warmGlow);
  drawGlowLook(canvas, size, look.amberGlow);
  // The discs stay in place and breathe, each at its own phase, every 4π seconds.
  for (int i = 0; i < look.bokehCount; ++i) {
    // Place and radius use three consecutive seeds and no t, which keeps each disc fixed; only the
    // opacity below changes with time.
    const QPointF centre(hash(i, look.bokehSeed) * w,
                         (look.bokehLevel + look.bokehLevelSpread * hash(i, look.bokehSeed + 1)) * h);
    const double radius = look.bokehRadius + look.bokehRadiusSpread * hash(i, look.bokehSeed + 2);
    // The factor runs from 0.44 to 1, so a disc dims but does not go out.
    const double opacity = look.bokehOpacity * (0.72 + 0.28 * std::sin(i + 0.5 * t));
    canvas.drawCircle(
        centre, radius,
        DrawPaint::fill(atOpacity(QColor::fromRgba(look.bokehColors[static_cast<size_t>(i % 4)]),
                                  opacity),
                        radius / 2));
  }
}

void bgStormyStudy(DrawCanvas& canvas, QSizeF size, double t) {
  const StormyStudyLook& look = kStormyStudyLook;
  fillSky(canvas, size, SkyDirection::topToBottom, look.sky, look.skyStops);
  // The lightning lights the sky behind the clouds, which are painted over it.
  drawGlowLook(canvas, size, look.lightning, flashStrength(look.flashRate, look.flashThreshold, t));
  drawOvalClouds(canvas, size, t, look.clouds);
}

void bgCozyAsmr(DrawCanvas& canvas, QSizeF size, double t) {
  const CozyAsmrLook& look = kCozyAsmrLook;
  fillSky(canvas, size, SkyDirection::topRightToBottomLeft, look.sky);
  // Between 0.76 and 1.
  const double flicker = 0.88 + 0.08 * std::sin(3.1 * t) + 0.04 * std::sin(6.7 * t + 1.2);
  // One flicker value drives both opacity and radius of both warm glows, so they shrink as they
  // dim and act as a single light; the cool glow stays steady.
  drawGlowLook(canvas, size, look.largeWarm, flicker, flicker);
  drawGlowLook(canvas, size, look.smallWarm, flicker, flicker);
  drawGlowLook(canvas, size, look.cool);
}

void bgNightOwl(DrawCanvas& canvas, QSizeF size, double t) {
  const NightOwlLook& look = kNightOwlLook;
  fillSky(canvas, size, SkyDirection::topLeftToBottomRight, look.sky);
  drawGlowLook(canvas, size, look.blue);
  // Swings between 0.8 and 1 of the glow's opacity, once in about 15.7 seconds (2π / 0.4).
  drawGlowLook(canvas, size, look.warm, 0.9 + 0.1 * std::sin(0.4 * t));
}

void bgPastelDream(DrawCanvas& canvas, QSizeF size, double t) {
  drawPuffedSky(canvas, size, t, kPastelDreamLook);
}

void bgCandyPop(DrawCanvas& canvas, QSizeF size, double t) {
  drawPuffedSky(canvas, size, t, kCandyPopLook);
}

}  // namespace nolvex::scene
