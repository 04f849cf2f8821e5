#pragma once
// The level reached from experience points, with the progress towards the next level.

namespace nolvex {

struct LevelProgress {
  static constexpr int kMaxLevel = 1000;

  int level = 1;
  double into = 0;  // points past this level's threshold
  double span = 2;  // points from this level's threshold to the next one's

  // Points that are not a finite positive number count as none.
  static LevelProgress fromXp(double points);
  // The share of the way to the next level, 0 to 1.
  double fractionToNext() const;

  bool operator==(const LevelProgress&) const = default;
};

}  // namespace nolvex
