#pragma once
// Where the gap finder's chips and the group seams lie on the lane area, and what they show.

#include <QHash>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/timeline/GapFinder.h"
#include "models/timeline/GroupGaps.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

inline constexpr double kGapChipTop = 6;
inline constexpr double kGapChipHeight = 32;
inline constexpr double kGapChipMinWidth = 92;

struct GapChipPlace {
  GapCandidate candidate;
  QRectF rect;  // lane-area coordinates
  QString label;
  QString toolTip;
};

struct GroupGapSeam {
  QRectF rect;  // lane-area coordinates
  QRgb color;   // the stored colour of the task the gap follows
};

// One chip per candidate at the x of its start, as wide as the candidate but at least 92 px.
std::vector<GapChipPlace> layoutGapChips(const std::vector<GapCandidate>& candidates,
                                         const TimelineViewport& viewport);

// A seam per gap that follows a placed task of the window on its lane (end equal to the gap's
// start), at that task's height, unless it would be under one pixel wide.
std::vector<GroupGapSeam> layoutGroupGapSeams(const std::vector<GroupGap>& gaps,
                                              const std::vector<TaskBlock>& window,
                                              const QHash<QString, QRectF>& placedRects,
                                              const TimelineViewport& viewport);

}  // namespace nolvex
