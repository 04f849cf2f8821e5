/*
 * Keeps the whole shape of a task in one macro list, which is expanded once for the fields of the
 * full row, once for the slots of the partial row, and again in the source file for the column
 * specs and the conversion. A column added to the list therefore reaches all of them together. A
 * second, shorter list names the fields that copyWith may change and has to be kept in step by
 * hand. A change usually flows from a TaskBlock through copyWith to a new TaskBlock, and from
 * there through toCompanion to a write.
 */
#pragma once
// The task_blocks table (every task, one row each): its columns, row record and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_TASK_BLOCKS_COLUMNS(X)                                               \
  X(id, "id", Text, NotNull, nullptr)                                               \
  X(title, "title", Text, NotNull, "''")                                            \
  X(description, "description", Text, NotNull, "''")                                \
  X(checklistJson, "checklist_json", Text, NotNull, "'[]'")                         \
  X(colorValue, "color_value", Integer, NotNull, nullptr)                           \
  X(start, "start", DateTime, NotNull, nullptr)                                     \
  X(end, "end", DateTime, NotNull, nullptr)                                         \
  X(originalPlannedSeconds, "original_planned_seconds", Integer, NotNull, nullptr)  \
  X(completedSegmentsJson, "completed_segments_json", Text, NotNull, "'[]'")        \
  X(state, "state", Text, NotNull, "'upcoming'")                                    \
  X(completionRatio, "completion_ratio", Real, NotNull, "0.0")                      \
  X(rating, "rating", Integer, Nullable, nullptr)                                   \
  X(highFocus, "high_focus", Boolean, NotNull, "0")                                 \
  X(rootTaskId, "root_task_id", Text, NotNull, nullptr)                             \
  X(recurrenceId, "recurrence_id", Text, Nullable, nullptr)                         \
  X(recurrenceIntervalDays, "recurrence_interval_days", Integer, Nullable, nullptr) \
  X(recurrenceRule, "recurrence_rule", Text, Nullable, nullptr)                     \
  X(weeklyTarget, "weekly_target", Integer, Nullable, nullptr)                      \
  X(streakCount, "streak_count", Integer, NotNull, "0")                             \
  X(groupId, "group_id", Text, Nullable, nullptr)                                   \
  X(attachmentsJson, "attachments_json", Text, NotNull, "'[]'")                     \
  X(voiceNotePath, "voice_note_path", Text, Nullable, nullptr)                      \
  X(canvasStrokesJson, "canvas_strokes_json", Text, Nullable, nullptr)              \
  X(historyJson, "history_json", Text, NotNull, "'[]'")                             \
  X(createdAt, "created_at", DateTime, NotNull, nullptr)                            \
  X(updatedAt, "updated_at", DateTime, NotNull, nullptr)                            \
  X(deleted, "deleted", Boolean, NotNull, "0")                                      \
  X(trackId, "track_id", Text, NotNull, "'default'")                                \
  X(priority, "priority", Text, NotNull, "'none'")                                  \
  X(streakGroupId, "streak_group_id", Text, Nullable, nullptr)                      \
  X(additionalPagesJson, "additional_pages_json", Text, Nullable, nullptr)          \
  X(pageBlocksJson, "page_blocks_json", Text, Nullable, nullptr)                    \
  X(boardFrameJson, "board_frame_json", Text, Nullable, nullptr)                    \
  X(unscheduled, "unscheduled", Boolean, NotNull, "0")                              \
  X(externalUid, "external_uid", Text, Nullable, nullptr)                           \
  X(externalSource, "external_source", Text, Nullable, nullptr)                     \
  X(sealCodeHash, "seal_code_hash", Text, Nullable, nullptr)                        \
  X(sealDelayMinutes, "seal_delay_minutes", Integer, Nullable, nullptr)             \
  X(neverExpires, "never_expires", Boolean, NotNull, "0")                           \
  X(icon, "icon", Text, Nullable, nullptr)                                          \
  X(tagsJson, "tags_json", Text, NotNull, "'[]'")                                   \
  X(propertiesJson, "properties_json", Text, NotNull, "'[]'")                       \
  X(parentId, "parent_id", Text, Nullable, nullptr)                                 \
  X(collectionJson, "collection_json", Text, Nullable, nullptr)                     \
  X(dueAt, "due_at", DateTime, Nullable, nullptr)                                   \
  X(trimmedAt, "trimmed_at", DateTime, Nullable, nullptr)                           \
  X(adaptiveIntervalDays, "adaptive_interval_days", Integer, Nullable, nullptr)     \
  X(adaptiveEaseFactor, "adaptive_ease_factor", Real, Nullable, nullptr)            \
  X(excludeFromLearning, "exclude_from_learning", Boolean, NotNull, "0")            \
  X(commentsJson, "comments_json", Text, NotNull, "'[]'")

