#include "data/tables/ContentVersions.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kColumns[] = {NOLVEX_CONTENT_VERSIONS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kKey[] = {"id"};
constexpr TableSpec kTable{"content_versions", "ContentVersion", "ContentVersionsCompanion",
                           kColumns, kKey};

}  // namespace

NOLVEX_DEFINE_ROW(ContentVersion, kTable)
NOLVEX_DEFINE_COMPANION(ContentVersionsCompanion, kTable)

ContentVersionsCompanion ContentVersionsCompanion::insert(QString id, QString blockId,
                                                          QString description, QDateTime savedAt,
                                                          Slot<qint64> pageIndex) {
  ContentVersionsCompanion row;
  row.id = std::move(id);
  row.blockId = std::move(blockId);
  row.pageIndex = std::move(pageIndex);
  row.description = std::move(description);
  row.savedAt = std::move(savedAt);
  return row;
}

}  // namespace nolvex
