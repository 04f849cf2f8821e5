#pragma once
// The timeline as a readable Markdown document: YAML front matter and a heading for the first
// task, a heading and a one-line summary for each further one, then each task's pages,
// checklists and files.

#include <QString>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {

// The document, every line ended by a line feed; empty for no rows. Clock times are written on
// the given clock. The rows are walked by start.
QString buildMarkdown(const std::vector<TaskBlock>& rows, ClockCycle clock);

}  // namespace nolvex
