#pragma once
// The read and writes over content_versions (earlier texts of task pages), as members of
// AppDatabase. Versions are deleted without a tombstone.

#include <QString>
#include <vector>

#include "core/Result.h"
#include "data/tables/ContentVersions.h"

namespace nolvex {

class AppDatabase;

using ContentVersions = std::vector<ContentVersion>;

class ContentVersionQueries {
 public:
  // The versions of one page of one task, latest first.
  Result<ContentVersions> versionsFor(const QString& blockId, qint64 pageIndex);
  // A plain insert: an id that already exists fails.
  Status insertVersion(const ContentVersionsCompanion& row);
  // The number of rows removed.
  Result<int> deleteVersion(const QString& id);
  // Removes every version of every page of the task; the number removed.
  Result<int> deleteVersionsFor(const QString& blockId);

 protected:
  ContentVersionQueries() = default;
  ~ContentVersionQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
