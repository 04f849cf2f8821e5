#pragma once
// The koi pond seen from above: dark water lit from the upper left, pebbles, wandering patches
// of light, six koi that cruise and dart with a ripple, and lily pads floating over them.

#include <QPointF>
#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

struct KoiPalette;

void bgKoiPond(DrawCanvas& canvas, QSizeF size, double t);

// One fish of that length centred at the point, headed along the angle (radians), with its swim
// phase, bend, burst strength and number (which picks its markings).
void drawKoi(DrawCanvas& canvas, QPointF centre, const KoiPalette& palette, double heading,
             double length, double swimPhase, double bend, double burst, int number);

}  // namespace nolvex::scene
