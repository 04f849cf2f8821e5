#pragma once
// What was worked out from each row of a shared task list, kept so that the next version of the
// list works out only the rows it does not share with the last one.

#include <unordered_map>
#include <utility>

#include "data/SharedTaskList.h"

namespace nolvex {

template <class T>
class RowMemo {
 public:
  // Calls use(task, value) for each task in order, value being work(task), worked out only for
  // the rows the last call did not see; what the last call saw and this one did not is let go.
  template <class Work, class Use>
  void over(const SharedTaskList& tasks, Work work, Use use) {
    std::unordered_map<const TaskBlock*, Entry> next;
    next.reserve(tasks.size());
    for (const SharedTaskList::Row& row : tasks.rows()) {
      auto at = next.find(row.get());
      if (at == next.end()) {
        auto seen = last_.find(row.get());
        at = seen != last_.end() ? next.emplace(row.get(), std::move(seen->second)).first
                                 : next.emplace(row.get(), Entry{row, work(*row)}).first;
      }
      use(*row, at->second.value);
    }
    last_ = std::move(next);
  }

 private:
  struct Entry {
    // Held so that the row's address names no other row while it is remembered.
    SharedTaskList::Row row;
    T value;
  };
  std::unordered_map<const TaskBlock*, Entry> last_;
};

}  // namespace nolvex
