/*
 * Turns an offered gap into a schedule write for the selected task, then switches the timeline to
 * the select tool.
 */
#include "widgets/timeline/gaps/GapAcceptance.h"

#include "core/cells/Container.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"

namespace nolvex {

Status acceptGapCandidate(Container& container, const GapCandidate& candidate) {
  const std::optional<QString> id = container.read(selectionProvider).state().soleId();
  // Success here means nothing was written and the tool stays as it was.
  if (!id) return Status::success();
  ScheduleOptions when;
  when.start = toLocalDateTime(candidate.start);
  // Whole seconds only: a fraction is dropped, so 90.7 s becomes 90.
  when.seconds = std::chrono::duration_cast<std::chrono::seconds>(candidate.duration()).count();
  const auto scheduled = container.read(taskRepositoryProvider)->tasks().scheduleBlock(*id, when);
  if (!scheduled.ok()) return Status::failure(scheduled.error());
  container.set(timelineToolProvider, TimelineTool::select);
  return Status::success();
}

}  // namespace nolvex
