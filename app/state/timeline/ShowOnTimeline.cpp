/*
 * Moves the viewport first and switches the view from a zero-delay timer with the container as
 * context, so no switch runs after the container is destroyed.
 */
#include "state/timeline/ShowOnTimeline.h"

#include <QTimer>

#include "core/cells/Container.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/TimelineViewportNotifier.h"

namespace nolvex {

void showOnTimeline(Container& container, Instant moment) {
  container.read(timelineViewportProvider).centerOn(moment);
  QTimer::singleShot(0, &container, [&container] {
    container.set(workspaceViewProvider, WorkspaceView::Timeline);
  });
}

}  // namespace nolvex
