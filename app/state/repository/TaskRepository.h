#pragma once
// The one gateway through which screens, the tool server, importers and background passes change
// tasks and lanes: every write runs to its end, in one transaction when it touches several rows,
// and the user's changes are recorded as labelled undo steps.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "data/AppDatabase.h"
#include "models/schedule/MarkerRecurrence.h"
#include "models/shell/ShellEnums.h"
#include "models/task/TaskEnums.h"
#include "state/Clock.h"
#include "state/cells/Cells.h"
#include "state/notifications/DueOccasion.h"
#include "state/repository/ChangeSet.h"
#include "state/repository/CompanionHooks.h"
#include "state/repository/UndoManager.h"

namespace nolvex {

class NotificationService;

// The named choices of createBlock.
struct NewBlockOptions {
  QString title;
  QString trackId = QStringLiteral("default");
  std::optional<quint32> color;  // ARGB; a random automatic colour when absent
  bool unscheduled = false;      // true keeps the lane and times as given, unplaced
};

// The named choices of scheduleBlock.
struct ScheduleOptions {
  std::optional<QDateTime> start;  // the next half-hour mark after now when absent
  std::optional<qint64> seconds;   // the task's own length when absent
};

class TaskRepository {
 public:
  // The eight automatic task colours (32-bit ARGB), drawn at random by nextAutoColor.
  static constexpr std::array<quint32, 8> kAutoColors = {0xFF8B5CF6, 0xFF2DD4C7, 0xFF4C8BF5,
                                                         0xFF34D399, 0xFFF5A623, 0xFFEF4A6E,
                                                         0xFF6366F1, 0xFFEC4899};

  TaskRepository(std::shared_ptr<AppDatabase> db, UndoManager& undo,
                 std::shared_ptr<const Clock> clock, CompanionHooks companion = {});

  AppDatabase& database() { return *db_; }
  UndoManager& undoManager() { return undo_; }
  const Clock& clock() const { return *clock_; }

  // ======================== Core (TaskRepositoryCore.cpp) ========================

  // A new task placed into a lane ("Create block"); an end not after the start becomes start +
  // 15 minutes.
  Result<TaskBlock> createBlock(const QDateTime& start, const QDateTime& end,
                                const NewBlockOptions& options = {});
  // A one-hour task created now and put in the tray; one "Create block" step with the final row.
  Result<TaskBlock> createUnscheduled(const QString& title = {});

  // Puts a task onto the timeline ("Schedule task"); nothing for an unknown id.
  Result<std::optional<TaskBlock>> scheduleBlock(const QString& id,
                                                 const ScheduleOptions& when = {});
  // Moves a task to the tray, keeping its lane and times ("Unschedule task").
  Result<std::optional<TaskBlock>> unscheduleBlock(const QString& id);

  // One of the automatic colours, uniformly at random.
  quint32 nextAutoColor();

  Result<TaskBlocks> getAllBlocks() { return db_->getAllBlocks(); }
  // All live tasks less those on lanes of shared spaces.
  Result<TaskBlocks> personalBlocks();

