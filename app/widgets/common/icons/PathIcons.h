#pragma once
// Icons the bundled icon font lacks, drawn as strokes on the font's 24-unit grid so that they
// sit beside its glyphs at the same size.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace nolvex {

// Whether `icon` names one of these icons.
bool isPathIcon(const QString& icon);
// Draws the icon centred in rect at the size (the side of its 24-unit grid) in color; false,
// drawing nothing, for a name that is not one of these icons.
bool paintPathIcon(QPainter& painter, const QRectF& rect, const QString& icon, double size,
                   const QColor& color);

}  // namespace nolvex
