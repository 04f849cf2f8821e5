#pragma once
// Taps on the timeline: selecting a task, dropping a ping, and clearing the selection.

#include <QString>

#include "core/cells/Cells.h"
#include "models/timeline/Instant.h"

namespace nolvex {

// The selected ping is dropped; the task is toggled in the selection when additive, else it
// becomes the only selected task.
void tapBlock(Container& container, const QString& id, bool additive);

// A marker at t with an empty label that notifies (no undo step), then selected as the ping
// with no task selected; the tool returns to select.
void placePingAt(Container& container, Instant t);

// With the ping tool a ping at t; with any other tool the selection and selected ping clear.
void tapBackground(Container& container, Instant t);

}  // namespace nolvex
