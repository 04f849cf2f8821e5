#pragma once
// The city nights: a red-lit noir city under lightning, a dark city with a signal and a
// searchlight in the clouds, and a neon city of towers, lights and light streaks.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

void bgNoirRain(DrawCanvas& canvas, QSizeF size, double t);
void bgGothamSignal(DrawCanvas& canvas, QSizeF size, double t);
void bgNeonTokyo(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
