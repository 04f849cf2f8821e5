#pragma once
// The content_versions table (earlier texts of task pages): its columns, row record and partial
// row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_CONTENT_VERSIONS_COLUMNS(X)              \
  X(id, "id", Text, NotNull, nullptr)                   \
  X(blockId, "block_id", Text, NotNull, nullptr)        \
  X(pageIndex, "page_index", Integer, NotNull, "1")     \
  X(description, "description", Text, NotNull, nullptr) \
  X(savedAt, "saved_at", DateTime, NotNull, nullptr)

namespace nolvex {

struct ContentVersion {
  NOLVEX_CONTENT_VERSIONS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(ContentVersion, NOLVEX_CONTENT_VERSIONS_COLUMNS)
};
NOLVEX_DECLARE_HASH(ContentVersion)

struct ContentVersionsCompanion {
  NOLVEX_CONTENT_VERSIONS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(ContentVersionsCompanion, NOLVEX_CONTENT_VERSIONS_COLUMNS)

  // The columns an insert requires as plain values; the rest absent unless given.
  static ContentVersionsCompanion insert(QString id, QString blockId, QString description,
                                         QDateTime savedAt, Slot<qint64> pageIndex = {});
};
NOLVEX_DECLARE_HASH(ContentVersionsCompanion)

}  // namespace nolvex
