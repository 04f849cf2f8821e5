#pragma once
// The timeline as a CSV table of 16 columns, one line per task row, for spreadsheets.

#include <QString>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

// The header line and one line per row in the order given, joined by CR LF with no line break
// after the last.
QString buildCsv(const std::vector<TaskBlock>& rows);

}  // namespace nolvex
