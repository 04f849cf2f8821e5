#pragma once
// Draws one icon of the bundled icon font by its symbol name.

#include <QPainter>
#include <QPointF>
#include <QString>

namespace nolvex {

// The glyph fills a square of `size` logical pixels with its top-left corner at topLeft.
void drawIconGlyph(QPainter& painter, const QString& name, QPointF topLeft, double size,
                   const QColor& color);

}  // namespace nolvex
