/*
 * Maps a kind to its text by position: habitStacks is 4 and gives "habit_stacks", so the names
 * must follow the enum's order.
 */
#include "data/SyncEntity.h"

namespace nolvex {

QString syncEntityName(SyncEntity entity) {
  static const std::array<const char*, kAllSyncEntities.size()> names{
      "tasks",   "tracks",      "markers",           "pins",
      "habit_stacks", "saved_selections", "checklist_snippets", "recipes",
      "board_items", "board_connections", "daily_notes", "content_versions",
  };
  return QString::fromLatin1(names[static_cast<size_t>(entity)]);
}

}  // namespace nolvex
