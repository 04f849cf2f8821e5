#pragma once
// The time ruler strip (labelled ticks and minor dots) and the gridlines behind the lanes.

#include <QPainter>
#include <QSizeF>

#include "models/timeline/RulerLayout.h"
#include "theme/TarpinColors.h"

namespace nolvex {

inline constexpr double kRulerLabelTop = 6;
inline constexpr double kRulerLabelSize = 11;

void paintRuler(QPainter& painter, const RulerLayout& ruler, QSizeF size,
                const TarpinColors& colors);
// One vertical line in the grid colour per major tick, over the lane stack's height.
void paintGridlines(QPainter& painter, const RulerLayout& ruler, double height,
                    const TarpinColors& colors);

}  // namespace nolvex
