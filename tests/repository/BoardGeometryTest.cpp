/*
 * Pins down the board's pure geometry with small numbers that can be worked out by hand: stacking
 * and hits, free spots, groups, alignment, connection shapes and the viewport. The helpers build
 * rows in memory, so nothing is stored and no test depends on another. Screen positions are board
 * positions times the scale plus the offset, which is the rule behind the viewport numbers.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "models/board/BoardConnectionStyle.h"
#include "models/board/BoardItemKind.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardPlacement.h"
#include "models/board/BoardViewport.h"
#include "models/board/ConnectionGeometry.h"

namespace nolvex::testing {
namespace {

BoardItem item(const QString& id, double x, double y, double w = 100, double h = 100, qint64 z = 0,
               const char* kind = "note") {
  BoardItem row;
  row.id = id;
  row.kind = QString::fromLatin1(kind);
  row.x = x;
  row.y = y;
  row.width = w;
  row.height = h;
  row.z = z;
  return row;
}

BoardConnection link(const QString& from, const QString& to, const char* style = "bezier") {
  BoardConnection row;
  row.id = from + to;
  row.fromItemId = from;
  row.toItemId = to;
  row.style = QString::fromLatin1(style);
  return row;
}

// Expected values are rounded to one decimal, so they may be off by up to half a tenth.
void expectNear(QPointF actual, QPointF expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 0.05);
  EXPECT_NEAR(actual.y(), expected.y(), 0.05);
}

TEST(BoardGeometryTest, KindsAndStyles) {
  // Unknown text falls back to note, and to bezier for the styles below. Matching is by exact
  // case, which is why Elbow gives bezier while elbow is found.
  EXPECT_EQ(BoardItemKindX::parse("Note"), BoardItemKind::note);
  EXPECT_EQ(BoardItemKindX::parse("notes"), BoardItemKind::note);
  EXPECT_EQ(BoardItemKindX::parse(""), BoardItemKind::note);
  EXPECT_EQ(BoardItemKindX::parse("section"), BoardItemKind::section);
  EXPECT_EQ(BoardItemKindX::defaultSize(BoardItemKind::comment), QSizeF(160, 84));
  EXPECT_EQ(BoardItemKindX::minimumSize(BoardItemKind::section), QSizeF(160, 120));
  EXPECT_EQ(BoardConnectionStyleX::parse("Elbow"), BoardConnectionStyle::bezier);
  EXPECT_EQ(BoardConnectionStyleX::parse(""), BoardConnectionStyle::bezier);
  EXPECT_EQ(BoardConnectionStyleX::parse("elbow"), BoardConnectionStyle::elbow);
}

TEST(BoardGeometryTest, DepthAndFreeSpots) {
  EXPECT_EQ(nextZ({}), 1);
  EXPECT_EQ(nextZ({item("a", 0, 0, 1, 1, 3), item("b", 0, 0, 1, 1, 7), item("c", 0, 0, 1, 1, -2)}),
            8);
  // One above the highest depth, but at least 1: the highest here is -1, and the answer is 1, not
  // 0.
  EXPECT_EQ(nextZ({item("a", 0, 0, 1, 1, -5), item("b", 0, 0, 1, 1, -1)}), 1);
  EXPECT_EQ(freeSpotNear({}, {5, 6}, {10, 10}), QPointF(5, 6));
  EXPECT_EQ(freeSpotNear({item("a", -100, 0, 100, 100)}, {0, 0}, {10, 10}), QPointF(0, 0));
  // Steps go 28 right and down: at 28 the spot is still covered by the card, which is 50 wide, and
  // at 56 it is free.
  EXPECT_EQ(freeSpotNear({item("a", 0, 0, 50, 50)}, {0, 0}, {10, 10}), QPointF(56, 56));
  // The search ends after 40 steps, 40 × 28 = 1120, and gives that spot although the card still
  // covers it.
  EXPECT_EQ(freeSpotNear({item("a", -10, -10, 5000, 5000)}, {0, 0}, {10, 10}), QPointF(1120, 1120));
}

TEST(BoardGeometryTest, VisualRectsHitsAndStacking) {
  BoardItem turned = item("t", 0, 0, 200, 100);
  // A quarter turn swaps width and height about the centre (100, 50), so the box runs from x 50 to
  // 150 and from y -50 to 150.
  turned.angle = std::numbers::pi / 2;
  const QRectF box = BoardItemX::visualRect(turned);
  EXPECT_NEAR(box.width(), 100, 1e-9);
  EXPECT_NEAR(box.height(), 200, 1e-9);
  expectNear(box.center(), {100, 50});

  const auto section = item("s", 0, 0, 500, 500, 9, "section");
  const auto note = item("n", 10, 10, 100, 100, 1);
  // Sections lie under other cards whatever their depth, so the note at 1 wins over the section at
  // 9.
  EXPECT_EQ(itemAt({section, note}, {20, 20})->id, "n");
  EXPECT_EQ(itemAt({section, note}, {110, 20})->id, "s");
  EXPECT_FALSE(itemAt({note}, {110, 20}));
  const auto inner = item("i", 0, 0, 300, 300, 10, "section");
  EXPECT_EQ(itemAt({section, inner}, {200, 200})->id, "i");
  const auto drawn = stackedForDrawing({note, inner, section});
  EXPECT_EQ(drawn[0].id, "s");
  EXPECT_EQ(drawn[1].id, "i");
  EXPECT_EQ(drawn[2].id, "n");
  EXPECT_EQ(contentBounds({note, section}), QRectF(0, 0, 500, 500));
  EXPECT_FALSE(contentBounds({}));
}

// Cards of equal depth keep the order of their list: the one drawn last is the one hit.
TEST(BoardGeometryTest, EqualDepthsKeepListOrderForDrawingAndHits) {
  const auto first = item("first", 0, 0, 100, 100, 3);
  const auto second = item("second", 50, 50, 100, 100, 3);
  const auto low = item("low", 0, 0, 200, 200, 1);
  const auto stacked = stackedByDepth({first, second, low});
  EXPECT_EQ(stacked[0].id, "low");
  EXPECT_EQ(stacked[1].id, "first");
  EXPECT_EQ(stacked[2].id, "second");
  EXPECT_EQ(itemAt({first, second, low}, {75, 75})->id, "second");
  // The same point and cards as above in another order: the later of the two with equal depth
  // wins, so sorting has to be stable.
  EXPECT_EQ(itemAt({second, first, low}, {75, 75})->id, "first");
  EXPECT_EQ(itemAt({first, second, low}, {180, 20})->id, "low");
  const auto s1 = item("s1", 0, 0, 400, 400, 2, "section");
  const auto s2 = item("s2", 0, 0, 400, 400, 2, "section");
  EXPECT_EQ(itemAt({s1, s2}, {300, 300})->id, "s2");
}

TEST(BoardGeometryTest, GroupsAlignmentAndDistribution) {
  BoardItem a = item("a", 0, 0);
  BoardItem b = item("b", 50, 10);
  BoardItem c = item("c", 400, 20);
  a.groupId = b.groupId = QStringLiteral("g");
  EXPECT_EQ(groupMembers({a, b, c}, a).size(), 2u);
  EXPECT_EQ(groupMembers({a, b, c}, c).size(), 1u);
  EXPECT_TRUE(alignedPositions({a}, BoardAlign::left).empty());
  EXPECT_TRUE(distributedPositions({a, b}, BoardDistribute::horizontal).empty());
  const auto right = alignedPositions({a, c}, BoardAlign::right);
  EXPECT_EQ(right[0].second, QPointF(400, 0));
  // The span 0 to 500 less three widths of 100 leaves 200, or 100 for each of two gaps, which puts
  // b at 200. The input order does not matter, as the cards are taken by position.
  const auto spread = distributedPositions({c, a, b}, BoardDistribute::horizontal);
  ASSERT_EQ(spread.size(), 3u);
  EXPECT_EQ(spread[0], std::make_pair(QString("a"), QPointF(0, 0)));
  EXPECT_EQ(spread[1], std::make_pair(QString("b"), QPointF(200, 10)));
  EXPECT_EQ(spread[2], std::make_pair(QString("c"), QPointF(400, 20)));
  // The cards need 300 but span only 120, so the gap stays at 0 instead of going negative, and
  // they are packed edge to edge from the first.
  const auto packed = distributedPositions({item("a", 0, 0), item("b", 10, 0), item("c", 20, 0)},
                                           BoardDistribute::horizontal);
  EXPECT_EQ(packed[2].second, QPointF(200, 0));
}

TEST(BoardGeometryTest, ConnectionShapesAndHits) {
  EXPECT_TRUE(connectionExists({link("a", "b")}, "b", "a"));
  EXPECT_FALSE(connectionExists({link("a", "b")}, "a", "c"));
  const QRectF from(0, 0, 100, 100);
  const QRectF to(300, 200, 100, 100);
  const ConnectionGeometry curve = connectionGeometry(from, to, BoardConnectionStyle::bezier);
  expectNear(curve.start, {100, 50});
  expectNear(curve.end, {300, 250});
  // The ends are 282.8 apart, and 0.45 of that, 127.3, is how far each control reaches out
  // sideways.
  expectNear(curve.startControl, {227.3, 50});
  expectNear(curve.endControl, {172.7, 250});
  EXPECT_EQ(elbowPoints(from, to), QList<QPointF>({{100, 50}, {0, 50}, {0, 250}, {300, 250}}));
  const ConnectionGeometry near =
      connectionGeometry(QRectF(0, 0, 10, 10), QRectF(30, 0, 10, 10), BoardConnectionStyle::bezier);
  expectNear(near.startControl, {50, 5});

  QHash<QString, BoardItem> cards{{"a", item("a", 0, 0)}, {"b", item("b", 300, 0)}};
  const auto straight = link("a", "b", "straight");
  EXPECT_EQ(connectionAt({straight}, cards, {200, 55}, 10)->id, straight.id);
  // The line runs along y = 50, so this point is exactly 10 away and misses, while the one 5 away
  // hits.
  EXPECT_FALSE(connectionAt({straight}, cards, {200, 60}, 10));
  EXPECT_FALSE(connectionAt({link("a", "z", "straight")}, cards, {200, 50}, 10));
  expectNear(connectionLabelAnchor(from, to, BoardConnectionStyle::elbow), {0, 250});
}

TEST(BoardGeometryTest, BezierControlsReachAtLeast40AndAtMost220) {
  const ConnectionGeometry far = connectionGeometry(
      QRectF(0, 0, 100, 100), QRectF(1100, 0, 100, 100), BoardConnectionStyle::bezier);
  expectNear(far.start, {100, 50});
  expectNear(far.startControl, {320, 50});
  expectNear(far.endControl, {880, 50});
}

// The tolerance is 10 view pixels in board units; only points strictly closer hit.
TEST(BoardGeometryTest, ConnectionHitsStopJustShortOfTenViewPixels) {
  QHash<QString, BoardItem> cards{{"a", item("a", 0, 0)}, {"b", item("b", 300, 0)}};
  const auto straight = link("a", "b", "straight");
  for (const double scale : {0.5, 2.0}) {
    // At scale 0.5 the tolerance is 20 board units, so y = 70 misses and 69.98 hits; at 2.0 it is
    // 5.
    const double tolerance = 10 / scale;
    EXPECT_FALSE(connectionAt({straight}, cards, {200, 50 + 10 / scale}, tolerance)) << scale;
    EXPECT_TRUE(connectionAt({straight}, cards, {200, 50 + 9.99 / scale}, tolerance)) << scale;
  }
}

TEST(BoardGeometryTest, ZoomingOutStopsAtTheSmallestScaleAroundTheFocalPoint) {
  BoardViewport out{{40, -20}, 1};
  const QPointF focal(300, 200);
  const QPointF under = out.screenToBoard(focal);
  for (int i = 0; i < 12; ++i) out = out.zoomAt(focal, 0.5);
  EXPECT_DOUBLE_EQ(out.scale, BoardViewport::kMinScale);
  expectNear(out.screenToBoard(focal), under);
}

TEST(BoardGeometryTest, FitInATinyViewKeepsOnePixelOfRoom) {
  struct Case {
    QRectF rect;
    double scale;
  };
  // One pixel of room over a width of 4 gives 0.25. Over 40 it would give 0.025, which is raised
  // to 0.1.
  for (const Case& c : {Case{{0, 0, 4, 2}, 0.25}, Case{{0, 0, 40, 2}, 0.1}}) {
    EXPECT_DOUBLE_EQ(BoardViewport::fit(c.rect, {50, 50}).scale, c.scale) << c.rect.width();
  }
  EXPECT_EQ(BoardViewport::fit(QRectF(5, 5, 0, 0), {800, 600}), BoardViewport{});
}

TEST(BoardGeometryTest, ViewportZoomAndFit) {
  const BoardViewport zoomed = BoardViewport{}.zoomAt({100, 100}, 2);
  EXPECT_EQ(zoomed.scale, 2);
  // Board point (100, 100) must stay under the focal point: 100 × 2 - 100 = 100.
  EXPECT_EQ(zoomed.offset, QPointF(-100, -100));
  BoardViewport far;
  for (int i = 0; i < 10; ++i) far = far.zoomAt({50, 50}, 2);
  EXPECT_EQ(far.scale, 4);
  expectNear(far.screenToBoard({50, 50}), {50, 50});
  const BoardViewport fitted = BoardViewport::fit(QRectF(0, 0, 10, 10), {1000, 800});
  EXPECT_EQ(fitted.scale, 4);
  // The scale is capped at 4, so the content is 40 pixels square and is centred: (1000 - 40) / 2 =
  // 480 and (800 - 40) / 2 = 380.
  EXPECT_EQ(fitted.offset, QPointF(480, 380));
  EXPECT_EQ(BoardViewport::fit(QRectF(0, 0, 10, 10), {0, 800}), BoardViewport{});
}

}  // namespace
}  // namespace nolvex::testing
