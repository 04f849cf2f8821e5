/*
 * Computes the repeatable per-particle value that varies the touch drawings.
 */
#include "widgets/hero/TouchEffects.h"

#include <cmath>

namespace nolvex {

double touchHash(int seed, int k) {
  const double x = std::sin(k * 311.7 + seed * 127.1) * 43758.5453;
  return x - std::floor(x);
}

}  // namespace nolvex
