#pragma once
// Draws the glows and ridges of the backgrounds from their looks.

#include <QPointF>
#include <QRgb>
#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

struct GlowLook;
struct RidgeLook;

// The glow at its place, or centred at `centre` when one is given, its opacity multiplied by
// `strength` and its radius by `grow`.
void drawGlowLook(DrawCanvas& canvas, QSizeF size, const GlowLook& glow, double strength = 1,
                  double grow = 1);
void drawGlowLookAt(DrawCanvas& canvas, QSizeF size, const GlowLook& glow, QPointF centre,
                    double strength = 1);
void drawRidgeLook(DrawCanvas& canvas, QSizeF size, const RidgeLook& ridge);

// A layer of blurred oval clouds drifting right: cloud i drifts with the seed, margin m and
// speed `speed + speedStep × i`; it is `width + widthSpread × h(i, seed + 2)` wide and
// `heightShare` of that high, centred at `(level + levelSpread × h(i, seed + 1)) × H`.
struct OvalCloudLook {
  int count;
  int seed;
  double margin;
  double speed, speedStep;
  double width, widthSpread;
  double heightShare;
  double level, levelSpread;
  QRgb color;
  double opacity;
  double blur;
};
// The centre and size of cloud i at scene time t.
struct OvalCloud {
  QPointF centre;
  double width;
};
OvalCloud ovalCloudAt(const OvalCloudLook& look, int i, QSizeF size, double t);
void drawOvalClouds(DrawCanvas& canvas, QSizeF size, double t, const OvalCloudLook& look);

}  // namespace nolvex::scene
