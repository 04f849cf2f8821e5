#pragma once
// The rain layers: slanted streaks that fall fast through the scene, plain in the storm and
// fading toward their top in the city nights, with the slow glossy drops of the neon rain.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

struct StreakLook;

// One layer of streaks as the look describes it.
void drawRainStreaks(DrawCanvas& canvas, QSizeF size, double t, const StreakLook& look);

void ptStormRain(DrawCanvas& canvas, QSizeF size, double t);
void ptNoirRain(DrawCanvas& canvas, QSizeF size, double t);
void ptGothamSignal(DrawCanvas& canvas, QSizeF size, double t);
void ptNeonRain(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
