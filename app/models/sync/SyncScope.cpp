/*
 * Decides, column by column, what a task row may carry off this device. A fixed table maps each
 * known column name to its fate, and outbound keeps just the entries whose fate is to travel. A
 * column missing from the table is left out of pushed rows, so a new task column does not sync
 * until it is listed here.
 */
#include "models/sync/SyncScope.h"

#include <QHash>

namespace nolvex {

namespace {

const QHash<QString, SyncFate>& syncFateTable() {
  // Built once, on the first call, and then shared; C++ makes this initialisation thread-safe.
  static const QHash<QString, SyncFate> kFates = [] {
    QHash<QString, SyncFate> fates;
    for (const char* name :
         {"id", "title", "description", "checklist_json", "color_value", "icon", "start", "end",
          "due_at", "unscheduled", "track_id", "priority", "tags_json", "properties_json",
          "parent_id", "collection_json", "group_id", "comments_json", "state",
          "completion_ratio", "completed_segments_json", "original_planned_seconds", "rating",
          "high_focus", "history_json", "trimmed_at", "root_task_id", "recurrence_id",
          "recurrence_interval_days", "recurrence_rule", "never_expires", "weekly_target",
          "streak_count", "streak_group_id", "adaptive_interval_days", "adaptive_ease_factor",
          "additional_pages_json", "page_blocks_json", "board_frame_json", "external_uid",
          "external_source", "created_at", "updated_at", "deleted", "seal_code_hash",
          "seal_delay_minutes"}) {
      fates.insert(QString::fromLatin1(name), SyncFate::travels);
    }
    // Pictures, files, voice notes and drawings, and the device's own learning choice.
    for (const char* name :
         {"attachments_json", "voice_note_path", "canvas_strokes_json", "exclude_from_learning"}) {
      fates.insert(QString::fromLatin1(name), SyncFate::staysHere);
    }
    return fates;
  }();
  return kFates;
}

}  // namespace

std::optional<SyncFate> SyncScope::fateOf(const QString& column) {
  const auto& fates = syncFateTable();
  const auto found = fates.find(column);
  // No fate compares unequal to SyncFate::travels, so outbound drops an unlisted column just as it
  // drops one that stays here.
  if (found == fates.end()) return std::nullopt;
  return *found;
}

SyncRow SyncScope::outbound(const SyncRow& row) {
  SyncRow kept;
  for (const auto& entry : row) {
    if (travels(entry.first)) kept.push_back(entry);
  }
  return kept;
}

}  // namespace nolvex
