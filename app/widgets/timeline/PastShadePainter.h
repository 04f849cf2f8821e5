#pragma once
// The shading of the past over the lanes: a dim fill and 45° hatch lines fading toward now.

#include <QPainter>
#include <QSizeF>

#include "theme/TarpinColors.h"

namespace nolvex {

// Paints nothing when the area has no width (now at or before the view's left edge).
void paintPastShade(QPainter& painter, QSizeF size, const TarpinColors& colors);

}  // namespace nolvex
