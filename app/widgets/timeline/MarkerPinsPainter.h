#pragma once
// Paints the pins of the markers and pings of the visible window on the ruler strip's bottom.

#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

#include "models/timeline/MarkerPins.h"
#include "theme/TarpinColors.h"

namespace nolvex {

// The selected ping in full accent2, the others at alpha 0.72, each at its own scale.
void paintMarkerPins(QPainter& painter, const std::vector<MarkerPin>& pins,
                     const std::optional<QString>& selectedPingId, const TarpinColors& colors);

}  // namespace nolvex