  [[nodiscard]] DatabaseWatch watchAll(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchBlock(const QString& id,
                                         WatchReceiver<std::optional<TaskBlock>> receiver);
  [[nodiscard]] DatabaseWatch watchRange(const QDateTime& from, const QDateTime& to,
                                         WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchUnscheduled(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchTracks(WatchReceiver<Tracks> receiver);
  [[nodiscard]] DatabaseWatch watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver);

  // ======================== Lanes (TaskRepositoryLanes.cpp) ========================
  // No lane operation records an undo step.

  struct Placement {
    QDateTime start;
    QDateTime end;
    QString trackId;
  };
  // The lane for a range, preferring the wanted lane, then its space's other lanes; when all are
  // busy, the range pushed later (same length) on the lane where it fits soonest.
  Result<Placement> placeRange(const QDateTime& start, const QDateTime& end, const QString& trackId,
                               const std::optional<QString>& excludeBlockId = {});
  // The first free lane of the order over [start, end), or nothing when all are busy.
  Result<std::optional<QString>> resolveTrackForRange(
      const QDateTime& start, const QDateTime& end, const QString& trackId,
      const std::optional<QString>& excludeBlockId = {});
  Result<Track> addTrack(const QString& name);
  // A lane named "Lane <highest number in use + 1>".
  Result<Track> addNextTrack();
  Status renameTrack(const QString& id, const QString& name);
  // False while a live task (tray included) lies on it; the lane "default" is never deleted.
  Result<bool> deleteTrackIfEmpty(const QString& id);
  // The lane of a shared space: found, un-archived, or made as "My lane".
  Result<Track> ensureClanLane(const QString& cospaceId);
  // The group id all those tasks carry, or nothing.
  Result<std::optional<QString>> sharedGroupId(const QStringList& ids);

  // ============ Moving, resizing and rippling (TaskRepositoryMoving.cpp) ============
  // ============ Splitting, cutting and grouping (TaskRepositorySplitting.cpp) ============
  // ============ Deletion, trash and duplication (TaskRepositoryTrash.cpp) ============
  // ============ Task field edits (TaskRepositoryFields.cpp) ============
  // ============ Completion, states and rewards (TaskRepositoryCompletion.cpp) ============
  // ============ Recurrence (TaskRepositoryRecurrence.cpp) ============
  // ============ Energy plan, time capsule and recipes (TaskRepositoryRecipes.cpp) ============
  // ============ Habits, stacks and streaks (TaskRepositoryHabits.cpp) ============
  // ============ Statistics, insights and recap (TaskRepositoryStatistics.cpp) ============
  // ============ Focus sessions (TaskRepositoryFocus.cpp) ============
  // ============ Pages, links and versions (TaskRepositoryPages.cpp) ============
  // ============ Collections, sub-tasks and fields (TaskRepositoryCollections.cpp) ============
  // ============ Templates (TaskRepositoryTemplates.cpp) ============
  // ============ Boards and moodboards (TaskRepositoryBoards.cpp) ============
  // ============ Markers and occasions (TaskRepositoryMarkers.cpp) ============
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
  // ============ Pins, daily notes and saved selections (TaskRepositoryPins.cpp) ============
  // ============ Search (TaskRepositorySearch.cpp) ============
  // ============ Imports (TaskRepositoryImports.cpp) ============
  // ============ App-wide settings row (TaskRepositorySettings.cpp) ============
  // ============ Maintenance pass (TaskRepositoryMaintenance.cpp) ============
  // Background steps: they never record an undo step nor clear the redo history, and each row
  // is written only while it is still as read, so an edit made meanwhile is never reverted.

  // Upcoming tasks whose start has come become active; upcoming or active tasks past their end
  // plus the grace of their priority become missed (with a history event and a companion
  // episode). Tray tasks and never-expiring tasks are never made missed.
  Status syncAutoStates();
  // Completed tasks holding files or a voice note whose last completion lies at least the
  // policy's age back, in start order; none for the policy "never".
  Result<TaskBlocks> attachmentClearCandidates(ClearAttachmentsPolicy policy);
  // Drops the references to the stored files of the stored policy's candidates (the files stay).
  Status sweepAttachmentClearing();
  // Finished tasks (completed, missed or cancelled) that ended at least that many days before
  // `at` and still hold content to trim; none when days is below 1.
  Result<TaskBlocks> retentionCandidates(qint64 days,
                                         const std::optional<QDateTime>& at = std::nullopt);
  // Empties the content of the stored retention's candidates and deletes their saved versions.
  Status applyRetention();
  // Hands the tasks and markers near now and the occasions due now to the notification service,
  // with whether alerts may be shown (the switch is on and quiet hours do not cover now); then
  // lets the companion nudge the user when its rules say so.
  Status sweepNotifications(NotificationService& notifications);

 private:
  // ---- Core helpers ----

  // Runs fn(step) in one transaction; once committed, records the step under the label when it
  // touched rows. Nested calls join the outer step (and its label) and record nothing themselves.
  template <class Fn>
  auto recordedStep(const QString& label, Fn&& fn) -> std::invoke_result_t<Fn, ChangeSet&>;
  // Writes a task row whole and notes it in the step (the first before-state is kept).
  Status writeBlock(ChangeSet& step, const std::optional<TaskBlock>& before,
                    const TaskBlock& after);
  // Read, change, write and record one task row under the label; nothing for an unknown id
  // (deleted rows are changed like live ones).
  Result<std::optional<TaskBlock>> mutate(const QString& id,
                                          const std::function<TaskBlock(const TaskBlock&)>& change,
                                          const QString& label);
  // A copy with one history event appended at now and updatedAt = now.
  TaskBlock withHistory(const TaskBlock& row, HistoryEventType type, const QString& detail) const;
  // Whether the stored row has its exclude-from-learning switch on.
  bool excludedFromLearning(const QString& id);
  QDateTime now() const { return clock_->now(); }

  // ---- Marker helpers ----

  // The new row of addMarker and addOccasion, written.
  Result<Marker> insertMarker(const QDateTime& time, const QString& label, bool notify,
                              qint64 leadDays, MarkerRecurrence recurrence);
  // The stored marker with that id changed and written back whole; nothing when there is none.
  Status rewriteMarker(const QString& id, const Marker::Changes& changes);

  // ---- Maintenance helpers ----

  // Writes the changed row only while the stored row still equals the one read; whether it did.
  Result<bool> writeIfUnchanged(const TaskBlock& read, const TaskBlock& changed);
  // Appends one missed episode per title to the companion settings as stored, and stores them.
  Status rememberMissed(const QStringList& titles, const QDateTime& at);
  // The companion's nudge of this pass, announced only when allowed; a failure only skips it.
  Status nudge(NotificationService& notifications, const QDateTime& at, bool allowed);

  // ---- Lane helpers ----

  // The lanes tried for a placement: the wanted lane's space, not archived, by position, rotated
  // so that the wanted lane comes first.
  static Tracks laneOrder(const Tracks& lanes, const QString& wantedId);
  // Whether a scheduled task on the lane (not ignored) overlaps [start, end) strictly.
  static bool laneBusy(const LaneSpans& tasks, const QString& trackId, const QDateTime& start,
                       const QDateTime& end, const QSet<QString>& ignoring = {});
  // The lane order for the wanted lane; a new lane alone when its space has no usable lane.
  Result<Tracks> usableLanes(const QString& trackId);
  Result<QString> nextTrackName();
  // A live task whose lane no longer exists, put back onto an existing lane (scheduled tasks
  // placed anew); any other row unchanged.
  Result<TaskBlock> onExistingLane(const TaskBlock& row);

  std::shared_ptr<AppDatabase> db_;
  UndoManager& undo_;
  std::shared_ptr<const Clock> clock_;
  CompanionHooks companion_;
  std::mt19937 random_;
  ChangeSet* openStep_ = nullptr;
};

template <class Fn>
auto TaskRepository::recordedStep(const QString& label, Fn&& fn)
    -> std::invoke_result_t<Fn, ChangeSet&> {
  if (openStep_) return db_->transaction([&] { return fn(*openStep_); });
  ChangeSet step;
  step.label = label;
  openStep_ = &step;
  auto outcome = db_->transaction([&] { return fn(step); });
  openStep_ = nullptr;
  if (outcome.ok() && (!step.blocksAfter.empty() || !step.itemsAfter.empty())) {
    undo_.record(std::move(step));
  }
  return outcome;
}

extern const Cell<std::shared_ptr<TaskRepository>> taskRepositoryProvider;

}  // namespace nolvex
