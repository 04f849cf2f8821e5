#pragma once
// Live cells of the tasks the views show: one task, its links and series, the tray, all live
// tasks, the tags and fields in use, and the task the user unlocked for editing.

#include <QString>
#include <array>
#include <optional>

#include "core/cells/Cells.h"
#include "data/SharedTaskList.h"
#include "data/TaskQueries.h"
#include "models/links/SyncedBlocks.h"
#include "models/task/PropertySchema.h"
#include "state/repository/HabitStore.h"
#include "state/repository/NameCount.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// The row with that id, deleted rows included; none when no row has it.
extern const Family<StreamCell<std::optional<TaskBlock>>, QString> blockStreamProvider;
// The tasks that link to the task, and those it links to, again after every task change.
extern const Family<StreamCell<TaskBlocks>, QString> backlinksProvider;
extern const Family<StreamCell<TaskBlocks>, QString> outboundLinksProvider;
// The tasks of the task's repeat series, and its weekday pattern, again after every task change.
extern const Family<StreamCell<TaskBlocks>, QString> recurrenceFamilyProvider;
extern const Family<StreamCell<std::array<double, 7>>, QString> weekdayPatternProvider;
// The habit stack of the task's streak group, its size and streak; none when the task has no
// group or the group has no stack row.
extern const Family<StreamCell<std::optional<HabitStore::StackSummary>>, QString>
    stackForBlockProvider;

// The tray: live unscheduled tasks, oldest created first.
extern const StreamCell<TaskBlocks> unscheduledProvider;
// Every live task, tray included, as one shared list whose unchanged rows each new version
// shares; dropped when nobody watches.
extern const StreamCell<SharedTaskList> allBlocksProvider;
// The trash: deleted tasks; dropped when nobody watches.
extern const StreamCell<TaskBlocks> deletedBlocksProvider;
// The live tasks not lying in a lane of a shared space; loading until tasks and lanes are known;
// dropped when nobody watches.
extern const StreamCell<SharedTaskList> personalBlocksProvider;

extern const StreamCell<QList<NameCount>> tagsInUseProvider;
extern const StreamCell<QList<NameCount>> propertyNamesInUseProvider;
// The fields of all live tasks; empty until the tasks are known; dropped when nobody watches.
extern const Cell<PropertySchema> propertySchemaProvider;
// Where each page block of the live tasks lives, for synced blocks; dropped when nobody watches.
extern const Cell<SyncedIndex> syncedIndexProvider;

// The one task under way or completed that the user unlocked for editing.
extern const StateCell<std::optional<QString>> unlockedActiveTaskIdProvider;

}  // namespace nolvex
