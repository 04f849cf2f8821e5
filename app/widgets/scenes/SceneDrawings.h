#pragma once
// The drawings the painted backgrounds are composed from: soft glow, mountain ridge, skyline,
// painterly cloud and aurora ribbon. Each is a pure function of its arguments.

#include <QColor>
#include <QPointF>
#include <QSizeF>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

// A disc of that radius filled with a radial gradient from the colour at the opacity in the
// centre to nothing at the rim; nothing at all for a radius or opacity not above 0.
void softGlow(DrawCanvas& canvas, QPointF centre, const QColor& color, double radius,
              double opacity);

// Number of crest points of a ridge.
inline constexpr int kRidgeCrestPoints = 15;
// The crest height of point k as a share of the height: between base − 1.05 amplitude and
// base + 0.5 amplitude.
double ridgeCrest(int k, int seed, double amplitude, double base);
// A ridge silhouette from a smooth crest down to the bottom edge, filled with the colour (its
// alpha the opacity); the same for every time.
void drawMountainRidge(DrawCanvas& canvas, QSizeF size, const QColor& color, int seed,
                       double amplitude, double base);

// One row of a skyline: the seed, building heights as shares of the height, the colour of the
// buildings, whether roofs carry spires and crowns (else water tanks) and the share of window
// slots that can be lit.
struct SkylineRow {
  int salt = 0;
  double minH = 0;
  double maxH = 0;
  QColor color;
  bool spires = false;
  double litShare = 0;
};
// Buildings across the whole width from x = −8, with their windows at scene time t.
void drawSkylineRow(DrawCanvas& canvas, QSizeF size, double t, const QColor& windowColor,
                    const SkylineRow& row);
// Two rows of buildings, the near one lower and more lit, over a ground haze in the far colour.
void drawSkyline(DrawCanvas& canvas, QSizeF size, const QColor& farColor, bool spires,
                 const QColor& nearColor, double t, int salt, const QColor& windowColor);

// A cloud of five puffs in three blurred passes (shadow, body, highlight); at scale 1 about
// 194 pixels across.
void drawPainterlyCloud(DrawCanvas& canvas, QPointF centre, double scale);

// An undulating band of light across the width at `level` × height, stroked `thickness` wide
// and blurred, fading in from the left edge and out at the right.
void drawAuroraRibbon(DrawCanvas& canvas, QSizeF size, const QColor& left, const QColor& right,
                      double opacity, double amplitude, double phase, double thickness,
                      double level);

}  // namespace nolvex::scene
