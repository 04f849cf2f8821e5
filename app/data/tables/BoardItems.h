#pragma once
// The board_items table (cards of the task boards and the moodboard): its columns, row record and
// partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_BOARD_ITEMS_COLUMNS(X)                      \
  X(id, "id", Text, NotNull, nullptr)                      \
  X(blockId, "block_id", Text, Nullable, nullptr)          \
  X(kind, "kind", Text, NotNull, nullptr)                  \
  X(content, "content", Text, NotNull, "''")               \
  X(label, "label", Text, NotNull, "''")                   \
  X(x, "x", Real, NotNull, nullptr)                        \
  X(y, "y", Real, NotNull, nullptr)                        \
  X(width, "width", Real, NotNull, nullptr)                \
  X(height, "height", Real, NotNull, nullptr)              \
  X(z, "z", Integer, NotNull, "0")                         \
  X(colorValue, "color_value", Integer, Nullable, nullptr) \
  X(angle, "angle", Real, NotNull, "0.0")                  \
  X(groupId, "group_id", Text, Nullable, nullptr)          \
  X(locked, "locked", Boolean, NotNull, "0")               \
  X(createdAt, "created_at", DateTime, NotNull, nullptr)   \
  X(updatedAt, "updated_at", DateTime, NotNull, nullptr)

namespace nolvex {

struct BoardItemsCompanion;

struct BoardItem {
  NOLVEX_BOARD_ITEMS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(BoardItem, NOLVEX_BOARD_ITEMS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  BoardItemsCompanion toCompanion() const;
};
NOLVEX_DECLARE_HASH(BoardItem)

struct BoardItemsCompanion {
  NOLVEX_BOARD_ITEMS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(BoardItemsCompanion, NOLVEX_BOARD_ITEMS_COLUMNS)
};
NOLVEX_DECLARE_HASH(BoardItemsCompanion)

}  // namespace nolvex
