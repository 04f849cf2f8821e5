/*
 * Maps gaps in time to rectangles through the viewport: chips for candidates, and seams that take
 * height and colour from the task before the gap.
 */
#include "widgets/timeline/gaps/GapChipLayout.h"

#include <algorithm>

#include "utils/format/DateTimeFormat.h"

namespace nolvex {

std::vector<GapChipPlace> layoutGapChips(const std::vector<GapCandidate>& candidates,
                                         const TimelineViewport& viewport) {
  std::vector<GapChipPlace> chips;
  chips.reserve(candidates.size());
  for (const GapCandidate& candidate : candidates) {
    const double left = viewport.xFor(candidate.start);
    // A short gap still gets the minimum width, so its chip can reach past the gap's end.
    const double width = std::max(viewport.xFor(candidate.end) - left, kGapChipMinWidth);
    const QString clock = formatClock(toLocalDateTime(candidate.start));
    chips.push_back({candidate, QRectF(left, kGapChipTop, width, kGapChipHeight), clock,
                     QStringLiteral("Schedule here — ") + clock});
  }
  return chips;
}

std::vector<GroupGapSeam> layoutGroupGapSeams(const std::vector<GroupGap>& gaps,
                                              const std::vector<TaskBlock>& window,
                                              const QHash<QString, QRectF>& placedRects,
                                              const TimelineViewport& viewport) {
  std::vector<GroupGapSeam> seams;
  for (const GroupGap& gap : gaps) {
    // The task before the gap is the first on its track whose end equals the gap's start exactly.
    const auto before = std::find_if(window.begin(), window.end(), [&](const TaskBlock& task) {
      return task.trackId == gap.trackId && instantFrom(task.end) == gap.from;
    });
    if (before == window.end()) continue;
    const auto rect = placedRects.constFind(before->id);
    // A task in the window may have no placed rectangle; without one there is no height to take,
    // so the gap is skipped.
    if (rect == placedRects.constEnd()) continue;
    const double left = viewport.xFor(gap.from);
    const double width = viewport.xFor(gap.to) - left;
    // Drops seams narrower than a pixel, along with empty or reversed gaps.
    if (width < 1) continue;
    seams.push_back(
        {QRectF(left, rect->top(), width, rect->height()), static_cast<QRgb>(before->colorValue)});
  }
  return seams;
}

}  // namespace nolvex
