#pragma once
// The session bar of a focus template laid out to scale: one work segment per round and a break
// segment between rounds, each given its share of the bar's width in whole minutes.

#include <QList>

#include "models/palette/FocusTemplate.h"

namespace nolvex {

struct FocusSessionSegment {
  bool isBreak = false;
  // The segment's length in whole minutes: its share of the bar.
  qint64 share = 0;
  // Where the segment is drawn along a bar of the width asked for.
  double x = 0;
  double width = 0;

  bool operator==(const FocusSessionSegment&) const = default;
};

// The segments in time order along a bar of that width. A break segment stands in the middle of
// its slot with `breakInset` of room on each side (never less than nothing); breaks of zero
// minutes have no segment.
QList<FocusSessionSegment> focusSessionSegments(const FocusTemplate& shape, double width,
                                                double breakInset);

}  // namespace nolvex
