/*
 * Lays tiles of equal size out in rows that fill a given width, and finds the tile at a point or
 * the tiles in a vertical range. The column count and tile width are set once from the width, and
 * the other methods compute from them.
 */
#include "models/board/GalleryGrid.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

GalleryGrid GalleryGrid::forViewWidth(double viewWidth) {
  return forInnerWidth(viewWidth - 2 * kMargin);
}

GalleryGrid GalleryGrid::forInnerWidth(double innerWidth) {
  const double width = std::max(0.0, innerWidth);
  GalleryGrid grid;
  // Rounding up adds a column instead of letting tiles grow far past the target width. The minimum
  // of one keeps the later divisions by columns valid at zero width.
  grid.columns = std::max(1, static_cast<int>(std::ceil(width / (kTargetTileWidth + kGap))));
  grid.tileWidth = std::max(0.0, (width - kGap * (grid.columns - 1)) / grid.columns);
  return grid;
}

QRectF GalleryGrid::tileRect(int index) const {
  const int row = index / columns;
  const int column = index % columns;
  return {kMargin + column * (tileWidth + kGap), kMargin + row * (kTileHeight + kGap), tileWidth,
          kTileHeight};
}

double GalleryGrid::contentHeight(int count) const {
  if (count <= 0) return 2 * kMargin;
  // Rounds up in integers: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  return 2 * kMargin + rows * kTileHeight + (rows - 1) * kGap;
}

std::optional<int> GalleryGrid::indexAt(QPointF point, int count) const {
  if (point.x() < kMargin || point.y() < kMargin) return std::nullopt;
  const int row = static_cast<int>((point.y() - kMargin) / (kTileHeight + kGap));
  const int column = static_cast<int>((point.x() - kMargin) / (tileWidth + kGap));
  if (column >= columns) return std::nullopt;
  const int index = row * columns + column;
  // The divisions above count the gap after a tile as part of it, so the tile's own rectangle has
  // the last word.
  if (index >= count || !tileRect(index).contains(point)) return std::nullopt;
  return index;
}

std::pair<int, int> GalleryGrid::rowsBetween(double top, double bottom, int count) const {
  const double pitch = kTileHeight + kGap;
  int firstRow = std::max(0, static_cast<int>(std::floor((top - kMargin) / pitch)));
  // A top in the gap under a row starts with the next row.
  if (top >= kMargin + firstRow * pitch + kTileHeight) ++firstRow;
  const int lastRow = std::max(0, static_cast<int>(std::floor((bottom - kMargin) / pitch)));
  // The range is half-open and cut to count: with 3 columns, rows 1 to 2 and 8 tiles it is 3 to 8.
  const int first = std::min(count, firstRow * columns);
  const int end = std::min(count, (lastRow + 1) * columns);
  return {first, end};
}

std::vector<TaskBlock> galleryOrder(std::vector<TaskBlock> tasks) {
  // Newest first; the stable sort keeps tasks created at the same time in their given order.
  std::stable_sort(tasks.begin(), tasks.end(), [](const TaskBlock& a, const TaskBlock& b) {
    return a.createdAt > b.createdAt;
  });
  return tasks;
}

}  // namespace nolvex
