#pragma once
// The lanes the timeline draws, which follow the shared space in view.

#include "core/cells/Cells.h"
#include "data/TrackQueries.h"

namespace nolvex {

// The lanes the timeline draws: not archived, of the shared space in view (none outside shared
// mode).
extern const StreamCell<Tracks> canvasTracksProvider;

}  // namespace nolvex
