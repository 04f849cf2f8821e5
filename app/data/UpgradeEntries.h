#pragma once
// The schema's history: for each version that changed it, what a file older than that version
// needs done (tables created, columns added, rows rewritten), in the order it must run.

#include <functional>
#include <vector>

#include "core/Result.h"
#include "data/records/ColumnSpec.h"

namespace nolvex {

class AppDatabase;

struct UpgradeAction {
  enum class Kind { CreateTable, AddColumns, RewriteRows };
  Kind kind;
  const TableSpec* table = nullptr;
  // SQL names of the columns to add, in the order they are added.
  std::vector<const char*> columns;
  std::function<Status(AppDatabase&)> rewrite;
};

struct UpgradeEntry {
  // The version that introduced the change: files stored at a lower version need it.
  int version;
  std::vector<UpgradeAction> actions;
};

// In running order, which is not quite version order (63 to 69 ran in the order listed).
const std::vector<UpgradeEntry>& upgradeEntries();

}  // namespace nolvex
