#pragma once
// The two upgrade steps that change rows rather than tables: a default page for every task
// without one, and lanes re-placed so that no two live tasks on one lane overlap.

#include <QString>
#include <functional>

#include "core/Result.h"

namespace nolvex {

class AppDatabase;

// Both steps read and write only the columns they name, so they run on tables that still lack
// the columns of later versions.

// Gives every task whose page_blocks_json is null, in the trash or not, a default page of its own
// (fresh ids from the generator); updated_at is left alone. The number of tasks given one.
Result<int> backfillDefaultPageBlocks(AppDatabase& db, const std::function<QString()>& newBlockId);

// Walks the live tasks by start and keeps each on its lane unless it overlaps a task already
// placed there; it then takes the next lane by position that is free at that time, or a new lane
// appended at the end ("Lane n", id from the generator). Tasks whose lane is gone are placed from
// the first lane on. Moved tasks get the new lane and a new updated_at. The number moved.
Result<int> spreadOverlappingBlocks(AppDatabase& db, const std::function<QString()>& newLaneId);

}  // namespace nolvex
