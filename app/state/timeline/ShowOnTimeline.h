#pragma once
// Takes the user from another workspace view to a moment on the timeline.

#include "models/timeline/Instant.h"

namespace nolvex {

class Container;

// Centres the timeline on the moment at once, then sets the workspace view to the timeline on
// the next turn of the event loop: the view that asked is replaced by that switch, and must not
// be destroyed inside its own input handler.
void showOnTimeline(Container& container, Instant moment);

}  // namespace nolvex
