#include "widgets/scenes/SceneHash.h"

#include <cmath>

// Every particle and building of every scene sits where this hash puts it; an approximated sine
// or reordered arithmetic would move them all.
#if defined(__FAST_MATH__)
#error "The scene hash needs IEEE double arithmetic and the standard sine; build without fast-math."
#endif

namespace nolvex::scene {

double fractionOf(double x) {
  const double fraction = x - std::floor(x);
  // A tiny negative x rounds up to a whole 1; the largest value below 1 stands for it.
  return fraction < 1.0 ? fraction : std::nextafter(1.0, 0.0);
}

double wrapInto(double x, double m) {
  const double r = std::fmod(x, m);
  const double wrapped = r < 0 ? r + m : r;
  return wrapped < m ? wrapped : 0.0;
}

double hash(int a, int b) {
  const double x =
      std::sin(static_cast<double>(a) * 127.1 + static_cast<double>(b) * 311.7) * 43758.5453123;
  return fractionOf(x);
}

}  // namespace nolvex::scene
