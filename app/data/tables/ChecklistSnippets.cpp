/*
 * Defines the checklist_snippets row and partial row over one table spec, and builds the partial
 * row for inserts.
 */
#include "data/tables/ChecklistSnippets.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kChecklistSnippetColumns[] = {
    NOLVEX_CHECKLIST_SNIPPETS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kChecklistSnippetKey[] = {"id"};
constexpr TableSpec kChecklistSnippetTable{"checklist_snippets", "ChecklistSnippet",
                                           "ChecklistSnippetsCompanion", kChecklistSnippetColumns,
                                           kChecklistSnippetKey};

}  // namespace

NOLVEX_DEFINE_ROW(ChecklistSnippet, kChecklistSnippetTable)
NOLVEX_DEFINE_COMPANION(ChecklistSnippetsCompanion, kChecklistSnippetTable)

ChecklistSnippetsCompanion ChecklistSnippetsCompanion::insert(QString id, QString name,
                                                              QString itemsJson,
                                                              QDateTime createdAt,
                                                              Slot<QDateTime> updatedAt) {
  // The row starts with its slots absent. The four plain parameters are the NotNull columns
  // without an SQL default, so an insert cannot omit them.
  ChecklistSnippetsCompanion row;
  row.id = std::move(id);
  row.name = std::move(name);
  row.itemsJson = std::move(itemsJson);
  row.createdAt = std::move(createdAt);
  // updatedAt is already a slot, so an omitted argument stays absent instead of becoming a present
  // NULL.
  row.updatedAt = std::move(updatedAt);
  return row;
}

}  // namespace nolvex
