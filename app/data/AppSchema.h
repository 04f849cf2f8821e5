#pragma once
// The fifteen tables of the planner's database in creation order, and the steps of every opening.

#include <array>

#include "core/Result.h"
#include "data/records/ColumnSpec.h"

namespace nolvex {

class AppDatabase;

inline constexpr size_t kTableCount = 15;

// In the order a new file creates them.
const std::array<const TableSpec*, kTableCount>& allTables();

// Creates every table of a new file.
Status createSchema(AppDatabase& db);

// The lane tasks without a lane lie on: id "default", name "Lane 1", position 0.
inline constexpr const char* kDefaultLaneId = "default";
// Inserts the default lane when it is missing; an existing one is left as it is.
Status ensureDefaultLane(AppDatabase& db);
// Creates the indexes that keep time-ordered task reads from scanning the whole table; they hold
// no data, so files of every version carry them without a schema version of their own.
Status ensureQueryIndexes(AppDatabase& db);

}  // namespace nolvex
