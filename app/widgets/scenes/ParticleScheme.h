#pragma once
// What every particle layer shares: the per-particle values drawn from consecutive seeds, the
// pulse, the opacity rule, and the helpers that turn radians and opacities into paints.

#include <QColor>
#include <QRgb>

#include "widgets/common/draw/DrawPaint.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex::scene {

// The values of particle `index` from a block of seeds starting at `firstSeed`: value k
// (1, 2, 3 …) is hash(index, firstSeed + k − 1), each in [0, 1) and the same in every frame.
class ParticleValues {
 public:
  ParticleValues(int index, int firstSeed) : index_(index), firstSeed_(firstSeed) {}
  double operator()(int k) const { return hash(index_, firstSeed_ + k - 1); }

 private:
  int index_;
  int firstSeed_;
};

// 0.5 + 0.5 sin(x), in 0 … 1.
double pulse(double x);

// An opacity that a formula takes below 0 draws nothing (nor does one that is not a number).
inline bool particleShows(double opacity) {
  return opacity >= 0;
}

// The colour at that opacity, as a filled paint, optionally blurred.
DrawPaint particleFill(QRgb color, double opacity, double blurSigma = 0);

// Radians to the degrees the canvas turns by.
double degreesOf(double radians);

}  // namespace nolvex::scene
