#pragma once
// Taking a gap finder offer: the selected task is scheduled at the offered time.

#include "core/Result.h"
#include "models/timeline/GapFinder.h"

namespace nolvex {

class Container;

// Schedules the sole selected task at the candidate's start for its length ("Schedule task") and
// returns the tool to select. Without a single selection nothing happens. A refused write keeps
// the gap finder open, so the offers stay for another try.
Status acceptGapCandidate(Container& container, const GapCandidate& candidate);

}  // namespace nolvex
