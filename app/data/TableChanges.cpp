#include "data/TableChanges.h"

#include <utility>

namespace nolvex {

void TableChanges::commit() {
  if (levels_.empty()) return;
  QSet<QString> done = std::move(levels_.back());
  levels_.pop_back();
  record(done);
}

void TableChanges::rollback() {
  if (!levels_.empty()) levels_.pop_back();
}

void TableChanges::record(const QSet<QString>& tables) {
  if (levels_.empty()) {
    committed_.unite(tables);
  } else {
    levels_.back().unite(tables);
  }
}

QSet<QString> TableChanges::takeCommitted() { return std::exchange(committed_, {}); }

}  // namespace nolvex
