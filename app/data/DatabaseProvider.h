#pragma once
// The cell holding the planner's one database, opened on first use and closed with the container.

#include <memory>

#include "core/cells/Cells.h"
#include "data/AppDatabase.h"

namespace nolvex {

extern const Cell<std::shared_ptr<AppDatabase>> databaseProvider;

}  // namespace nolvex
