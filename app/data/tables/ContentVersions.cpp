/*
 * Defines the content_versions row and partial row over one table spec, and builds the partial row
 * for inserts.
 */
#include "data/tables/ContentVersions.h"

#include "data/records/RecordOps.h"

namespace nolvex {

namespace {

constexpr ColumnSpec kContentVersionColumns[] = {
    NOLVEX_CONTENT_VERSIONS_COLUMNS(NOLVEX_COLUMN_SPEC)};
constexpr const char* kContentVersionKey[] = {"id"};
constexpr TableSpec kContentVersionTable{"content_versions", "ContentVersion",
                                         "ContentVersionsCompanion", kContentVersionColumns,
                                         kContentVersionKey};

}  // namespace

NOLVEX_DEFINE_ROW(ContentVersion, kContentVersionTable)
NOLVEX_DEFINE_COMPANION(ContentVersionsCompanion, kContentVersionTable)

ContentVersionsCompanion ContentVersionsCompanion::insert(QString id, QString blockId,
                                                          QString description, QDateTime savedAt,
                                                          Slot<qint64> pageIndex) {
  ContentVersionsCompanion row;
  row.id = std::move(id);
  row.blockId = std::move(blockId);
  // pageIndex is NotNull but has an SQL default, so it may stay absent: an insert without it
  // stores 1, while a given 3 stores 3. It comes last in the parameters only because it is
  // optional.
  row.pageIndex = std::move(pageIndex);
  row.description = std::move(description);
  row.savedAt = std::move(savedAt);
  return row;
}

}  // namespace nolvex
