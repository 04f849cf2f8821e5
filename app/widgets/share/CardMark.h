#pragma once
// The product mark every card carries behind its content: the script word over its katakana
// line, both softly shadowed; it never depends on the signature switch.

#include <QPointF>
#include <QSizeF>

class QPainter;
class QRectF;

namespace nolvex {

// The mark's sizes on the cards.
inline constexpr double kCardMarkPosterSize = 34;
inline constexpr double kCardMarkStackSize = 24;

// The box the mark of that size takes.
QSizeF cardMarkSize(double size);

// Paints the mark of that size with its top-left at the given point.
void paintCardMark(QPainter& painter, QPointF topLeft, double size);

// Paints the mark centred horizontally in the box and placed vertically at the alignment
// (-1 top, 0 middle, 1 bottom).
void paintCardMarkIn(QPainter& painter, const QRectF& box, double size, double alignmentY);

}  // namespace nolvex
