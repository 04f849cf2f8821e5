#pragma once
// The density strip under far-zoomed lanes: per day a glow rising from the bottom and a bar.

#include <QPainter>
#include <QRgb>
#include <vector>

#include "models/timeline/DensityStrip.h"

namespace nolvex {

void paintDensityStrip(QPainter& painter, const std::vector<DensityMark>& marks, double height,
                       QRgb accent, QRgb success);

}  // namespace nolvex
