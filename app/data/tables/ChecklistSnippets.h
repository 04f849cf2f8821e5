#pragma once
// The checklist_snippets table (reusable checklists): its columns, row record and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_CHECKLIST_SNIPPETS_COLUMNS(X)             \
  X(id, "id", Text, NotNull, nullptr)                    \
  X(name, "name", Text, NotNull, nullptr)                \
  X(itemsJson, "items_json", Text, NotNull, nullptr)     \
  X(createdAt, "created_at", DateTime, NotNull, nullptr) \
  X(updatedAt, "updated_at", DateTime, Nullable, nullptr)

namespace nolvex {

struct ChecklistSnippet {
  NOLVEX_CHECKLIST_SNIPPETS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(ChecklistSnippet, NOLVEX_CHECKLIST_SNIPPETS_COLUMNS)
};
NOLVEX_DECLARE_HASH(ChecklistSnippet)

struct ChecklistSnippetsCompanion {
  NOLVEX_CHECKLIST_SNIPPETS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(ChecklistSnippetsCompanion, NOLVEX_CHECKLIST_SNIPPETS_COLUMNS)

  // The columns an insert requires as plain values; the rest absent unless given.
  static ChecklistSnippetsCompanion insert(QString id, QString name, QString itemsJson,
                                           QDateTime createdAt, Slot<QDateTime> updatedAt = {});
};
NOLVEX_DECLARE_HASH(ChecklistSnippetsCompanion)

}  // namespace nolvex
