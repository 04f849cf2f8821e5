/*
 * Lists the rounds and breaks with their minutes first, then scales them to the bar in a second
 * pass, because a slot's width depends on the sum of all shares.
 */
#include "models/palette/FocusSessionSegments.h"

#include <algorithm>

namespace nolvex {

QList<FocusSessionSegment> focusSessionSegments(const FocusTemplate& shape, double width,
                                                double breakInset) {
  QList<FocusSessionSegment> segments;
  const qint64 work = std::max<qint64>(shape.work.count(), 0);
  const qint64 pause = std::max<qint64>(shape.breakLength.count(), 0);
  for (int round = 0; round < shape.rounds; ++round) {
    if (round > 0 && pause > 0) segments.append({true, pause});
    segments.append({false, work});
  }
  qint64 totalShare = 0;
  for (const FocusSessionSegment& segment : segments) totalShare += segment.share;
  if (totalShare <= 0) return {};
  double at = 0;
  for (FocusSessionSegment& segment : segments) {
    const double slot = width * double(segment.share) / double(totalShare);
    if (segment.isBreak) {
      // Capped at half the slot so that the width can't go negative: a slot of 6 with an inset of
      // 4 uses 3 and leaves a width of 0.
      const double inset = std::min(breakInset, slot / 2);
      segment.x = at + inset;
      segment.width = slot - 2 * inset;
    } else {
      segment.x = at;
      segment.width = slot;
    }
    // Advances by the whole slot, not the drawn width, so the room around a break stays empty.
    at += slot;
  }
  return segments;
}

}  // namespace nolvex
