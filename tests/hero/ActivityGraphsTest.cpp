/*
 * Checks the geometry of the sparkline and the activity grid as plain numbers, then the widgets
 * that draw them. The geometry functions take values and a size and need no widget; the view tests
 * cover when a setter asks for a repaint and what reaches the pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "models/dashboard/ActivityGraphs.h"
#include "support/AppFixture.h"
#include "widgets/hero/ActivityGraphViews.h"

namespace nolvex {
namespace {

const QSizeF kSparkSize(280, 34);
const QSizeF kGridSize(280, 46);

TEST(SparklineGeometry, FewerThanTwoValuesDrawNothing) {
  EXPECT_TRUE(sparkGeometry({}, kSparkSize).empty());
  EXPECT_TRUE(sparkGeometry({42}, kSparkSize).empty());
}

TEST(SparklineGeometry, AllZerosDrawOnlyTheBaseLine) {
  const SparkGeometry geometry = sparkGeometry({0, 0, 0}, kSparkSize);
  ASSERT_TRUE(geometry.baseline.has_value());
  EXPECT_EQ(*geometry.baseline, QLineF(0, 33, 280, 33));
  EXPECT_TRUE(geometry.points.empty());
}

TEST(SparklineGeometry, LargestTouchesTheTopInsetAndZeroTheBottomInset) {
  const SparkGeometry geometry = sparkGeometry({0, 30, 60, 15, 60}, kSparkSize);
  ASSERT_EQ(geometry.points.size(), 5u);
  EXPECT_FALSE(geometry.baseline.has_value());
  // Values scale by the largest, here 60, over the 31 units between 1.5 and 32.5, so 30 lands
  // halfway at 17.
  EXPECT_DOUBLE_EQ(geometry.points[0].y(), 32.5);
  EXPECT_DOUBLE_EQ(geometry.points[2].y(), 1.5);
  EXPECT_DOUBLE_EQ(geometry.points[1].y(), 17.0);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(geometry.points[i].x(), i * 280.0 / 4);
  EXPECT_EQ(geometry.points.back(), QPointF(280, 1.5));
}

TEST(ActivityGridGeometry, CellSizeOpacitiesAndColumns) {
  // Seven rows with six gaps of 2 leave (46 − 12) / 7. A height of 20 would give about 1.1 and 200
  // about 26.9, so the limits 4 and 9 apply.
  EXPECT_NEAR(activityGridCell(46), 34.0 / 7, 1e-9);
  EXPECT_DOUBLE_EQ(activityGridCell(20), 4);
  EXPECT_DOUBLE_EQ(activityGridCell(200), 9);

  std::vector<int> counts(280, 0);
  counts[0] = 2;
  counts[8] = 8;
  counts[279] = 4;
  const auto squares = activityGridSquares(counts, kGridSize);
  ASSERT_EQ(squares.size(), 280u);
  const double pitch = 34.0 / 7 + 2;
  // Squares run down columns of seven, so index 8 is the second row of the second column.
  EXPECT_DOUBLE_EQ(squares[8].square.x(), pitch);
  EXPECT_DOUBLE_EQ(squares[8].square.y(), pitch);
  EXPECT_NEAR(squares.back().square.right() + 2, 274.3, 0.1);
  EXPECT_DOUBLE_EQ(squares[1].opacity, 0.07);
  EXPECT_DOUBLE_EQ(squares[8].opacity, 1.0);
  // Zero has its own faint value; other counts scale by the largest, 8, so 2 gives 0.46 and 4
  // gives 0.64.
  EXPECT_DOUBLE_EQ(squares[0].opacity, 0.28 + 0.72 * 2 / 8);
  EXPECT_DOUBLE_EQ(squares[279].opacity, 0.28 + 0.72 * 4 / 8);
}

TEST(ActivityGridGeometry, NarrowHostLeavesOutTheLatestValues) {
  EXPECT_TRUE(activityGridSquares({}, kGridSize).empty());
  const std::vector<int> counts(280, 1);
  const auto squares = activityGridSquares(counts, QSizeF(100, 46));
  const double pitch = 34.0 / 7 + 2;
  // 100 / 6.86 is 14.6, so 15 columns are kept; the last starts at 96 and may be cut by the edge.
  const auto columns = static_cast<std::size_t>(100 / pitch) + 1;
  EXPECT_EQ(squares.size(), columns * 7);
  for (const auto& square : squares) EXPECT_LE(square.square.x(), 100);
}

class GraphViews : public testing::AppFixture {};

TEST_F(GraphViews, RepaintOnlyForANewListOrColour) {
  Sparkline spark;
  EXPECT_TRUE(spark.setValues({1, 2}, 0xFFFFFFFF));
  EXPECT_FALSE(spark.setValues({1, 2}, 0xFFFFFFFF));
  EXPECT_TRUE(spark.setValues({1, 2}, 0xFF00FF00));
  ActivityGrid grid;
  EXPECT_TRUE(grid.setCounts({1}, 0xFFFFFFFF));
  EXPECT_FALSE(grid.setCounts({1}, 0xFFFFFFFF));
  EXPECT_TRUE(grid.setCounts({1, 0}, 0xFFFFFFFF));
}

TEST_F(GraphViews, SparklineEndsInItsDot) {
  Sparkline spark;
  spark.resize(280, 34);
  spark.setValues({0, 10, 5, 10}, 0xFFFF0000);
  QImage image(280, 34, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  spark.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  // The last point is at (280, 1.5), so its dot covers this pixel. At x = 140 the line runs near y
  // = 9, which leaves the pixel at y = 2 clear.
  EXPECT_GT(qAlpha(image.pixel(278, 2)), 200);
  EXPECT_EQ(qAlpha(image.pixel(140, 2)), 0);
}

}  // namespace
}  // namespace nolvex
