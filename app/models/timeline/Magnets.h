#pragma once
// Magnets: a dragged time is pulled to a nearby task edge or to now before the zoom's grid applies.

#include <optional>
#include <vector>

#include "models/timeline/TimelineViewport.h"

namespace nolvex {

// A candidate this many logical pixels away (or nearer) catches.
inline constexpr double kMagnetReach = 8;

struct MagnetHit {
  Instant time;
  double distance;  // logical pixels, 0..8
};

// The candidate nearest to t on screen within reach; the earliest in the list wins a tie.
std::optional<MagnetHit> nearestMagnet(const std::vector<Instant>& candidates, Instant t,
                                       const TimelineViewport& viewport);

// A time after magnets and the snapping grid, with the magnet that caught for the guide line.
struct SnappedTime {
  Instant time;
  std::optional<Instant> guide;
};

// One dragged edge: the nearest magnet, else t snapped to the unit.
SnappedTime snapDraggedEdge(const std::vector<Instant>& candidates, Instant t, Micros unit,
                            const TimelineViewport& viewport);

// The start of a moved task of the given length: the start's magnet unless the end has a nearer
// one, else the start snapped to the unit; the length never changes.
SnappedTime snapMovedStart(const std::vector<Instant>& candidates, Instant start, Micros length,
                           Micros unit, const TimelineViewport& viewport);

}  // namespace nolvex
