#pragma once
// The live list of the calendar files whose imported tasks are still live, each name once, in
// alphabetical order.

#include <QStringList>

#include "core/cells/Cells.h"

namespace nolvex {

extern const StreamCell<QStringList> importedSourcesProvider;

}  // namespace nolvex
