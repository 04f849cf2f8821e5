#pragma once
// The drafting grid behind the whole canvas: 16 px squares, every fifth line stronger.

#include <QPainter>
#include <QRgb>
#include <QSizeF>

namespace nolvex {

inline constexpr double kDraftingGridStep = 16;

// Fixed to the canvas: it never moves with time or scrolling.
void paintDraftingGrid(QPainter& painter, QSizeF size, QRgb minor, QRgb major);

}  // namespace nolvex
