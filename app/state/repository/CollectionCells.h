#pragma once
// The live cell of what a collection's table reads: the collection and the tasks filed under it.

#include <QString>

#include "core/cells/Cells.h"
#include "data/SharedTaskList.h"

namespace nolvex {

// The collection's own row while it is live, then its live rows (the tasks filed under it),
// oldest created first; again after every task change; dropped when nobody watches.
extern const Family<StreamCell<SharedTaskList>, QString> collectionWithRowsProvider;

}  // namespace nolvex
