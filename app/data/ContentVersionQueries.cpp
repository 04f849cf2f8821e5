/*
 * Keeps saved texts per task and page: versions are inserted, read back by page, and removed
 * singly or for a whole task.
 */
#include "data/ContentVersionQueries.h"

#include "data/QuerySupport.h"

namespace nolvex {

AppDatabase& ContentVersionQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<ContentVersions> ContentVersionQueries::versionsFor(const QString& blockId,
                                                           qint64 pageIndex) {
  // Versions with an equal saved_at come in no fixed order, as nothing else sorts them.
  return selectRowsWhere<ContentVersion>(
      db(),
      QStringLiteral("WHERE \"block_id\" = ? AND \"page_index\" = ? ORDER BY \"saved_at\" DESC"),
      {blockId, pageIndex});
}

Status ContentVersionQueries::insertVersion(const ContentVersionsCompanion& row) {
  return db().insert(row);
}

Result<int> ContentVersionQueries::deleteVersion(const QString& id) {
  return deleteRowsWhere(db(), ContentVersion::table(), "id", id);
}

// Pages are not told apart here: three versions of page 0 and two of page 1 give 5.
Result<int> ContentVersionQueries::deleteVersionsFor(const QString& blockId) {
  return deleteRowsWhere(db(), ContentVersion::table(), "block_id", blockId);
}

}  // namespace nolvex
