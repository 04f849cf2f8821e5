#pragma once
// Tells assistive technology what the timeline shows: each block in view is an item named by its
// task's title, where it is drawn, so a screen reader finds a task on the timeline.

namespace nolvex {

// Registers the timeline canvas's accessible form with the toolkit (once per process).
void installTimelineAccessibility();

}  // namespace nolvex
