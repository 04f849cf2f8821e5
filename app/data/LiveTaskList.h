#pragma once
// Every live task, kept in memory while watched and brought up to date from the rows each change
// notice names, instead of being read whole again after every write; each version shares the
// rows the change left alone with the one before.

#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/SharedTaskList.h"
#include "data/SqlValue.h"
#include "data/TaskQueries.h"
#include "data/WatchReceiver.h"

namespace nolvex {

class AppDatabase;
class CommittedChanges;

class LiveTaskList {
 public:
  explicit LiveTaskList(AppDatabase& db) : db_(db) {}

  // Reads every live task again; whether the list changed.
  Result<bool> reload();
  // Follows one change notice: reads again only the rows it names and moves each to its place,
  // or reads everything when the notice names no rows or more than half the list. Whether the
  // list changed.
  Result<bool> follow(const CommittedChanges& changes);
  // The live tasks by start, ties in stored order: what a read of every live row gives.
  const SharedTaskList& tasks() const { return list_; }

 private:
  // Where a row stands in the list: its stored start, then its rowid.
  struct Place {
    SqlValue start;
    qint64 rowid = 0;
  };
  static bool before(const Place& a, const Place& b);
  Status read(const QString& condition, const SqlBinds& binds, TaskBlocks& rows,
              std::vector<Place>& places);

  AppDatabase& db_;
  SharedTaskList list_;
  // The place of each row of list_, in the same order.
  std::vector<Place> places_;
};

// Every live task, by start, handed over at once and after each change notice that alters it.
[[nodiscard]] DatabaseWatch watchLiveTasks(AppDatabase& db,
                                           WatchReceiver<SharedTaskList> receiver);

}  // namespace nolvex
