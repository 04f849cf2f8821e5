#pragma once
// The six landscape backgrounds: three still seasons (spring meadow, autumn maple, winter
// snow), a golden summer afternoon, a hatched bunny meadow and a misty forest night.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

void bgSpringMeadow(DrawCanvas& canvas, QSizeF size);
void bgAutumnMaple(DrawCanvas& canvas, QSizeF size);
void bgWinterSnow(DrawCanvas& canvas, QSizeF size);
void bgGoldenSummer(DrawCanvas& canvas, QSizeF size, double t);
void bgBunnyMeadow(DrawCanvas& canvas, QSizeF size, double t);
void bgForestMist(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
