/*
 * Seeds a generator from the system's random source and draws fractions and list indexes from it.
 */
#include "models/companion/CompanionRandom.h"

#include <QRandomGenerator>

namespace nolvex {

CompanionRng platformSeededRng() {
  return CompanionRng(QRandomGenerator::system()->generate());
}

double drawUnit(CompanionRng& rng) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

int drawIndex(CompanionRng& rng, int count) {
  // The distribution needs a range that is not reversed, and a count of 0 would ask for 0 to -1. A
  // count of 1 returns without using a draw.
  if (count <= 1) return 0;
  return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

}  // namespace nolvex
