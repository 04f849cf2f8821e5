#pragma once
// The placement rules every writer and view of a board shares: the stacking depth and free spot
// of a new card, content bounds, paint and hit order, groups, alignment and distribution.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "data/tables/BoardItems.h"

namespace nolvex {

enum class BoardAlign { left, right, top, bottom, centerH, centerV };
enum class BoardDistribute { horizontal, vertical };

// Card id to new top-left point, in the order of the cards given.
using BoardPositions = std::vector<std::pair<QString, QPointF>>;

// One above the highest depth, counting from 0: an empty board gives 1.
qint64 nextZ(const std::vector<BoardItem>& items);
// The first of 40 spots stepped 28 right and 28 down from start whose rectangle overlaps no
// card; the 41st spot untested when all are taken. Touching edges do not overlap.
QPointF freeSpotNear(const std::vector<BoardItem>& items, QPointF start, QSizeF size);
std::optional<QRectF> contentBounds(const std::vector<BoardItem>& items);
std::optional<QRectF> visualContentBounds(const std::vector<BoardItem>& items);
// Lowest depth first; cards of equal depth keep their order.
std::vector<BoardItem> stackedByDepth(const std::vector<BoardItem>& items);
// Sections by depth, then every other card by depth.
std::vector<BoardItem> stackedForDrawing(const std::vector<BoardItem>& items);
// The highest card under the point that is not a section, else the highest section hit.
std::optional<BoardItem> itemAt(const std::vector<BoardItem>& items, QPointF point);
// The cards sharing the card's group, in list order; the card alone when it has none.
std::vector<BoardItem> groupMembers(const std::vector<BoardItem>& items, const BoardItem& item);
// Empty for fewer than two cards.
BoardPositions alignedPositions(const std::vector<BoardItem>& items, BoardAlign align);
// Empty for fewer than three cards; equal gaps between the outermost, never negative.
BoardPositions distributedPositions(const std::vector<BoardItem>& items,
                                    BoardDistribute distribute);

}  // namespace nolvex
