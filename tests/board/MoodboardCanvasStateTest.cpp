/*
 * Checks the arithmetic behind a live drag without a widget or a store. Each test that drags
 * something fills in the fields a pointer gesture leaves behind (mode, dragged id or start
 * positions, delta) and then asks the state for the cards or pages as they should be drawn now.
 * The answer is a copy with the dragged entries replaced, so the stored rows stay as they were.
 * The bool argument turns snapping on, and snapped values land on multiples of 40 board units.
 */
#include <gtest/gtest.h>

#include "widgets/board/MoodboardCanvasState.h"

namespace nolvex {
namespace {

BoardItem stateCard(const QString& id, double x, double y, double w, double h) {
  BoardItem item;
  item.id = id;
  item.kind = QStringLiteral("image");
  item.x = x;
  item.y = y;
  item.width = w;
  item.height = h;
  return item;
}

TEST(MoodboardCanvasStateTest, AMovedCardSnapsToTheGridUnlessAltIsHeld) {
  MoodboardCanvasState state;
  state._dragMode = MoodboardDragMode::move;
  state._dragItemId = QStringLiteral("a");
  state._dragStartPosition = QPointF(0, 0);
  state._dragDelta = QPointF(27, 13);
  // Card b lies off the grid at (5, 5), so it would come back as (0, 0) if snapping reached cards
  // that are not being dragged.
  const std::vector<BoardItem> stored{stateCard("a", 0, 0, 100, 100), stateCard("b", 5, 5, 9, 9)};
  const auto snapped = state.liveItems(stored, true);
  // 27 / 40 = 0.675 rounds up to one grid step and 13 / 40 = 0.325 rounds down to none, which
  // gives (40, 0).
  EXPECT_EQ(QPointF(snapped[0].x, snapped[0].y), QPointF(40, 0));
  EXPECT_EQ(QPointF(snapped[1].x, snapped[1].y), QPointF(5, 5)) << "others stay";
  const auto free = state.liveItems(stored, false);
  EXPECT_EQ(QPointF(free[0].x, free[0].y), QPointF(27, 13));
  EXPECT_EQ(stored[0].x, 0) << "the stored rows are never changed";
}

TEST(MoodboardCanvasStateTest, SnappingTable) {
  struct Case {
    double value;
    double snapped;
  };
  // Exact halves round away from zero: 20 becomes 40 and -20 becomes -40, where rounding halves
  // upward would turn -20 into 0.
  for (const Case& c : {Case{19.9, 0}, Case{20, 40}, Case{-20, -40}, Case{-19, 0}, Case{61, 80}}) {
    EXPECT_EQ(MoodboardCanvasState::_snapValue(c.value), c.snapped) << c.value;
  }
  // The width 10 would round to 0 and is raised to one grid step, 40, so a snapped card cannot
  // collapse. The height 70 simply rounds to 80.
  EXPECT_EQ(MoodboardCanvasState::_snapSize({10, 70}, true), QSizeF(40, 80));
  EXPECT_EQ(MoodboardCanvasState::_snapSize({-5, 10}, false), QSizeF(-5, 10))
      << "no lower bound while Alt is held";
}

TEST(MoodboardCanvasStateTest, AResizeShowsTheSnappedLiveSizeAtItsFloor) {
  MoodboardCanvasState state;
  state._dragMode = MoodboardDragMode::resize;
  state._dragItemId = QStringLiteral("a");
  state._dragStartSize = QSizeF(280, 200);
  state._dragDelta = QPointF(-270, -10);
  // The raw size is 280 - 270 = 10 by 200 - 10 = 190. The width ends at the floor of 40 and 190
  // rounds to 200.
  EXPECT_EQ(state._liveSize(true), QSizeF(40, 200));
  EXPECT_FALSE(state._livePosition(true));
  const auto live = state.liveItems({stateCard("a", 0, 0, 280, 200)}, true);
  EXPECT_EQ(QSizeF(live[0].width, live[0].height), QSizeF(40, 200));
}

TEST(MoodboardCanvasStateTest, AGroupMoveSnapsEachCardOnItsOwn) {
  MoodboardCanvasState state;
  state._dragMode = MoodboardDragMode::moveGroup;
  state._groupStart = BoardPositions{{"a", {0, 0}}, {"b", {15, 100}}};
  state._dragDelta = QPointF(27, 13);
  const auto live = state._liveGroupPositions(true);
  ASSERT_TRUE(live);
  EXPECT_EQ((*live)[0].second, QPointF(40, 0));
  // Card b reaches 15 + 27 = 42 by 100 + 13 = 113, which snaps to (40, 120). Snapping the shared
  // delta to (40, 0) instead would put it at (55, 100), off the grid.
  EXPECT_EQ((*live)[1].second, QPointF(40, 120));
  const auto items = state.liveItems(
      {stateCard("a", 0, 0, 50, 50), stateCard("b", 15, 100, 50, 50), stateCard("c", 1, 1, 5, 5)},
      true);
  EXPECT_EQ(QPointF(items[1].x, items[1].y), QPointF(40, 120));
  EXPECT_EQ(QPointF(items[2].x, items[2].y), QPointF(1, 1));
}

TEST(MoodboardCanvasStateTest, ADraggedPageIsDrawnAtItsSnappedLivePosition) {
  MoodboardCanvasState state;
  state._dragMode = MoodboardDragMode::moveArtboard;
  state._dragArtboardId = QStringLiteral("p2");
  state._dragStartPosition = QPointF(0, 900);
  state._dragDelta = QPointF(33, 10);
  const QList<Artboard> stored{Artboard{"p1", {0, 0}, false, "One"},
                               Artboard{"p2", {0, 900}, true, "Two"}};
  const QList<Artboard> live = state.liveArtboards(stored, true);
  EXPECT_EQ(live[0].position, QPointF(0, 0));
  // The start position is added before rounding: 900 + 10 = 910 is 22.75 steps, so y becomes 23 *
  // 40 = 920.
  EXPECT_EQ(live[1].position, QPointF(40, 920));
  EXPECT_EQ(live[1].id, QStringLiteral("p2"));
  EXPECT_TRUE(live[1].landscape);
  EXPECT_EQ(live[1].name, QStringLiteral("Two"));
}

TEST(MoodboardCanvasStateTest, GridLinesShowOnlyForSingleMovesResizesAndPageMoves) {
  const std::pair<MoodboardDragMode, bool> cases[] = {
      {MoodboardDragMode::none, false},        {MoodboardDragMode::pan, false},
      {MoodboardDragMode::marquee, false},     {MoodboardDragMode::moveGroup, false},
      {MoodboardDragMode::move, true},         {MoodboardDragMode::resize, true},
      {MoodboardDragMode::moveArtboard, true},
  };
  for (const auto& [mode, lines] : cases) {
    MoodboardCanvasState state;
    state._dragMode = mode;
    EXPECT_EQ(state.showsGridLines(), lines) << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace nolvex
