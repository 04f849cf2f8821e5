#pragma once
// The gallery's order and grid geometry: tiles of the user's tasks, newest first, in as many
// columns as fit the width.

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

struct GalleryGrid {
  static constexpr double kMargin = 14;
  static constexpr double kGap = 10;
  // A column is at most this wide before another one fits beside it.
  static constexpr double kTargetTileWidth = 190;
  static constexpr double kTileHeight = 132;

  int columns = 1;
  double tileWidth = 0;

  // For the width of the whole view, margins included.
  static GalleryGrid forViewWidth(double viewWidth);
  // For the width inside the margins.
  static GalleryGrid forInnerWidth(double innerWidth);

  // The tile of the index, in content coordinates (margins included, no scrolling).
  QRectF tileRect(int index) const;
  // The height of the content holding that many tiles, margins included.
  double contentHeight(int count) const;
  // The index of the tile under the content point, if any of the count tiles lies there.
  std::optional<int> indexAt(QPointF point, int count) const;
  // The first and one past the last index of the tiles whose rows meet [top, bottom).
  std::pair<int, int> rowsBetween(double top, double bottom, int count) const;
};

// The tasks newest created first; equal creation times keep their given order.
std::vector<TaskBlock> galleryOrder(std::vector<TaskBlock> tasks);

}  // namespace nolvex
