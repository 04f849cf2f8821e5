/*
 * Joins the query classes by multiple inheritance, so that one object offers the public members of
 * them all. The class adds no state or behaviour of its own.
 */
#pragma once
// Every query of the database, gathered into the one base class AppDatabase derives from; each
// table group's queries live in their own class.

#include "data/AppStatsQueries.h"
#include "data/BoardConnectionQueries.h"
#include "data/BoardItemQueries.h"
#include "data/ContentVersionQueries.h"
#include "data/DailyNoteQueries.h"
#include "data/MaintenanceQueries.h"
#include "data/MarkerQueries.h"
#include "data/PinQueries.h"
#include "data/SavedListQueries.h"
#include "data/TaskListQueries.h"
#include "data/TaskQueries.h"
#include "data/TaskStatsQueries.h"
#include "data/TombstoneQueries.h"
#include "data/TrackQueries.h"

namespace nolvex {

// A new query class joins by being included above and listed here. Its member names must differ
// from those of the other bases: a name found in two bases is ambiguous to callers, even with
// different parameters.
class DatabaseQueries : public TaskQueries,
                        public TaskListQueries,
                        public TaskStatsQueries,
                        public MaintenanceQueries,
                        public TrackQueries,
                        public MarkerQueries,
                        public PinQueries,
                        public BoardItemQueries,
                        public BoardConnectionQueries,
                        public DailyNoteQueries,
                        public ContentVersionQueries,
                        public SavedListQueries,
                        public AppStatsQueries,
                        public TombstoneQueries {
 protected:
  // Protected, so this exists only as a base and cannot be deleted through a pointer to it.
  DatabaseQueries() = default;
  ~DatabaseQueries() = default;
};

}  // namespace nolvex
