/*
 * Turns a width, a row count and a text scale into cell sizes once, then maps both ways between
 * cell numbers and points. At width 724 and scale 1 the cells are (724 - 24) / 7 = 100 wide and
 * about 87 tall.
 */
#include "widgets/month/MonthLayout.h"

#include <algorithm>
#include <cmath>

#include "widgets/month/MonthGrid.h"

namespace nolvex {

namespace {

constexpr double kNumberTextSize = 38;
constexpr double kRoomBelowNumber = 18;

}  // namespace

double MonthLayout::minCellHeight(double textScale) {
  return kNumberTextSize * textScale + kRoomBelowNumber;
}

MonthLayout::MonthLayout(double width, int rows, double textScale)
    : rows_(rows),
      cellWidth_(std::max(0.0, (width - 2 * kSideMargin) / MonthGrid::kColumns)),
      rowHeight_(std::max(cellWidth_ / kWidthPerHeight, minCellHeight(textScale))) {}

QRectF MonthLayout::cellRect(int cell) const {
  const int row = cell / MonthGrid::kColumns;
  const int column = cell % MonthGrid::kColumns;
  return QRectF(kSideMargin + column * cellWidth_, row * rowHeight_, cellWidth_, rowHeight_);
}

std::optional<int> MonthLayout::cellAt(QPointF point) const {
  if (cellWidth_ <= 0) return std::nullopt;
  // Floor, unlike a plain cast, keeps a point just left of the margin at column -1, so it is
  // rejected instead of landing in column 0.
  const double column = std::floor((point.x() - kSideMargin) / cellWidth_);
  const double row = std::floor(point.y() / rowHeight_);
  if (column < 0 || column >= MonthGrid::kColumns || row < 0 || row >= rows_) return std::nullopt;
  return static_cast<int>(row) * MonthGrid::kColumns + static_cast<int>(column);
}

}  // namespace nolvex
