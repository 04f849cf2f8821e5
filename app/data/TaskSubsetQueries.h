#pragma once
// Reads over the whole history of live tasks that hand back only the rows a reader can keep,
// found in SQL: for readers that would otherwise decode every task to pick a few.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/Result.h"
#include "data/TaskQueries.h"

namespace nolvex {

class AppDatabase;

namespace TaskSubsetQueries {

// Two instants in stored seconds, the first no later than the second.
using SecondsSpan = std::pair<qint64, qint64>;

// Live rows whose stored tag list may carry the tag (given in normal form): every row holding it
// and a few more the caller weeds out by decoding (lists in any form other than a plain list of
// normal tags), by start, ties in stored order.
Result<TaskBlocks> rowsThatMayCarryTag(AppDatabase& db, const QString& normalTag);

// The earliest start among the live scheduled completed rows, in stored seconds; none without any.
Result<std::optional<qint64>> earliestCompletedStart(AppDatabase& db);
// Live scheduled completed rows starting within any of the spans [from, to), by start, ties in
// stored order (the spans must not overlap; they may come in any order).
Result<TaskBlocks> completedStartingWithin(AppDatabase& db, std::vector<SecondsSpan> spans);
// Live scheduled rows starting within [from, to), whatever their end, by start, ties in stored
// order.
Result<TaskBlocks> scheduledStartingWithin(AppDatabase& db, SecondsSpan span);
// Live tray rows by start, ties in stored order (the order a read of every live row gives them).
Result<TaskBlocks> trayInStoredOrder(AppDatabase& db);

// Live rows neither completed nor cancelled whose history may hold at least `moves` moves: every
// such row and a few more the caller weeds out by decoding, by start, ties in stored order.
Result<TaskBlocks> openRowsMovedAtLeast(AppDatabase& db, int moves);

// Live rows with those ids, by start, ties in stored order.
Result<TaskBlocks> rowsWithIds(AppDatabase& db, const QStringList& ids);
// Every stored row with one of those ids, the deleted ones too, in no particular order.
Result<TaskBlocks> storedRowsWithIds(AppDatabase& db, const QStringList& ids);

// What a row must have to be read by rowsThroughSieve; each part left empty lets every row pass.
struct TaskSieve {
  // Tray rows pass too.
  bool trayToo = false;
  std::optional<QString> trackId;
  // The stored state or priority is one of these names.
  QStringList stateNames;
  QStringList priorityNames;
  // A scheduled row starts within [from, to] (stored seconds); tray rows pass.
  std::optional<SecondsSpan> scheduledStarts;
  // The row may carry each of these tags (normal form), as rowsThatMayCarryTag reads it.
  QStringList normalTags;
};
// Live rows through the sieve, by start, ties in stored order.
Result<TaskBlocks> rowsThroughSieve(AppDatabase& db, const TaskSieve& sieve);

// Whether the text reads the same inside stored JSON text (even JSON held in a JSON string), so
// that a row holding it holds it as written.
bool readsTheSameInJson(const QString& text);
// Live rows whose main or extra pages may hold any of the texts: those holding one as written (a
// first pass the caller checks), or every live row when one would read otherwise in stored JSON;
// by start, ties in stored order.
Result<TaskBlocks> rowsWhosePagesMayHold(AppDatabase& db, const QStringList& texts);

// Every live row with only its id and title (the rest at defaults), by start, ties in stored
// order.
Result<TaskBlocks> liveIdsAndTitles(AppDatabase& db);
// Every live row with only what the printed timeline shows: id, title, start, end, state,
// rating and whether it is in the tray (the rest at defaults); by start, ties in stored order.
Result<TaskBlocks> liveRowsToPrint(AppDatabase& db);

// Walks the live rows latest start first (ties latest stored first) until `keepGoing` answers
// false, reading them a page at a time.
Status walkLatestFirst(AppDatabase& db, const std::function<bool(TaskBlock&&)>& keepGoing);

}  // namespace TaskSubsetQueries

}  // namespace nolvex
