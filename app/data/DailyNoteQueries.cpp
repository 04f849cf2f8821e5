/*
 * Stores notes under the start of their local day, and reads them singly, live or as a list,
 * latest day first. Lookups turn any instant into that key through dailyNoteDay before comparing.
 */
#include "data/DailyNoteQueries.h"

#include "data/QuerySupport.h"
#include "data/records/StoredValues.h"

namespace nolvex {

// 09:00 and 18:40 of one local day give the same key; a UTC instant is moved to local time first,
// which can change its date.
QDateTime dailyNoteDay(const QDateTime& instant) {
  // startOfDay, not a midnight time: where a clock change skips midnight the day starts later.
  return instant.toLocalTime().date().startOfDay();
}

AppDatabase& DailyNoteQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<std::optional<DailyNote>> DailyNoteQueries::getDailyNote(const QDateTime& date) {
  return db().selectFirst<DailyNote>(
      selectFromSql(DailyNote::table()) + QStringLiteral(" WHERE \"day\" = ?"),
      {storedValue(dailyNoteDay(date))});
}

DatabaseWatch DailyNoteQueries::watchDailyNote(const QDateTime& date,
                                               WatchReceiver<std::optional<DailyNote>> receiver) {
  return watchTable<std::optional<DailyNote>>(
      db(), DailyNote::table(), [this, date] { return getDailyNote(date); }, std::move(receiver));
}

Result<DailyNotes> DailyNoteQueries::getAllDailyNotes() {
  return selectRowsWhere<DailyNote>(db(), QStringLiteral("ORDER BY \"day\" DESC"));
}

// The row's day is passed on as given, so it must already come from dailyNoteDay, or the equality
// test in getDailyNote will not find the note.
Status DailyNoteQueries::upsertDailyNote(const DailyNotesCompanion& row) {
  return db().upsert(row);
}

}  // namespace nolvex
