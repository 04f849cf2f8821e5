#pragma once
// The board_connections table (lines between two board cards): its columns, row record and partial
// row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_BOARD_CONNECTIONS_COLUMNS(X)                \
  X(id, "id", Text, NotNull, nullptr)                      \
  X(fromItemId, "from_item_id", Text, NotNull, nullptr)    \
  X(toItemId, "to_item_id", Text, NotNull, nullptr)        \
  X(label, "label", Text, NotNull, "''")                   \
  X(colorValue, "color_value", Integer, Nullable, nullptr) \
  X(style, "style", Text, NotNull, "'bezier'")             \
  X(createdAt, "created_at", DateTime, NotNull, nullptr)   \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr)

namespace nolvex {

struct BoardConnectionsCompanion;

struct BoardConnection {
  NOLVEX_BOARD_CONNECTIONS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(BoardConnection, NOLVEX_BOARD_CONNECTIONS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  BoardConnectionsCompanion toCompanion() const;
};
NOLVEX_DECLARE_HASH(BoardConnection)

struct BoardConnectionsCompanion {
  NOLVEX_BOARD_CONNECTIONS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(BoardConnectionsCompanion, NOLVEX_BOARD_CONNECTIONS_COLUMNS)
};
NOLVEX_DECLARE_HASH(BoardConnectionsCompanion)

}  // namespace nolvex
