#pragma once
// What the schedule and recurrence tool families share: the current result of a live query, the
// order of tasks that start together, and counted words.

#include <QString>
#include <algorithm>
#include <optional>

#include "data/DatabaseWatch.h"
#include "data/TaskQueries.h"
#include "data/WatchReceiver.h"
#include "mcp/tools/TaskToolSupport.h"

namespace nolvex::PlanningTools {

// The first result a live query hands over, which it does at once; startWatch takes the receiver
// and answers the watch, which is dropped straight after.
template <class T, class StartWatch>
T currentResultOf(StartWatch&& startWatch, const char* what) {
  std::optional<Result<T>> first;
  DatabaseWatch watch = startWatch([&first](Result<T> read) {
    if (!first) first.emplace(std::move(read));
  });
  watch.cancel();
  if (!first) throw ToolStorageError(QStringLiteral("%1 could not be read").arg(what));
  return valueOrThrow(std::move(*first));
}

// By start; tasks that start together in the order they were made, then by id, so a list never
// reshuffles between calls.
inline void sortByStartThenMade(TaskBlocks& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(), [](const TaskBlock& a, const TaskBlock& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
    return a.id < b.id;
  });
}

// "1 day", "2 days", "-1 days", "0 days".
inline QString counted(qint64 count, const char* noun) {
  return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun)).arg(count == 1 ? "" : "s");
}

}  // namespace nolvex::PlanningTools
