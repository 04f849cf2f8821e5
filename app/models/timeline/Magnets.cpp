/*
 * Pulls a dragged time to a candidate close to it on screen, and falls back to snapDateTime when
 * none is in reach. Closeness is measured in pixels through the viewport, so the time span that
 * catches depends on the zoom. Both snap functions start from nearestMagnet.
 */
#include "models/timeline/Magnets.h"

#include <cmath>
#include <limits>

#include "models/timeline/ZoomScale.h"

namespace nolvex {

std::optional<MagnetHit> nearestMagnet(const std::vector<Instant>& candidates, Instant t,
                                       const TimelineViewport& viewport) {
  const double x0 = viewport.xFor(t);
  std::optional<MagnetHit> hit;
  double best = std::numeric_limits<double>::infinity();
  for (const Instant m : candidates) {
    const double d = std::abs(viewport.xFor(m) - x0);
    if (d <= kMagnetReach && d < best) {
      hit = MagnetHit{m, d};
      best = d;
    }
  }
  return hit;
}

SnappedTime snapDraggedEdge(const std::vector<Instant>& candidates, Instant t, Micros unit,
                            const TimelineViewport& viewport) {
  if (const auto hit = nearestMagnet(candidates, t, viewport)) return {hit->time, hit->time};
  return {snapDateTime(t, unit), std::nullopt};
}

SnappedTime snapMovedStart(const std::vector<Instant>& candidates, Instant start, Micros length,
                           Micros unit, const TimelineViewport& viewport) {
  const auto startHit = nearestMagnet(candidates, start, viewport);
  const auto endHit = nearestMagnet(candidates, start + length, viewport);
  // An equal distance goes to the start; with the start 5 px and the end 3 px away, the end wins.
  if (startHit && (!endHit || endHit->distance >= startHit->distance)) {
    return {startHit->time, startHit->time};
  }
  // The start moves back by the length while the guide stays at the magnet the end touches.
  if (endHit) return {endHit->time - length, endHit->time};
  return {snapDateTime(start, unit), std::nullopt};
}

}  // namespace nolvex
