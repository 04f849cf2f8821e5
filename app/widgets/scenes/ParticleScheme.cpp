/*
 * Holds the small conversions of the particle layers: sine to a 0 to 1 share, colour to fill,
 * radians to degrees.
 */
#include "widgets/scenes/ParticleScheme.h"

#include <cmath>
#include <numbers>

namespace nolvex::scene {

double pulse(double x) {
  return 0.5 + 0.5 * std::sin(x);
}

DrawPaint particleFill(QRgb color, double opacity, double blurSigma) {
  return DrawPaint::fill(atOpacity(QColor::fromRgba(color), opacity), blurSigma);
}

double degreesOf(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

}  // namespace nolvex::scene
