#pragma once
// The reads, live query and write over daily_notes (one note per calendar day), as members of
// AppDatabase. Notes are never deleted singly.

#include <QDateTime>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/DailyNotes.h"

namespace nolvex {

class AppDatabase;

using DailyNotes = std::vector<DailyNote>;

// The key of a day's note: local midnight at the start of the day the instant falls on.
QDateTime dailyNoteDay(const QDateTime& instant);

class DailyNoteQueries {
 public:
  // The note of the local calendar day of `date`; its time of day plays no part.
  Result<std::optional<DailyNote>> getDailyNote(const QDateTime& date);
  [[nodiscard]] DatabaseWatch watchDailyNote(const QDateTime& date,
                                             WatchReceiver<std::optional<DailyNote>> receiver);
  // Every note, latest day first.
  Result<DailyNotes> getAllDailyNotes();
  // Stores the note under the day it carries, which callers give as local midnight.
  Status upsertDailyNote(const DailyNotesCompanion& row);

 protected:
  DailyNoteQueries() = default;
  ~DailyNoteQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
