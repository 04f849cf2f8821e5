/*
 * Counts the level up from 1 until the next threshold lies above the points, then measures the
 * position inside that level.
 */
#include "models/task/LevelProgress.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

namespace {

// Level n starts at n(n+1)/2 - 1 points: 0, 2, 5, 9, 14, ...
double threshold(int level) {
  return static_cast<double>(level) * (level + 1) / 2.0 - 1.0;
}

}  // namespace

LevelProgress LevelProgress::fromXp(double points) {
  const double x = std::isfinite(points) && points > 0 ? points : 0.0;
  int level = 1;
  while (level < kMaxLevel && threshold(level + 1) <= x) ++level;
  // For 7 points the level is 3, which starts at 5, with 2 points into a span of 4.
  return LevelProgress{level, x - threshold(level), threshold(level + 1) - threshold(level)};
}

double LevelProgress::fractionToNext() const {
  if (!(span > 0)) return 0;
  // At kMaxLevel the points can run past the span, so the share is held at 1.
  return std::clamp(into / span, 0.0, 1.0);
}

}  // namespace nolvex
