/*
 * Turns series of numbers into the points, lines and squares of two graphs for a given size. Both
 * scale by the largest value in their own series, so heights and shades are relative and cannot be
 * compared between graphs.
 */
#include "models/dashboard/ActivityGraphs.h"

#include <algorithm>

namespace nolvex {

SparkGeometry sparkGeometry(const std::vector<double>& values, QSizeF size) {
  SparkGeometry geometry;
  // A single value would make steps 0 below and divide by zero.
  if (values.size() < 2) return geometry;
  const double largest = std::max(0.0, *std::max_element(values.begin(), values.end()));
  const double w = size.width();
  const double h = size.height();
  if (largest <= 0) {
    geometry.baseline = QLineF(0, h - 1, w, h - 1);
    return geometry;
  }
  const double steps = static_cast<double>(values.size() - 1);
  geometry.points.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double x = static_cast<double>(i) * w / steps;
    // y grows downward, so the largest value lands one inset below the top and 0 one inset above
    // the bottom. At height 34, half the largest gives 34 - 0.5 * 31 - 1.5 = 17.
    const double y = h - (values[i] / largest) * (h - 2 * ActivityGraphStyle::kSparkInset) -
                     ActivityGraphStyle::kSparkInset;
    geometry.points.emplace_back(x, y);
  }
  return geometry;
}

// The 12 equals six gaps of 2 between seven squares, so at height 46 the cell is about 4.86 and a
// column fills the height. Below 40 the minimum cell makes the column taller than the height.
double activityGridCell(double height) {
  return std::clamp((height - 12) / 7, ActivityGraphStyle::kGridMinCell,
                    ActivityGraphStyle::kGridMaxCell);
}

std::vector<GridSquare> activityGridSquares(const std::vector<int>& counts, QSizeF size) {
  std::vector<GridSquare> squares;
  if (counts.empty()) return squares;
  const double cell = activityGridCell(size.height());
  const double pitch = cell + ActivityGraphStyle::kGridGap;
  const int largest = std::max(0, *std::max_element(counts.begin(), counts.end()));
  squares.reserve(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double x = static_cast<double>(i / 7) * pitch;
    // Later columns lie further right, so the loop can stop here. Only the left edge is tested, so
    // the last column may reach past the width.
    if (x > size.width()) break;
    const double y = static_cast<double>(i % 7) * pitch;
    // With a largest count of 4, a count of 1 gives 0.28 + 0.72 * 1 / 4 = 0.46. Multiplying by the
    // double first keeps the division from being done in integers.
    const double opacity =
        counts[i] <= 0 || largest <= 0
            ? ActivityGraphStyle::kGridEmptyOpacity
            : ActivityGraphStyle::kGridLeastOpacity +
                  (1 - ActivityGraphStyle::kGridLeastOpacity) * counts[i] / largest;
    squares.push_back({QRectF(x, y, cell, cell), opacity});
  }
  return squares;
}

}  // namespace nolvex
