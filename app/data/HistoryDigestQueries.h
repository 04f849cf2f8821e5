#pragma once
// The read behind the kept history figures: the few columns they take from every live task, or
// from the rows a change names.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "core/Result.h"
#include "data/SqlValue.h"

namespace nolvex {

class AppDatabase;

namespace HistoryDigestQueries {

// One live task as the history figures read it.
struct DigestRow {
  qint64 rowid = 0;
  SqlValue start;  // as stored
  QString state;
  bool unscheduled = false;
  QString trackId;
  bool repeats = false;        // in a series or a streak group
  bool titlePrefixed = false;  // the title begins with the prefix asked about
  QString completedSegmentsJson;
  std::optional<QString> historyJson;  // only for a completed task
  QDateTime updatedAt;
};

// Calls fn with each live task, or only those among `rowids` when given; `titlePrefix` is what
// DigestRow::titlePrefixed looks for, compared as SQL compares the title's first characters.
Status forEachDigestRow(AppDatabase& db, const QString& titlePrefix,
                        const std::optional<QSet<qint64>>& rowids,
                        const std::function<Status(DigestRow&&)>& fn);

}  // namespace HistoryDigestQueries

}  // namespace nolvex
