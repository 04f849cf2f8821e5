/*
 * Picks a coat tint by comparing the score with a table of rising thresholds.
 */
#include "models/game/GameCoat.h"

#include <array>
#include <utility>

namespace nolvex {

std::optional<QRgb> GameCoat::tintFor(int score) {
  static constexpr std::array<std::pair<int, QRgb>, 4> kCoatMilestones{{
      {25, 0xFF8FD9A8},   // green
      {50, 0xFF8EC5FF},   // blue
      {100, 0xFFB9A2FF},  // violet
      {200, 0xFFFFD36B},  // gold
  }};
  std::optional<QRgb> tint;
  // Later matches overwrite earlier ones, so the thresholds must stay in ascending order: 120
  // passes 25, 50 and 100 and ends with violet.
  for (const auto& [threshold, colour] : kCoatMilestones) {
    if (score >= threshold) tint = colour;
  }
  return tint;
}

}  // namespace nolvex
