#pragma once
// The open-sky, underwater and space backgrounds: a sea of painterly clouds, a violet night with
// ribbons and a crescent, a northern light over mountains, a burning sunset, a spring sky with
// a blossoming branch, sun shafts under water, and deep space over a planet.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

void bgCloudKingdom(DrawCanvas& canvas, QSizeF size, double t);
void bgStarlightPrism(DrawCanvas& canvas, QSizeF size, double t);
void bgPixelQuest(DrawCanvas& canvas, QSizeF size, double t);
void bgDragonSkies(DrawCanvas& canvas, QSizeF size, double t);
void bgSakuraWind(DrawCanvas& canvas, QSizeF size, double t);
void bgOceanLagoon(DrawCanvas& canvas, QSizeF size, double t);
void bgStarship(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
