#pragma once
// The archived_messages table (archived room messages, kept as stored): its columns, row record.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_ARCHIVED_MESSAGES_COLUMNS(X)    \
  X(id, "id", Text, NotNull, nullptr)          \
  X(roomId, "room_id", Text, NotNull, nullptr) \
  X(body, "body", Text, NotNull, nullptr)      \
  X(at, "at", DateTime, NotNull, nullptr)      \
  X(json, "json", Text, NotNull, nullptr)

namespace nolvex {

struct ArchivedMessage {
  NOLVEX_ARCHIVED_MESSAGES_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(ArchivedMessage, NOLVEX_ARCHIVED_MESSAGES_COLUMNS)
};
NOLVEX_DECLARE_HASH(ArchivedMessage)

}  // namespace nolvex
