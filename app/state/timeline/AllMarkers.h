#pragma once
// The live list of every marker by time, for views that follow markers beyond the visible range.

#include "core/cells/Cells.h"
#include "data/MarkerQueries.h"

namespace nolvex {

// Loading until the first answer; dropped when nobody listens.
extern const StreamCell<Markers> allMarkersProvider;

}  // namespace nolvex
