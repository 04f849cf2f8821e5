#pragma once
// The geometry of the dashboard's two small graphs: a sparkline over a series and a grid of day
// squares shaded by a count, computed as plain values so the painters only draw them.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace nolvex {

namespace ActivityGraphStyle {
inline constexpr double kSparkHeight = 34;
inline constexpr double kSparkInset = 1.5;
inline constexpr double kSparkBaseWidth = 1.5;
inline constexpr double kSparkBaseOpacity = 0.25;
inline constexpr double kSparkAreaOpacity = 0.16;
inline constexpr double kSparkLineWidth = 1.6;
inline constexpr double kSparkDotRadius = 2.4;
inline constexpr double kGridHeight = 46;
inline constexpr double kGridGap = 2;
inline constexpr double kGridMinCell = 4;
inline constexpr double kGridMaxCell = 9;
inline constexpr double kGridRadius = 1.8;
inline constexpr double kGridEmptyOpacity = 0.07;
inline constexpr double kGridLeastOpacity = 0.28;
}  // namespace ActivityGraphStyle

// What a sparkline draws: nothing, only a faint base line (no value above 0), or the points of
// its line, oldest first, the last one carrying the dot.
struct SparkGeometry {
  std::optional<QLineF> baseline;
  std::vector<QPointF> points;
  bool empty() const { return !baseline && points.empty(); }
};

SparkGeometry sparkGeometry(const std::vector<double>& values, QSizeF size);

// One day's square of the activity grid and its opacity.
struct GridSquare {
  QRectF square;
  double opacity = 0;
  bool operator==(const GridSquare&) const = default;
};

// The side of a square for a grid of that height: (height − 12) ÷ 7 within 4 … 9.
double activityGridCell(double height);
// Seven squares a column, oldest at the top left; columns that start beyond the width (the
// latest values) are left out.
std::vector<GridSquare> activityGridSquares(const std::vector<int>& counts, QSizeF size);

}  // namespace nolvex