// The fields copyWith may replace.
#define NOLVEX_TASK_BLOCKS_COPYABLE(X)                                                             \
  X(title)                                                                                         \
  X(description) X(checklistJson) X(colorValue) X(start) X(end) X(originalPlannedSeconds)          \
      X(completedSegmentsJson) X(state) X(completionRatio) X(rating) X(highFocus) X(recurrenceId)  \
          X(recurrenceIntervalDays) X(recurrenceRule) X(weeklyTarget) X(groupId)                   \
              X(attachmentsJson) X(voiceNotePath) X(canvasStrokesJson) X(historyJson) X(updatedAt) \
                  X(deleted) X(trackId) X(priority) X(streakGroupId) X(additionalPagesJson)        \
                      X(pageBlocksJson) X(boardFrameJson) X(unscheduled) X(sealCodeHash)           \
                          X(sealDelayMinutes) X(neverExpires) X(icon) X(tagsJson)                  \
                              X(propertiesJson) X(parentId) X(collectionJson) X(dueAt)             \
                                  X(trimmedAt) X(adaptiveIntervalDays) X(adaptiveEaseFactor)       \
                                      X(commentsJson)

namespace nolvex {

// Declared ahead because toCompanion() returns it by value; an incomplete type is enough for the
// declaration, while the definition needs the full struct below.
struct TaskBlocksCompanion;

// Columns whose names end in _json are of type Text like any other text column, so the row carries
// their content unparsed and whoever changes one must write back the complete text.
struct TaskBlock {
  // Each line of the list yields one field under its first argument, so the fields stand in table
  // order: rootTaskId here is root_task_id in SQL. Renaming a field leaves the stored column
  // alone, but changing the second argument changes the name used in the database.
  NOLVEX_TASK_BLOCKS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(TaskBlock, NOLVEX_TASK_BLOCKS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  TaskBlocksCompanion toCompanion() const;

  // Seven columns cannot be replaced through this: id, rootTaskId, streakCount, createdAt,
  // externalUid, externalSource and excludeFromLearning. A copy keeps them from the row it was
  // made from. updatedAt can be replaced but is not advanced by itself, so a caller that wants a
  // new time must give it.
  struct Changes {
    // Each slot tells "not given" from "given as NULL". For a row with rating 4, leaving rating
    // out keeps the 4, while a present NULL clears it. The list holds bare field names, and each
    // must match a field of TaskBlock, since the same list is applied to the copy.
    NOLVEX_TASK_BLOCKS_COPYABLE(NOLVEX_CHANGE_FIELD)
  };
  // A copy with the given fields replaced; a nullable one given as a present NULL is cleared.
  TaskBlock copyWith(const Changes& changes) const;
};
NOLVEX_DECLARE_HASH(TaskBlock)

struct TaskBlocksCompanion {
  // Eight columns are NotNull with no default: id, colorValue, start, end, originalPlannedSeconds,
  // rootTaskId, createdAt and updatedAt. There is no insert() helper here, so code that builds a
  // new row slot by slot must set these eight itself. Other absent slots have a default or may be
  // NULL; an absent state, for instance, has the default 'upcoming'.
  NOLVEX_TASK_BLOCKS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(TaskBlocksCompanion, NOLVEX_TASK_BLOCKS_COLUMNS)
};
NOLVEX_DECLARE_HASH(TaskBlocksCompanion)

}  // namespace nolvex
