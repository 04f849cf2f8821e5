#pragma once
// The scale of each pin on the ruler strip: a pin new on screen grows from nothing, the dragged
// pin swells and settles back when let go, with a slight overshoot.

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/motion/Tween.h"
#include "models/timeline/MarkerPins.h"

namespace nolvex {

class MarkerPinMotion {
 public:
  static constexpr double kDraggedScale = 1.25;

  // Follows the pins on screen now and the one being dragged; a pin that left the screen is
  // forgotten, so it grows in again when it comes back.
  void follow(const std::vector<MarkerPin>& pins, const std::optional<QString>& dragged,
              FrameTime now, bool motion);
  // Sets each pin's scale as of now.
  void apply(std::vector<MarkerPin>& pins, FrameTime now) const;
  bool movingAt(FrameTime now) const;

 private:
  QHash<QString, Tween> scales_;
};

}  // namespace nolvex
