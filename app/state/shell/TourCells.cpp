/*
 * Holds the tour's request counter, running flag and anchor rectangles, and decides when a
 * measured rectangle counts as moved.
 */
#include "state/shell/TourCells.h"

#include <QLineF>
#include <cmath>

#include "core/cells/Container.h"

namespace nolvex {

const StateCell<int> proTourRequestProvider{"proTourRequestProvider", [](Ref&) { return 0; }};

void startProTour(Container& container) {
  // Counting up gives a new value each time, so a repeated request still shows as a change.
  container.set(proTourRequestProvider, container.read(proTourRequestProvider) + 1);
}

const StateCell<bool> tourRunningProvider{"tourRunningProvider", [](Ref&) { return false; }};
const StateCell<QMap<TourTarget, QRectF>> tourAnchorsProvider{
    "tourAnchorsProvider", [](Ref&) { return QMap<TourTarget, QRectF>(); }};

bool anchorMoved(const std::optional<QRectF>& last, const QRectF& now) {
  constexpr double kTolerance = 0.5;
  if (!last) return true;
  // The corner's shift is measured diagonally: 0.4 right and 0.4 down is about 0.57 and counts as
  // moved.
  return QLineF(last->topLeft(), now.topLeft()).length() >= kTolerance ||
         std::abs(last->width() - now.width()) >= kTolerance ||
         std::abs(last->height() - now.height()) >= kTolerance;
}

}  // namespace nolvex
