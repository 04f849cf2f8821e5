#pragma once
// The selected ids that no longer name a live task, asked at once and after each change to the
// tasks, for the selected ids only (never every task).

#include <QStringList>

#include "core/cells/Cells.h"

namespace nolvex {

extern const StreamCell<QStringList> vanishedSelectionProvider;

}  // namespace nolvex
