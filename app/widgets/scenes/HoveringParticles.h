#pragma once
// The particle layers of lights that hover and twinkle in place: starlight with its shooting
// star, lanterns over fixed dots, forest fireflies, and moon mist's stars and rising motes.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

void ptStarlight(DrawCanvas& canvas, QSizeF size, double t);
void ptLanternFireflies(DrawCanvas& canvas, QSizeF size, double t);
void ptForestFireflies(DrawCanvas& canvas, QSizeF size, double t);
void ptMoonMist(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
