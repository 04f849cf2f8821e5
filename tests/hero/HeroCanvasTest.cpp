/*
 * Tests the layout arithmetic of the hero canvas without creating a widget. A layout and a canvas
 * size go through plan(), which says what is drawn and may rearrange tiles for display without
 * changing the layout. Placing, dropping and resizing instead produce a new layout, and placing
 * and dropping return nothing when there is no change to save. The tests check both sides, above
 * all that display-only positions reach the stored layout only with a user's move.
 */
#include <gtest/gtest.h>

#include "models/dashboard/HeroCanvas.h"

namespace nolvex {
namespace {

// Starts with all tiles docked and overwrites the slots of the tiles given, so the order of the
// slots stays as allDocked() made it. A tile without a slot would be skipped silently.
HeroLayout layoutWith(std::initializer_list<HeroTilePlacement> shown) {
  HeroLayout layout = HeroLayout::allDocked();
  for (const HeroTilePlacement& placement : shown) {
    for (HeroTilePlacement& slot : layout.tiles) {
      if (slot.tile == placement.tile) slot = placement;
    }
  }
  return layout;
}

// Width and height units keep the defaults of a new placement, and the resize cases below start
// from those.
HeroTilePlacement fullAt(HeroTile tile, qint64 x, qint64 y) {
  HeroTilePlacement placement;
  placement.tile = tile;
  placement.state = HeroTileState::full;
  placement.x = x;
  placement.y = y;
  return placement;
}

// Returns a default placement when the tile is missing, so a comparison fails instead of the test
// crashing.
HeroTilePlacement stored(const HeroLayout& layout, HeroTile tile) {
  for (const HeroTilePlacement& placement : layout.tiles) {
    if (placement.tile == tile) return placement;
  }
  return {};
}

TEST(HeroCanvasTest, NothingShowsOrIsPlacedBeforeTheRowLoads) {
  const HeroCanvasPlan plan = HeroCanvas::plan(HeroLayout::defaults(), false, {}, 1328, 360);
  EXPECT_TRUE(plan.shown.isEmpty());
  EXPECT_EQ(plan.content, 0);
  // The column count depends on the width alone and is known before the row loads.
  EXPECT_EQ(plan.columns, 19);
}

TEST(HeroCanvasTest, FirstLoadPlacesTheDefaultTilesOnceAndThenStoresNothing) {
  // 496 px is exactly three 160 px tiles and two 8 px gaps, so the third one at 336 just fits on
  // the first row.
  const auto placed = HeroCanvas::placementToStore(HeroLayout::defaults(), std::nullopt, {}, 496);
  ASSERT_TRUE(placed);
  EXPECT_EQ(stored(*placed, HeroTile::timer), fullAt(HeroTile::timer, 0, 0));
  EXPECT_EQ(stored(*placed, HeroTile::dailyStreak), fullAt(HeroTile::dailyStreak, 168, 0));
  EXPECT_EQ(stored(*placed, HeroTile::taskStreaks), fullAt(HeroTile::taskStreaks, 336, 0));
  // Feeding the result back in must give nothing to store; otherwise each write would set off the
  // next.
  EXPECT_FALSE(HeroCanvas::placementToStore(*placed, placed->encode(), {}, 496));

  const HeroCanvasPlan plan = HeroCanvas::plan(*placed, true, {}, 1328, 360);
  ASSERT_EQ(plan.shown.size(), 3);
  EXPECT_TRUE(plan.arranged.isEmpty());
}

// A canvas 0 px wide (or less) cannot place anything: storing the same text again would make the
// row re-emit and the grid write once per event-loop turn.
TEST(HeroCanvasTest, NarrowOrUnchangedPlacementIsNotStored) {
  for (double width : {0.0, -12.0}) {
    EXPECT_FALSE(HeroCanvas::placementToStore(HeroLayout::defaults(), std::nullopt, {}, width));
  }
  const HeroLayout placed = HeroLayout::defaults().autoPlace({}, 800);
  // No stored text is given here, yet a layout whose tiles already have places is still not
  // written.
  EXPECT_FALSE(HeroCanvas::placementToStore(placed, std::nullopt, {}, 800));
}

// A damaged row may hold a top far beyond what a widget can be placed at.
TEST(HeroCanvasTest, HugeTopIsDrawnAtTheDropBoundAndKeptWhenAnotherTileMoves) {
  constexpr qint64 kHuge = 1099511627776;
  const HeroLayout layout = layoutWith(
      {fullAt(HeroTile::timer, 0, kHuge), fullAt(HeroTile::dailyStreak, 168, 0)});
  const HeroCanvasPlan plan = HeroCanvas::plan(layout, true, {}, 1328, 360);
  // Only the drawn position is bounded; the stored value stays as it is, as the drop below shows.
  EXPECT_EQ(HeroCanvas::drawnTop(kHuge), 1048576);
  EXPECT_EQ(plan.content, 1048576 + 94);
  // The timer is 94 px high, and the canvas adds 74 px under the lowest tile.
  EXPECT_EQ(plan.height, 1048576 + 94 + 74);

  const auto moved = HeroCanvas::dropCarried(layout, plan.arranged,
                                             fullAt(HeroTile::dailyStreak, 168, 0),
                                             QPointF(40, 12), 1328, 160);
  ASSERT_TRUE(moved);
  EXPECT_EQ(stored(*moved, HeroTile::timer).y, kHuge);
  EXPECT_EQ(stored(*moved, HeroTile::dailyStreak), fullAt(HeroTile::dailyStreak, 208, 12));
}

TEST(HeroCanvasTest, DropsStayOnTheCanvasAndAStillDropStoresNothing) {
  const HeroLayout layout = layoutWith({fullAt(HeroTile::timer, 100, 50)});
  const HeroTilePlacement shown = fullAt(HeroTile::timer, 100, 50);
  struct Case {
    QPointF offset;
    qint64 x;
    qint64 y;
  };
  // Covers the left and top edges, the right edge, where a 160 px tile in 600 px stops at 440, and
  // rounding, where 112.5 becomes 113 and 50.5 becomes 51. The last offset is larger than a 32-bit
  // integer holds and has to end at the lower bound.
  const Case cases[] = {
      {{-5000, 0}, 0, 50},
      {{0, -5000}, 100, 0},
      {{5000, 10}, 600 - 160, 60},
      {{12.5, 0.5}, 113, 51},
      {{0, 5e9}, 100, 1048576},
  };
  for (const Case& c : cases) {
    const auto dropped = HeroCanvas::dropCarried(layout, {}, shown, c.offset, 600, 160);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(stored(*dropped, HeroTile::timer).x, c.x) << c.offset.x();
    EXPECT_EQ(stored(*dropped, HeroTile::timer).y, c.y) << c.offset.y();
  }
  EXPECT_FALSE(HeroCanvas::dropCarried(layout, {}, shown, QPointF(0, 0), 600, 160));
}

TEST(HeroCanvasTest, OverflowReflowsForDisplayAndTheNextMoveStoresIt) {
  const HeroLayout layout =
      layoutWith({fullAt(HeroTile::timer, 0, 0), fullAt(HeroTile::dailyStreak, 168, 0),
                  fullAt(HeroTile::taskStreaks, 336, 0)});
  const HeroCanvasPlan plan = HeroCanvas::plan(layout, true, {}, 400, 360);
  // The third tile would end at 336 + 160 = 496, beyond 400, so it moves to a new row at 94 + 8 =
  // 102. The arrangement lists the two tiles that stay put as well.
  ASSERT_EQ(plan.arranged.size(), 3);
  EXPECT_EQ(plan.arranged.value(HeroTile::taskStreaks), fullAt(HeroTile::taskStreaks, 0, 102));
  EXPECT_EQ(plan.shown.size(), 3);

  const auto moved = HeroCanvas::dropCarried(layout, plan.arranged,
                                             plan.arranged.value(HeroTile::timer),
                                             QPointF(4, 0), 400, 160);
  ASSERT_TRUE(moved);
  EXPECT_EQ(stored(*moved, HeroTile::timer), fullAt(HeroTile::timer, 4, 0));
  EXPECT_EQ(stored(*moved, HeroTile::dailyStreak), fullAt(HeroTile::dailyStreak, 168, 0));
  // Only the timer was dragged, but the drop saves the whole arrangement the user was looking at,
  // so the wrapped tile keeps its displayed place.
  EXPECT_EQ(stored(*moved, HeroTile::taskStreaks), fullAt(HeroTile::taskStreaks, 0, 102));
}

TEST(HeroCanvasTest, MeasuredWidthsAreCappedAtTheCanvasForTheReflow) {
  const HeroLayout layout = layoutWith({fullAt(HeroTile::quotes, 50, 0)});
  HeroTileSizes measured;
  measured.insert(HeroTile::quotes, QSizeF(900, 300));
  const HeroCanvasPlan plan = HeroCanvas::plan(layout, true, measured, 400, 360);
  // Capped at 400, the tile fits the canvas only when it starts at 0, so it moves there from 50.
  // The cap changes the width and leaves the height of 300 alone.
  EXPECT_EQ(plan.arranged.value(HeroTile::quotes), fullAt(HeroTile::quotes, 0, 0));
  EXPECT_EQ(HeroCanvas::cappedTo(measured, 400).value(HeroTile::quotes), QSizeF(400, 300));
}

TEST(HeroCanvasTest, ResizeRoundsTravelToUnitsWithinTheBounds) {
  struct Case {
    HeroTile tile;
    qint64 x;
    QPointF travel;
    double width;
    qint64 w;
    qint64 h;
  };
  // A travel of 30 px is too short to round to a unit. Growth stops at 24 units of height and at
  // the canvas edge: 600 px hold 8 units, and the 400 px right of x = 200 hold 6. Both directions
  // have a minimum of 2, which wins even at x = 500, where just 100 px remain.
  const Case cases[] = {
      {HeroTile::quotes, 0, {30, -30}, 1328, 6, 5},
      {HeroTile::habits, 0, {0, 2000}, 1328, 6, 24},
      {HeroTile::quotes, 0, {5000, 0}, 600, 8, 5},
      {HeroTile::quotes, 200, {5000, 0}, 600, 6, 5},
      {HeroTile::quotes, 0, {-5000, -5000}, 600, 2, 2},
      {HeroTile::quotes, 500, {0, 0}, 600, 2, 5},
  };
  for (const Case& c : cases) {
    const HeroLayout layout = layoutWith({fullAt(c.tile, c.x, 0)});
    const HeroLayout resized =
        HeroCanvas::endResize(layout, fullAt(c.tile, c.x, 0), c.travel, c.width);
    const HeroTilePlacement after = stored(resized, c.tile);
    EXPECT_EQ(after.w, c.w) << c.x << " " << c.travel.x();
    EXPECT_EQ(after.h, c.h) << c.x << " " << c.travel.y();
    EXPECT_EQ(after.x, c.x);
  }
}

TEST(HeroCanvasTest, RoomNeedsTwoHundredPixelsUnderTheTilesAndOpensTheDockOnce) {
  const HeroLayout layout = layoutWith({fullAt(HeroTile::timer, 0, 0)});
  const HeroCanvasPlan low = HeroCanvas::plan(layout, true, {}, 1328, 280);
  const HeroCanvasPlan high = HeroCanvas::plan(layout, true, {}, 1328, 300);
  // The tile ends at 94, so 200 px of free space needs 294: a height of 280 falls short and 300 is
  // enough.
  EXPECT_FALSE(low.room);
  EXPECT_TRUE(high.room);
  EXPECT_EQ(low.height, 280 - 86);
  // The height is the larger of the given height less 86 and the content plus 74. For 200 that is
  // 114 against 168, so the content decides; for 600 it is 514.
  EXPECT_EQ(HeroCanvas::plan(layout, true, {}, 1328, 200).height, 94 + 74);
  EXPECT_EQ(HeroCanvas::plan(layout, true, {}, 1328, 600).height, 600 - 86);

  EXPECT_TRUE(HeroCanvas::opensDock(true, false, 280.0, 300, false));
  EXPECT_FALSE(HeroCanvas::opensDock(true, true, 300.0, 340, false));
  EXPECT_FALSE(HeroCanvas::opensDock(true, false, 280.0, 300, true));
  // Growing by half a pixel doesn't count as growing, and without an earlier height, as in the
  // next case, there is nothing to compare with.
  EXPECT_FALSE(HeroCanvas::opensDock(true, false, 299.5, 300, false));
  EXPECT_FALSE(HeroCanvas::opensDock(true, false, std::nullopt, 300, false));
}

}  // namespace
}  // namespace nolvex
