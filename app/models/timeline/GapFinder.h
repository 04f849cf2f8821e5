#pragma once
// Free time between tasks: the start times the gap finder offers for a task of a given length.

#include <vector>

#include "models/timeline/Instant.h"

namespace nolvex {

struct TimeSpan {
  Instant start;
  Instant end;
};

struct GapCandidate {
  Instant start;
  Instant end;

  Micros duration() const { return end - start; }
  bool operator==(const GapCandidate&) const = default;
};

inline constexpr int kMaxGapCandidates = 6;

// At most six candidates in time order, at most one per free stretch of [from, to]: the first
// quarter hour of the stretch, stepped by whole hours until it starts between 07:00 and 22:59
// local time, at which the whole length fits. Busy spans are clipped to the window; touching or
// overlapping spans merge. A length that is not positive or an empty window gives none.
std::vector<GapCandidate> findGaps(Micros duration, Instant from, Instant to,
                                   const std::vector<TimeSpan>& busy);

// t itself on a whole quarter hour, else the next quarter hour of its local time.
Instant snapUp15(Instant t);

}  // namespace nolvex
