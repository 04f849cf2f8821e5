/*
 * Selects one task and centres the timeline on its midpoint.
 */
#include "state/palette/RevealTask.h"

#include "core/cells/Container.h"
#include "models/timeline/Instant.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"

namespace nolvex {

void revealTask(Container& container, const TaskBlock& task) {
  container.read(selectionProvider).selectOnly(task.id);
  // A task from 09:00 to 10:30 lasts 5400 seconds, so the centre is 2700 seconds in, at 09:45.
  const qint64 halfSeconds = task.start.secsTo(task.end) / 2;
  container.read(timelineViewportProvider).centerOn(instantFrom(task.start.addSecs(halfSeconds)));
}

}  // namespace nolvex
