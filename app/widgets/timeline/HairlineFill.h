#pragma once
// Thin straight lines drawn as one-pixel fills: a stroke narrower than a pixel is shown as a
// pixel-wide line whose opacity is scaled by its width, which costs a fraction of a stroked line.

#include <QColor>
#include <QPainter>

namespace nolvex {

// The colour of a one-pixel line standing in for a stroke of that width (at most 1).
QColor hairlineColor(const QColor& color, double strokeWidth);

// A line centred on x from top to bottom, or on y from left to right.
void fillVerticalHairline(QPainter& painter, double x, double top, double bottom,
                          const QColor& color);
void fillHorizontalHairline(QPainter& painter, double y, double left, double right,
                            const QColor& color);

}  // namespace nolvex
