#pragma once
// Where the month view puts its day cells: seven equal columns inside side margins, rows as tall
// as the width suggests but never shorter than the text needs.

#include <QPointF>
#include <QRectF>
#include <optional>

namespace nolvex {

class MonthLayout {
 public:
  static constexpr double kSideMargin = 12;
  static constexpr double kWidthPerHeight = 1.15;

  // The smallest cell height for the text scale in effect: a 38-point number plus room below.
  static double minCellHeight(double textScale);

  MonthLayout(double width, int rows, double textScale);

  double cellWidth() const { return cellWidth_; }
  double rowHeight() const { return rowHeight_; }
  double height() const { return rowHeight_ * rows_; }
  // The slot of cell i, counted row by row from the top left.
  QRectF cellRect(int cell) const;
  // The cell under the point, none outside the grid.
  std::optional<int> cellAt(QPointF point) const;

 private:
  int rows_;
  double cellWidth_;
  double rowHeight_;
};

}  // namespace nolvex
