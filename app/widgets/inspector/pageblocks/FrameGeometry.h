#pragma once
// Where a group's slots and children sit: a column, a single row that shares its width, or a
// wrapping row, computed from each item's wishes so it can be checked without a screen.

#include <QList>
#include <QRectF>
#include <functional>

#include "models/page/PageFrame.h"

namespace nolvex {

// A child that does not grow is at most this wide wherever its parent leaves the width free.
inline constexpr double kFrameChildMaxWidth = 320;

// The thickness of the slots between a group's children: min(gap, 5), or 3 for a gap of 0.
double frameSlotSize(double gap);

enum class FrameFlow { column, row, wrap };
FrameFlow frameFlowOf(const PageFrame& frame);

struct FrameItem {
  bool slot = false;
  bool grow = false;
  // The width the item would take by itself; an item that expands asks for the most it may.
  double wantedWidth = 0;
  // The height at a given width.
  std::function<double(double width)> heightFor;
};

struct FramePlacement {
  QList<QRectF> rects;
  double height = 0;
};

// Places the items in order inside a box of that width starting at the origin. Slots are the
// frame's slot size thick along the main axis; the rest follows the frame's flow and alignment.
FramePlacement placeFrameItems(const PageFrame& frame, const QList<FrameItem>& items,
                               double width);

}  // namespace nolvex
