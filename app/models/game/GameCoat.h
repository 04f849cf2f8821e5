#pragma once
// The tint a dodge run earns the bunny's coat as its score passes each milestone.

#include <QRgb>
#include <optional>

namespace nolvex {

struct GameCoat {
  // The tint of the highest milestone the score reaches; none below 25.
  static std::optional<QRgb> tintFor(int score);
};

}  // namespace nolvex
