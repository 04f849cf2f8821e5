#pragma once
// Live cells of the lanes: all of them, the user's own, and those the timeline draws.

#include "core/cells/Cells.h"
#include "data/TrackQueries.h"

namespace nolvex {

// Every lane by position, archived and shared ones included.
extern const StreamCell<Tracks> tracksProvider;
// The lanes of no shared space (a blank space id counts as none), archived ones included.
extern const StreamCell<Tracks> personalTracksProvider;
// The lanes the timeline draws: not archived, of the shared space in view (none outside shared
// mode).
extern const StreamCell<Tracks> canvasTracksProvider;

}  // namespace nolvex
