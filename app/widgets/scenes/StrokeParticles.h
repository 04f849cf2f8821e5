#pragma once
// The particle layers drawn with strokes: birds over drifting dots, the koi pond's ripple rings,
// and café steam with its falling specks.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

void ptSummerBreeze(DrawCanvas& canvas, QSizeF size, double t);
void ptKoiRipples(DrawCanvas& canvas, QSizeF size, double t);
void ptCafeSteam(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
