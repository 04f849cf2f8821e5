/*
 * Stores markers and works out when each one next falls. Plain markers and occasions share one
 * table row and are both built by insertMarker; a plain marker is one without lead days or
 * recurrence. Moving, renaming and switching notify go through rewriteMarker, which reads the
 * stored row and writes it back whole, while updateOccasion names just the columns it changes.
 * occasionsDue reads the markers afresh on each call, asks nextOccurrenceOf about each and
 * compares local calendar days, not clock times.
 */
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/dates/LocalDays.h"

namespace nolvex {

namespace {

// The local date-time of year, month and the marker's day of the month, hour and minute, each
// allowed to run over: the 31st of April is the 1st of May, a thirteenth month is next January.
QDateTime dateMadeFrom(int year, int month, const QDateTime& markerTime) {
  // Starting from 1 January gives addMonths a day that exists in each month, so it has nothing to
  // shorten; the day of the month is added last and may spill over. For the 31st in month 4: 1
  // April plus 30 days is 1 May.
  const QDate day = QDate(year, 1, 1).addMonths(month - 1).addDays(markerTime.date().day() - 1);
  return localAt(day, markerTime.time().hour(), markerTime.time().minute());
}

}  // namespace

Result<Marker> MarkerStore::insertMarker(const QDateTime& time, const QString& label, bool notify,
                                         qint64 leadDays, MarkerRecurrence recurrence) {
  Marker row;
  row.id = newId();
  row.time = time;
  row.label = label;
  row.notify = notify;
  row.createdAt = now();
  row.recurrence = MarkerRecurrenceX::name(recurrence);
  row.leadDays = leadDays;
  if (Status saved = db_->upsertMarker(row.toCompanion()); !saved) {
    return Result<Marker>::failure(saved.error());
  }
  // The caller gets the row as built here, not read back from the database.
  return Result<Marker>::success(row);
}

Status MarkerStore::rewriteMarker(const QString& id, const Marker::Changes& changes) {
  auto markers = db_->getAllMarkers();
  if (!markers) return Status::failure(markers.error());
  const auto found = std::find_if(markers->begin(), markers->end(),
                                  [&](const Marker& marker) { return marker.id == id; });
  // An id that no marker has counts as done: nothing is written and the caller sees success.
  if (found == markers->end()) return Status::success();
  return db_->upsertMarker(found->copyWith(changes).toCompanion());
}

Result<Marker> MarkerStore::addMarker(const QDateTime& time, const QString& label, bool notify) {
  // With no lead days, occasionsDue reports such a marker on its own day and not ahead of it.
  return insertMarker(time, label, notify, 0, MarkerRecurrence::none);
}

Status MarkerStore::moveMarker(const QString& id, const QDateTime& time) {
  return rewriteMarker(id, {.time = time});
}

Status MarkerStore::renameMarker(const QString& id, const QString& label) {
  return rewriteMarker(id, {.label = label});
}

Status MarkerStore::setMarkerNotify(const QString& id, bool notify) {
  return rewriteMarker(id, {.notify = notify});
}

Status MarkerStore::deleteMarker(const QString& id) {
  return db_->deleteMarker(id);
}

DatabaseWatch MarkerStore::watchMarkersInRange(const QDateTime& from, const QDateTime& to,
                                               WatchReceiver<Markers> receiver) {
  return db_->watchMarkersInRange(from, to, std::move(receiver));
}

Result<Marker> MarkerStore::addOccasion(const QDateTime& time, const QString& label,
                                        qint64 leadDays, bool notify, MarkerRecurrence recurrence) {
  return insertMarker(time, label, notify, leadDays, recurrence);
}

Status MarkerStore::updateOccasion(const QString& id, const OccasionChanges& changes) {
  MarkersCompanion fields;
  if (changes.leadDays) fields.leadDays = *changes.leadDays;
  if (changes.notify) fields.notify = *changes.notify;
  if (changes.recurrence) fields.recurrence = MarkerRecurrenceX::name(*changes.recurrence);
  // With no change chosen the database is not touched.
  if (!changes.leadDays && !changes.notify && !changes.recurrence) return Status::success();
  auto updated = db_->updateMarkerFields(id, fields);
  return updated ? Status::success() : Status::failure(updated.error());
}

DatabaseWatch MarkerStore::watchOccasions(WatchReceiver<Markers> receiver) {
  return db_->watchAllMarkers(std::move(receiver));
}

// An occurrence earlier today still counts as the next one, because dates are compared and not
// times: a 09:00 marker asked about at 18:00 gives today at 09:00.
std::optional<QDateTime> MarkerStore::nextOccurrenceOf(const Marker& marker, const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  const QDateTime time = marker.time.toLocalTime();
  QDateTime candidate;
  switch (MarkerRecurrenceX::parse(marker.recurrence)) {
    case MarkerRecurrence::none:
      // A one-time marker stays current through the whole of its day.
      if (time.date() < today) return std::nullopt;
      return marker.time;
    case MarkerRecurrence::yearly:
      // The marker's own year plays no part. One set on 29 February gives 1 March in 2025, and
      // from 2 March 2025 on it gives 1 March 2026.
      candidate = dateMadeFrom(today.year(), time.date().month(), time);
      if (candidate.date() < today) {
        candidate = dateMadeFrom(today.year() + 1, time.date().month(), time);
      }
      return candidate;
    case MarkerRecurrence::monthly:
      candidate = dateMadeFrom(today.year(), today.month(), time);
      // In December the month passed is 13, which dateMadeFrom turns into next January: for the
      // 5th, asked on 20 December 2025, the answer is 5 January 2026.
      if (candidate.date() < today) candidate = dateMadeFrom(today.year(), today.month() + 1, time);
      return candidate;
  }
  return std::nullopt;
}

Result<QList<DueOccasion>> MarkerStore::occasionsDue(const std::optional<QDateTime>& at) {
  // Taken once, so that each marker is judged against the same day.
  const QDateTime moment = at.value_or(now());
  auto markers = db_->getAllMarkers();
  if (!markers) return Result<QList<DueOccasion>>::failure(markers.error());
  const QDate today = moment.toLocalTime().date();
  QList<DueOccasion> due;
  for (const Marker& marker : *markers) {
    const auto occurrence = nextOccurrenceOf(marker, moment);
    if (!occurrence) continue;
    // Calendar days, so a daylight-saving change in between never shifts the count.
    const qint64 days = today.daysTo(occurrence->toLocalTime().date());
    // The flag is false on the day itself and true for notice ahead. With 3 lead days and an
    // occurrence on the 10th, the 7th to the 9th give notice, the 6th gives nothing and the 10th
    // is the day.
    if (days == 0) {
      due.append({*occurrence, false, marker});
    } else if (marker.leadDays >= 1 && days >= 1 && days <= marker.leadDays) {
      due.append({*occurrence, true, marker});
    }
  }
  return Result<QList<DueOccasion>>::success(due);
}

}  // namespace nolvex
