#pragma once
// Live cells of the lanes: all of them and the user's own.

#include <functional>

#include "core/cells/Cells.h"
#include "data/TrackQueries.h"

namespace nolvex {

// Every lane by position, archived and shared ones included.
extern const StreamCell<Tracks> tracksProvider;
// The lanes of no shared space (a blank space id counts as none), archived ones included.
extern const StreamCell<Tracks> personalTracksProvider;

// Emits the lanes that pass keep, in order, and follows every lane's change; nothing while the
// lanes are not known.
void emitLanesWhere(Ref& ref, Emitter<Tracks> out, const std::function<bool(const Track&)>& keep);

}  // namespace nolvex
