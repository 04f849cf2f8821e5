#pragma once
// The section views of a task's routine card and of its series history with the weekday bars;
// each watches its own data by the task id.

#include "widgets/inspector/InspectorSectionRegistry.h"

namespace nolvex {

SectionView taskStackSectionView();
SectionView recurrenceHistorySectionView();

}  // namespace nolvex
