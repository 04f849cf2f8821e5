#include "data/tables/ChecklistSnippets.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_CHECKLIST_SNIPPETS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"checklist_snippets", "ChecklistSnippet", "ChecklistSnippetsCompanion",
                           kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(ChecklistSnippet, kTable)
NOLVEX_DEFINE_COMPANION(ChecklistSnippetsCompanion, kTable)

ChecklistSnippetsCompanion ChecklistSnippetsCompanion::insert(QString id, QString name,
                                                              QString itemsJson,
                                                              QDateTime createdAt,
                                                              Slot<QDateTime> updatedAt) {
  ChecklistSnippetsCompanion row;
  row.id = std::move(id);
  row.name = std::move(name);
  row.itemsJson = std::move(itemsJson);
  row.createdAt = std::move(createdAt);
  row.updatedAt = std::move(updatedAt);
  return row;
}

}  // namespace nolvex
