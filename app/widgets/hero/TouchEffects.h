#pragma once
// The records the dashboard's touch layer hands its painter: the effect family of a pack, one
// short effect, one drifting bubble, and the hash that varies each drawing.

#include <QColor>
#include <QPointF>

namespace nolvex {

// The family of effects a theme pack answers touches with; the order is the one the layer and
// the painter branch on.
enum class AsmrTouch { bubble, rain, fire, snow, sparkle };

// One effect, fixed once made. White means the effect's own colours.
struct TouchEffect {
  QPointF position;
  double born = 0;  // layer clock seconds; may lie slightly in the future
  int seed = 0;     // 0 … 1048575
  bool flash = false;
  QColor tint = Qt::white;
  double scale = 1;
  bool rings = false;

  // How long the layer keeps it after it is born.
  double lifetime() const { return flash ? 3.2 : 1.6; }
};

// One bubble drifting up the layer until its centre reaches popY.
struct TouchBubble {
  double x = 0;
  double y = 0;
  double radius = 0;
  double rise = 0;   // pixels a second
  double phase = 0;  // radians of its sideways sway
  double popY = 0;
};

// fract(sin(k × 311.7 + seed × 127.1) × 43758.5453) in double precision, in [0, 1): the
// per-particle values of the touch drawings (not the scenes' hash: the factors are swapped).
double touchHash(int seed, int k);

}  // namespace nolvex
