/*
 * Turns a frame's settings and a list of items into rectangles and a total height, without
 * touching a widget. placeFrameItems picks the column, row or wrap routine from the frame's flow,
 * and each routine returns one rectangle per item in the order given, so callers can match them by
 * index. Widths are settled before heights, because an item's height is asked for at the width it
 * will get. Nothing is kept between calls.
 */
#include "widgets/inspector/pageblocks/FrameGeometry.h"

#include <algorithm>

namespace nolvex {
namespace {

// An item without a height function counts as 0 high, and a negative answer is raised to 0, so no
// item can pull the ones after it upwards.
double heightOfFrameItem(const FrameItem& item, double width) {
  return item.heightFor ? std::max(0.0, item.heightFor(width)) : 0.0;
}

// The width of a child where the parent leaves the width free: all of it when growing, else
// what it wants up to the cap.
double freeChildWidth(const FrameItem& item, double room) {
  if (item.grow) return room;
  // A wish of 500 gives 320 in a room of 400 and 200 in a room of 200. An infinite wish is cut
  // down the same way.
  return std::min({item.wantedWidth, kFrameChildMaxWidth, room});
}

double crossOffsetFor(FrameAlign align, double room, double size) {
  switch (align) {
    case FrameAlign::center:
      return (room - size) / 2;
    case FrameAlign::end:
      return room - size;
    case FrameAlign::start:
    case FrameAlign::stretch:
      return 0;
  }
  return 0;
}

FramePlacement placeFrameColumn(const PageFrame& frame, const QList<FrameItem>& items,
                                double width) {
  const double slot = frameSlotSize(frame.gap);
  FramePlacement placed;
  double y = 0;
  for (const FrameItem& item : items) {
    if (item.slot) {
      placed.rects.append(QRectF(0, y, width, slot));
      y += slot;
      continue;
    }
    const double w =
        frame.align == FrameAlign::stretch ? width : freeChildWidth(item, width);
    const double h = heightOfFrameItem(item, w);
    placed.rects.append(QRectF(crossOffsetFor(frame.align, width, w), y, w, h));
    y += h;
  }
  placed.height = y;
  return placed;
}

FramePlacement placeFrameRow(const PageFrame& frame, const QList<FrameItem>& items,
                             double width) {
  const double slot = frameSlotSize(frame.gap);
  int children = 0;
  int slotCount = 0;
  for (const FrameItem& item : items) item.slot ? ++slotCount : ++children;
  // Slots take their thickness first and the children split the rest evenly. A width of 300 with
  // three slots of 5 and two children gives each child (300 - 15) / 2 = 142.5.
  const double share = children > 0 ? std::max(0.0, width - slotCount * slot) / children : 0;
  QList<double> widths;
  QList<double> heights;
  double line = 0;
  for (const FrameItem& item : items) {
    const double w = item.slot ? slot
                     : item.grow ? share
                                 : std::min({item.wantedWidth, share, kFrameChildMaxWidth});
    const double h = item.slot ? 0 : heightOfFrameItem(item, w);
    widths.append(w);
    heights.append(h);
    line = std::max(line, h);
  }
  FramePlacement placed;
  double x = 0;
  // Placing needs a second pass, because slots and stretched children take the height of the
  // tallest child, known only after the first.
  for (int i = 0; i < items.size(); ++i) {
    if (items.at(i).slot) {
      placed.rects.append(QRectF(x, 0, slot, line));
      x += slot;
      continue;
    }
    const double h = frame.align == FrameAlign::stretch ? line : heights.at(i);
    placed.rects.append(
        QRectF(x, crossOffsetFor(frame.align, line, h), widths.at(i), h));
    // Each child owns its share; what it leaves stays empty.
    x += share;
  }
  placed.height = line;
  return placed;
}

FramePlacement placeFrameWrap(const PageFrame& frame, const QList<FrameItem>& items,
                              double width) {
  const double slot = frameSlotSize(frame.gap);
  QList<double> widths;
  QList<double> heights;
  for (const FrameItem& item : items) {
    const double w = item.slot ? slot : freeChildWidth(item, width);
    widths.append(w);
    heights.append(item.slot ? 0 : heightOfFrameItem(item, w));
  }
  FramePlacement placed;
  placed.rects.resize(items.size());
  double y = 0;
  int start = 0;
  bool firstLine = true;
  while (start < items.size()) {
    int end = start;
    double x = 0;
    double line = 0;
    // The first item of a line is taken even if it is too wide, otherwise the outer loop would
    // never advance. With a width of 100, items of 60, 5 and 60 break before the third, as 125
    // exceeds 100. The 0.01 absorbs rounding in the summed widths.
    while (end < items.size() && (end == start || x + widths.at(end) <= width + 0.01)) {
      x += widths.at(end);
      line = std::max(line, heights.at(end));
      ++end;
    }
    // Lines are parted by the full gap, not by the capped slot size.
    if (!firstLine) y += frame.gap;
    firstLine = false;
    x = 0;
    for (int i = start; i < end; ++i) {
      // Slots stand as tall as their line; children are centred across it.
      const double h = items.at(i).slot ? line : heights.at(i);
      placed.rects[i] = QRectF(x, y + (line - h) / 2, widths.at(i), h);
      x += widths.at(i);
    }
    y += line;
    start = end;
  }
  placed.height = y;
  return placed;
}

}  // namespace

double frameSlotSize(double gap) {
  // A gap of 12 gives 5, a gap of 2 stays 2, and a gap of 0 still leaves a slot of 3.
  return gap > 0 ? std::min(gap, 5.0) : 3.0;
}

FrameFlow frameFlowOf(const PageFrame& frame) {
  if (!frame.isRow()) return FrameFlow::column;
  return frame.wrap ? FrameFlow::wrap : FrameFlow::row;
}

FramePlacement placeFrameItems(const PageFrame& frame, const QList<FrameItem>& items,
                               double width) {
  switch (frameFlowOf(frame)) {
    case FrameFlow::row:
      return placeFrameRow(frame, items, width);
    case FrameFlow::wrap:
      return placeFrameWrap(frame, items, width);
    case FrameFlow::column:
      break;
  }
  return placeFrameColumn(frame, items, width);
}

}  // namespace nolvex
