#pragma once
// A game's hearts, counted in half hearts: a hit takes one whole heart.

#include <algorithm>

namespace nolvex {

struct GameHearts {
  int maxHalves = 6;
  int halves = 6;

  // One whole heart less, never below none.
  void damage() { halves = std::clamp(halves - 2, 0, maxHalves); }
  void reset() { halves = maxHalves; }
  bool hasHalfHeart() const { return halves % 2 != 0; }
};

}  // namespace nolvex
