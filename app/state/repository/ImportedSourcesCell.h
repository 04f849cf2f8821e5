#pragma once
// The live list of the calendar files whose imported tasks are still on the timeline.

#include <QStringList>

#include "core/cells/Cells.h"

namespace nolvex {

extern const StreamCell<QStringList> importedSourcesProvider;

}  // namespace nolvex
