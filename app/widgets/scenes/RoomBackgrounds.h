#pragma once
// The room and mood backgrounds, mostly glows over a gradient: warm café lights out of focus,
// a stormy night sky, a dark room with a flickering light, a deep blue night, and the pastel
// and candy skies with their puffs.

#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

void bgCafeLofi(DrawCanvas& canvas, QSizeF size, double t);
void bgStormyStudy(DrawCanvas& canvas, QSizeF size, double t);
void bgCozyAsmr(DrawCanvas& canvas, QSizeF size, double t);
void bgNightOwl(DrawCanvas& canvas, QSizeF size, double t);
void bgPastelDream(DrawCanvas& canvas, QSizeF size, double t);
void bgCandyPop(DrawCanvas& canvas, QSizeF size, double t);

}  // namespace nolvex::scene
