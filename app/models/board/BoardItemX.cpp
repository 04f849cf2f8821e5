/*
 * Derives geometry, colour and kind from a stored card row without changing it; the unrotated
 * rectangle is the base for the turned card's box.
 */
#include "models/board/BoardItemX.h"

#include <cmath>

namespace nolvex::BoardItemX {

QRectF rect(const BoardItem& item) {
  return QRectF(item.x, item.y, item.width, item.height);
}

QPointF position(const BoardItem& item) {
  return QPointF(item.x, item.y);
}

QSizeF size(const BoardItem& item) {
  return QSizeF(item.width, item.height);
}

std::optional<QColor> tint(const BoardItem& item) {
  if (!item.colorValue) return std::nullopt;
  return QColor::fromRgba(static_cast<QRgb>(*item.colorValue));
}

BoardItemKind itemKind(const BoardItem& item) {
  return BoardItemKindX::parse(item.kind);
}

QRectF visualRect(const BoardItem& item) {
  if (item.angle == 0) return rect(item);
  // Adding 0.0 turns a negative zero into a positive one.
  const double c = std::abs(std::cos(item.angle)) + 0.0;
  const double s = std::abs(std::sin(item.angle)) + 0.0;
  // The angle is in radians. A 200 by 100 card turned a quarter turn has c near 0 and s near 1, so
  // its box is about 100 wide and 200 high.
  const double width = item.width * c + item.height * s;
  const double height = item.width * s + item.height * c;
  QRectF box(0, 0, width, height);
  box.moveCenter(rect(item).center());
  return box;
}

}  // namespace nolvex::BoardItemX
