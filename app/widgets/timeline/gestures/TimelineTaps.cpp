/*
 * Turns taps into changes of the task selection, the selected ping and the active tool, all held
 * in container cells. A background tap branches on the tool: it either places a ping or clears
 * both selections.
 */
#include "widgets/timeline/gestures/TimelineTaps.h"

#include "core/Diagnostics.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"

namespace nolvex {

void tapBlock(Container& container, const QString& id, bool additive) {
  // Cleared in both modes, so a task and a ping are not left selected together.
  container.set(selectedPingIdProvider, std::optional<QString>());
  SelectionNotifier& selection = container.read(selectionProvider);
  if (additive) {
    selection.toggle(id);
  } else {
    selection.selectOnly(id);
  }
}

void placePingAt(Container& container, Instant t) {
  const auto marker = container.read(taskRepositoryProvider)
                          ->markers()
                          .addMarker(toLocalDateTime(t), QString(), true);
  // On failure the selection and the tool stay as they were, so the next tap can try again.
  if (!marker) {
    printDiagnostic(QStringLiteral("could not place the ping"), marker.error());
    return;
  }
  container.read(selectionProvider).clear();
  container.set(selectedPingIdProvider, std::optional<QString>(marker.value().id));
  container.set(timelineToolProvider, TimelineTool::select);
}

void tapBackground(Container& container, Instant t) {
  if (container.read(timelineToolProvider) == TimelineTool::ping) {
    placePingAt(container, t);
    return;
  }
  container.read(selectionProvider).clear();
  container.set(selectedPingIdProvider, std::optional<QString>());
}

}  // namespace nolvex
