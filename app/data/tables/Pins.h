#pragma once
// The pins table (pinned notes): its columns, row record and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_PINS_COLUMNS(X)                            \
  X(id, "id", Text, NotNull, nullptr)                     \
  X(body, "body", Text, NotNull, "''")                    \
  X(colorValue, "color_value", Integer, NotNull, nullptr) \
  X(collapsed, "collapsed", Boolean, NotNull, "0")        \
  X(position, "position", Integer, NotNull, nullptr)      \
  X(createdAt, "created_at", DateTime, NotNull, nullptr)  \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr)

namespace nolvex {

struct PinsCompanion;

struct Pin {
  NOLVEX_PINS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(Pin, NOLVEX_PINS_COLUMNS)

  // Every column present, a null field as a present NULL: the form of whole-row writes.
  PinsCompanion toCompanion() const;
};
NOLVEX_DECLARE_HASH(Pin)

struct PinsCompanion {
  NOLVEX_PINS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(PinsCompanion, NOLVEX_PINS_COLUMNS)
};
NOLVEX_DECLARE_HASH(PinsCompanion)

}  // namespace nolvex
