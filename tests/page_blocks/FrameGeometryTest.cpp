/*
 * Checks the arithmetic that places a group's slots and children, with plain numbers and no
 * widgets. Each test lists items in the order the group shows them, slot, child, slot and so on,
 * and reads back one rectangle per item at the same index, so odd indices are children. The height
 * returned beside the rectangles is that of the whole group.
 */
#include <gtest/gtest.h>

#include <limits>

#include "widgets/inspector/pageblocks/FrameGeometry.h"

namespace nolvex {
namespace {

// A child asking for infinite width takes all it is offered, which brings out the caps.
constexpr double kWide = std::numeric_limits<double>::infinity();

FrameItem slotItem() {
  FrameItem item;
  item.slot = true;
  return item;
}

// The height ignores the width it is given, so the expected heights hold whatever width the child
// ends up with.
FrameItem childItem(double wanted, double height, bool grow = false) {
  FrameItem item;
  item.wantedWidth = wanted;
  item.grow = grow;
  item.heightFor = [height](double) { return height; };
  return item;
}

TEST(FrameGeometryTest, SlotSizeFollowsTheGap) {
  // Zero gives 3, and other gaps are used as they are up to a limit of 5: 1 stays 1, 4.5 stays
  // 4.5, 10 and 200 become 5.
  const struct {
    double gap;
    double slot;
  } cases[] = {{0, 3}, {1, 1}, {10, 5}, {200, 5}, {4.5, 4.5}};
  for (const auto& c : cases) EXPECT_EQ(frameSlotSize(c.gap), c.slot) << c.gap;
}

TEST(FrameGeometryTest, SingleRowSharesTheWidthLeftBySlots) {
  PageFrame frame;
  frame.direction = FrameDirection::row;
  frame.wrap = false;
  frame.align = FrameAlign::start;
  const QList<FrameItem> items{slotItem(), childItem(100, 30, true), slotItem(),
                               childItem(200, 40), slotItem()};
  const FramePlacement placed = placeFrameItems(frame, items, 600);
  ASSERT_EQ(placed.rects.size(), 5);
  // Three slots of 5 leave 585 of the 600, so each of the two children has a share of 292.5. The
  // growing one fills it; the other keeps the 200 it wants.
  EXPECT_DOUBLE_EQ(placed.rects[1].width(), 292.5);
  EXPECT_DOUBLE_EQ(placed.rects[3].width(), 200);
  EXPECT_DOUBLE_EQ(placed.rects[2].x(), 5 + 292.5);
  EXPECT_DOUBLE_EQ(placed.rects[3].x(), 5 + 292.5 + 5);
  // The last slot comes after the second child's full share, not after its 200 of used width.
  EXPECT_DOUBLE_EQ(placed.rects[4].x(), 5 + 292.5 + 5 + 292.5);
  EXPECT_DOUBLE_EQ(placed.height, 40);
  // An expanding child that does not grow stops at its share, and at 320.
  const FramePlacement wide =
      placeFrameItems(frame, {slotItem(), childItem(kWide, 10), slotItem()}, 1000);
  // One child and two slots in 1000 give a share of 990, which the cap cuts to 320.
  EXPECT_DOUBLE_EQ(wide.rects[1].width(), kFrameChildMaxWidth);
  const FramePlacement narrow = placeFrameItems(frame, items, 300);
  // At 300 the share is (300 - 15) / 2 = 142.5, less than the 200 wanted, so the share wins.
  EXPECT_DOUBLE_EQ(narrow.rects[3].width(), 142.5);
}

TEST(FrameGeometryTest, SingleRowAlignsAcrossTheRow) {
  PageFrame frame;
  frame.direction = FrameDirection::row;
  frame.wrap = false;
  const QList<FrameItem> items{slotItem(), childItem(50, 20), slotItem(), childItem(50, 40),
                               slotItem()};
  frame.align = FrameAlign::stretch;
  // The row is as tall as its tallest child, 40. The child of 20 is stretched to 40, centred at
  // (40 - 20) / 2 = 10, or ends at the bottom from 20.
  EXPECT_DOUBLE_EQ(placeFrameItems(frame, items, 400).rects[1].height(), 40);
  frame.align = FrameAlign::center;
  EXPECT_DOUBLE_EQ(placeFrameItems(frame, items, 400).rects[1].y(), 10);
  frame.align = FrameAlign::end;
  EXPECT_DOUBLE_EQ(placeFrameItems(frame, items, 400).rects[1].y(), 20);
}

TEST(FrameGeometryTest, ColumnCapsChildrenUnlessStretching) {
  PageFrame frame;
  const QList<FrameItem> items{slotItem(), childItem(kWide, 30), slotItem(),
                               childItem(kWide, 30, true), slotItem()};
  frame.align = FrameAlign::start;
  FramePlacement placed = placeFrameItems(frame, items, 500);
  // Growing lifts the 320 cap even without stretching, hence 320 against 500 for two children that
  // want the same.
  EXPECT_DOUBLE_EQ(placed.rects[1].width(), 320);
  EXPECT_DOUBLE_EQ(placed.rects[3].width(), 500);
  EXPECT_DOUBLE_EQ(placed.rects[3].y(), 5 + 30 + 5);
  EXPECT_DOUBLE_EQ(placed.height, 5 + 30 + 5 + 30 + 5);
  frame.align = FrameAlign::end;
  // The capped child is pushed to the far edge: 500 - 320 = 180.
  EXPECT_DOUBLE_EQ(placeFrameItems(frame, items, 500).rects[1].x(), 180);
  frame.align = FrameAlign::stretch;
  placed = placeFrameItems(frame, items, 500);
  EXPECT_DOUBLE_EQ(placed.rects[1].width(), 500);
  EXPECT_DOUBLE_EQ(placed.rects[0].height(), 5);
}

TEST(FrameGeometryTest, WrappingRowPutsTheFullGapBetweenLinesAndCentresItems) {
  PageFrame frame;
  frame.direction = FrameDirection::row;
  frame.gap = 12;
  const QList<FrameItem> items{slotItem(),       childItem(200, 20), slotItem(),
                               childItem(200, 40), slotItem(),       childItem(200, 30),
                               slotItem()};
  const FramePlacement placed = placeFrameItems(frame, items, 420);
  // Line one: slot, 200, slot, 200, slot = 415; the third child starts line two.
  EXPECT_DOUBLE_EQ(placed.rects[1].y(), 10);
  // The tallest child of line one starts at its top, and the one of 20 is centred against it.
  EXPECT_DOUBLE_EQ(placed.rects[3].y(), 0);
  // A gap of 12 makes slots of only 5, but the lines stand the full 12 apart. The slot before the
  // third child stays on line one, so that child starts at x 0.
  EXPECT_DOUBLE_EQ(placed.rects[5].y(), 40 + 12);
  EXPECT_DOUBLE_EQ(placed.rects[5].x(), 0);
  EXPECT_DOUBLE_EQ(placed.height, 40 + 12 + 30);
}

}  // namespace
}  // namespace nolvex
