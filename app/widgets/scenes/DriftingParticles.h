#pragma once
// The particle layers whose particles travel through the scene and wrap around its edges:
// petals, leaves, snow, seeds, pollen, sparkles, hearts, bubbles, embers, crystal and warm dust.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

void ptSakuraPetals(DrawCanvas& canvas, QSizeF size, double t);
void ptMapleLeaves(DrawCanvas& canvas, QSizeF size, double t);
void ptSnowflakes(DrawCanvas& canvas, QSizeF size, double t);
void ptDandelions(DrawCanvas& canvas, QSizeF size, double t);
void ptGoldenPollen(DrawCanvas& canvas, QSizeF size, double t);
void ptCandySparkles(DrawCanvas& canvas, QSizeF size, double t);
void ptPastelHearts(DrawCanvas& canvas, QSizeF size, double t);
void ptPearlBubbles(DrawCanvas& canvas, QSizeF size, double t);
void ptEmbers(DrawCanvas& canvas, QSizeF size, double t);
void ptCrystalDust(DrawCanvas& canvas, QSizeF size, double t);
void ptWarmDust(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
