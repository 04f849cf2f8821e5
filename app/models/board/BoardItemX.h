#pragma once
// Read-only geometry views over a board card row; each returns a fresh value.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "data/tables/BoardItems.h"
#include "models/board/BoardItemKind.h"

namespace nolvex::BoardItemX {

QRectF rect(const BoardItem& item);
QPointF position(const BoardItem& item);
QSizeF size(const BoardItem& item);
// The card's own colour; none means the kind's colour.
std::optional<QColor> tint(const BoardItem& item);
BoardItemKind itemKind(const BoardItem& item);
// The axis-aligned box the card covers when drawn turned by its angle about its centre.
QRectF visualRect(const BoardItem& item);

}  // namespace nolvex::BoardItemX
