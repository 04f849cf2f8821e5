#pragma once
// The kinds of synced rows whose deletion is recorded as a tombstone for cloud sync.

#include <QString>
#include <array>

namespace nolvex {

// The declaration order is part of the stored data: each kind's tombstone text is by position.
enum class SyncEntity {
  tasks,
  tracks,
  markers,
  pins,
  habitStacks,
  savedSelections,
  checklistSnippets,
  recipes,
  boardItems,
  boardConnections,
  dailyNotes,
  contentVersions,
};

inline constexpr std::array<SyncEntity, 12> kAllSyncEntities{
    SyncEntity::tasks,           SyncEntity::tracks,           SyncEntity::markers,
    SyncEntity::pins,            SyncEntity::habitStacks,      SyncEntity::savedSelections,
    SyncEntity::checklistSnippets, SyncEntity::recipes,        SyncEntity::boardItems,
    SyncEntity::boardConnections, SyncEntity::dailyNotes,      SyncEntity::contentVersions,
};

// The text stored in sync_tombstones.entity: the table name ("habit_stacks").
QString syncEntityName(SyncEntity entity);

}  // namespace nolvex
