#pragma once
// The reads behind the task search: the few columns its matching needs for every live task (or
// the rows a change names), and the rows it answers with, read only for the tasks it found.

#include <QSet>
#include <functional>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/TaskQueries.h"

namespace nolvex {

class AppDatabase;

namespace TaskSearchQueries {

// One live row as the search's matching reads it: the task keeps only its id, title,
// description, checklist, start, end, state, rating, attachments, pages, tags and seal (the
// history only where a seal code is set); every other field holds its default.
struct SearchRow {
  qint64 rowid = 0;
  // The stored start, when it is stored as a whole number of seconds.
  std::optional<qint64> storedSeconds;
  TaskBlock task;
};

// Calls fn for each live row by start, ties in stored order: every live row, or only those
// among `rowids` when given.
Status forEachSearchRow(AppDatabase& db, const std::optional<QSet<qint64>>& rowids,
                        const std::function<Status(SearchRow&&)>& fn);

// What the rows an answer reads hold.
enum class AnswerColumns {
  whole,          // every column
  titleAndNotes,  // id, title and description; the rest at their defaults
};
// The live rows of those rowids, one slot each in the order given (none where a rowid is no
// longer live).
Result<std::vector<std::optional<TaskBlock>>> liveRowsAt(AppDatabase& db,
                                                         const std::vector<qint64>& rowids,
                                                         AnswerColumns columns);
// The live rows of those rowids, in the order given (rowids no longer live are left out).
Result<TaskBlocks> liveRowsInOrder(AppDatabase& db, const std::vector<qint64>& rowids,
                                   AnswerColumns columns);

}  // namespace TaskSearchQueries

}  // namespace nolvex
