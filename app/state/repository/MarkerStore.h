#pragma once
// Markers and pins in the repository: markers and occasions, pins, daily notes and saved
// selections.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/DailyNoteQueries.h"
#include "data/DatabaseWatch.h"
#include "data/MarkerQueries.h"
#include "data/PinQueries.h"
#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "data/WatchReceiver.h"
#include "models/filter/FilterRule.h"
#include "models/lens/ViewLens.h"
#include "models/schedule/MarkerRecurrence.h"
#include "models/task/ChecklistItem.h"
#include "state/repository/DueOccasion.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class MarkerStore : private StoreBase {
 public:
  MarkerStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // ============ Markers and occasions (MarkerStoreMarkers.cpp) ============
  // No marker operation records an undo step; an unknown marker id changes nothing.

  // The columns updateOccasion writes; an absent one stays as stored.
  struct OccasionChanges {
    std::optional<qint64> leadDays;
    std::optional<bool> notify;
    std::optional<MarkerRecurrence> recurrence;
  };

  Result<Marker> addMarker(const QDateTime& time, const QString& label, bool notify);
  Status moveMarker(const QString& id, const QDateTime& time);
  Status renameMarker(const QString& id, const QString& label);
  Status setMarkerNotify(const QString& id, bool notify);
  // Deletes the marker and leaves its tombstone for cloud sync.
  Status deleteMarker(const QString& id);
  // Markers from `from` to `to`, both ends included, by time.
  [[nodiscard]] DatabaseWatch watchMarkersInRange(const QDateTime& from, const QDateTime& to,
                                                  WatchReceiver<Markers> receiver);
  Result<Marker> addOccasion(const QDateTime& time, const QString& label, qint64 leadDays,
                             bool notify, MarkerRecurrence recurrence);
  Status updateOccasion(const QString& id, const OccasionChanges& changes);
  // Every marker, by time.
  [[nodiscard]] DatabaseWatch watchOccasions(WatchReceiver<Markers> receiver);
  // Every marker whose next occurrence is today, or lies within its lead days (a lead-up), in
  // time order; the notify switch is not read here.
  Result<QList<DueOccasion>> occasionsDue(const std::optional<QDateTime>& at = std::nullopt);
  // The marker's occurrence on or after today: a plain marker's own time while its day has not
  // passed, else none; a yearly or monthly one's next date, a day past the month's end running
  // into the next month.
  static std::optional<QDateTime> nextOccurrenceOf(const Marker& marker, const QDateTime& now);

 public:
  // ============ Pins, daily notes and saved selections (MarkerStorePins.cpp) ============
  // None of these records an undo step.

  // A new pin last on the board; a random automatic colour when none is given.
  Result<Pin> addPin(const QString& body = {}, std::optional<quint32> color = std::nullopt);
  Status setPinText(const QString& id, const QString& text);
  Status setPinColor(const QString& id, quint32 color);
  Status setPinCollapsed(const QString& id, bool collapsed);
  Status deletePin(const QString& id);
  [[nodiscard]] DatabaseWatch watchPins(WatchReceiver<Pins> receiver);

  // The text of the note of day's calendar day; its checklist stays.
  Status setDailyNote(const QString& text, const QDateTime& day);
  // The checklist of the note of day's calendar day; its text stays.
  Status setDailyNoteChecklist(const QList<ChecklistItem>& items, const QDateTime& day);
  // The note of day's calendar day; nothing when none was written.
  Result<std::optional<DailyNote>> getDailyNote(const QDateTime& day);
  [[nodiscard]] DatabaseWatch watchDailyNote(const QDateTime& day,
                                             WatchReceiver<std::optional<DailyNote>> receiver);

  // A frozen list of task ids in the order given.
  Result<SavedSelection> saveSelection(const QString& name, const QStringList& ids);
  // A smart view; a lens with no part set is not stored.
  Result<SavedSelection> saveFilter(const QString& name, const FilterRule& rule,
                                    const std::optional<ViewLens>& lens = std::nullopt);
  // Writes the caller's copy back with the new lens.
  Status setSelectionLens(const SavedSelection& selection, const ViewLens& lens);
  // The live tasks the selection names (a readable rule wins over the ids), earliest start first.
  Result<TaskBlocks> resolveSelection(const SavedSelection& selection);
  Status deleteSavedSelection(const QString& id);
  [[nodiscard]] DatabaseWatch watchSavedSelections(WatchReceiver<SavedSelections> receiver);

 private:
  // The new row of addMarker and addOccasion, written.
  Result<Marker> insertMarker(const QDateTime& time, const QString& label, bool notify,
                              qint64 leadDays, MarkerRecurrence recurrence);
  // The stored marker with that id changed and written back whole; nothing when there is none.
  Status rewriteMarker(const QString& id, const Marker::Changes& changes);
};

}  // namespace nolvex
