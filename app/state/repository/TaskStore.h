#pragma once
// The tasks of the repository: creating, placing on lanes, moving, splitting, trashing, editing,
// completing, focus sessions, recipes and search.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "data/AppStatsQueries.h"
#include "data/DatabaseWatch.h"
#include "data/SavedListQueries.h"
#include "data/TaskListQueries.h"
#include "data/TaskQueries.h"
#include "data/TrackQueries.h"
#include "data/WatchReceiver.h"
#include "data/tables/ChecklistSnippets.h"
#include "models/links/SearchHit.h"
#include "models/palette/EnergyPlan.h"
#include "models/palette/FocusTemplate.h"
#include "models/palette/RecipeStep.h"
#include "models/task/ChecklistItem.h"
#include "models/task/StoredFile.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskEnums.h"
#include "state/repository/CompletionCue.h"
#include "state/repository/SealCodes.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class NotesCorpus;
class TaskSearchCorpus;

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

class TaskStore : private StoreBase {
 public:
  TaskStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskStore();

  // The eight automatic task colours (32-bit ARGB), drawn at random by nextAutoColor.
  static constexpr std::array<quint32, 8> kAutoColors = {0xFF8B5CF6, 0xFF2DD4C7, 0xFF4C8BF5,
                                                         0xFF34D399, 0xFFF5A623, 0xFFEF4A6E,
                                                         0xFF6366F1, 0xFFEC4899};

 public:
  // ======================== Core (TaskStoreCore.cpp) ========================

  // A new task placed into a lane ("Create block"); an end not after the start becomes start +
  // 15 minutes.
  Result<TaskBlock> createBlock(const QDateTime& start, const QDateTime& end,
                                const NewBlockOptions& options = {});
  // A one-hour task created now, placed like any new task and put in the tray: one write, one
  // "Create block" step.
  Result<TaskBlock> createUnscheduled(const QString& title = {});

  // Puts a task onto the timeline ("Schedule task"); nothing for an unknown id.
  Result<std::optional<TaskBlock>> scheduleBlock(const QString& id,
                                                 const ScheduleOptions& when = {});
  // Moves a task to the tray, keeping its lane and times ("Unschedule task").
  Result<std::optional<TaskBlock>> unscheduleBlock(const QString& id);

  // One of the automatic colours, uniformly at random.
  quint32 nextAutoColor();

  Result<TaskBlocks> getAllBlocks();
  // Every live task as getAllBlocks gives it, holding only what the printed timeline shows: id,
  // title, start, end, state, rating and whether it is in the tray.
  Result<TaskBlocks> tasksToPrint();
  // The titles of the live tasks that hold the words (ASCII case ignored).
  Result<QStringList> liveTitlesHolding(const QString& words);
  // Those of the ids that name no live task (unknown, deleted for good or in the trash).
  Result<QStringList> goneAmong(const QStringList& ids);
  // The stored row, deleted or not; nothing for an unknown id.
  Result<std::optional<TaskBlock>> getBlock(const QString& id);
  // All live tasks less those on lanes of shared spaces.
  Result<TaskBlocks> personalBlocks();
  // Those of the given live tasks that lie on no lane of a shared space.
  Result<TaskBlocks> personalOf(const TaskBlocks& liveTasks);
  // The personal live scheduled tasks starting within [from, to), by start.
  Result<TaskBlocks> personalStartingWithin(const QDateTime& from, const QDateTime& to);

  // ============ Narrow lists and counts (TaskStoreLists.cpp) ============

  // The ids of the lanes of shared spaces, whose tasks the user's own figures leave out.
  Result<QStringList> sharedLaneIds();
  static QStringList sharedLaneIdsOf(const Tracks& lanes);

  // Live tray tasks (scheduled false) or timeline tasks, optionally ending at or after `from`,
  // starting at or before `to` and in one state: the first `limit` by start as narrow rows (see
  // TaskLines) and how many match in all.
  Result<TaskLines> listLines(bool scheduled, const std::optional<QDateTime>& from,
                              const std::optional<QDateTime>& to, std::optional<BlockState> state,
                              qint64 limit);
  // Live tasks counted for one day [dayStart, dayEnd): scheduled ones overlapping it and those of
  // them completed, scheduled ones missed on any day, and tray tasks.
  struct TaskDayCounts {
    int today = 0;
    int finished = 0;
    int missed = 0;
    int waiting = 0;
  };
  Result<TaskDayCounts> dayCounts(const QDateTime& dayStart, const QDateTime& dayEnd);

  [[nodiscard]] DatabaseWatch watchAll(WatchReceiver<SharedTaskList> receiver);
  // Whether any live task exists, handed over only when that changes.
  [[nodiscard]] DatabaseWatch watchHasLiveBlocks(WatchReceiver<bool> receiver);
  // A tick at once and after each change to the tasks, for readers that run their own reads.
  [[nodiscard]] DatabaseWatch watchTaskChanges(WatchReceiver<quint64> receiver);
  [[nodiscard]] DatabaseWatch watchBlock(const QString& id,
                                         WatchReceiver<std::optional<TaskBlock>> receiver);
  [[nodiscard]] DatabaseWatch watchRange(const QDateTime& from, const QDateTime& to,
                                         WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchUnscheduled(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchTracks(WatchReceiver<Tracks> receiver);
  [[nodiscard]] DatabaseWatch watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver);

 public:
  // ======================== Lanes (TaskStoreLanes.cpp) ========================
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
  // A live task whose lane no longer exists, put back onto an existing lane (scheduled tasks
  // placed anew); any other row unchanged. The undo manager writes rows back through it.
  Result<TaskBlock> onExistingLane(const TaskBlock& row);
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

 public:
  // ============ Moving, resizing and rippling (TaskStoreMoving.cpp) ============
  // A refused move (missing task, no free lane, an overlap) writes nothing and records no step.

  using Shift = std::chrono::milliseconds;
  // A task as it was and as a batch move wants it.
  struct MovePair {
    TaskBlock before;
    TaskBlock after;
  };

  // Shifts a task in time, onto the next free lane when its own is busy ("Move block"); a
  // habit's later instances follow its new time of day as a step of their own ("Move habit").
  // The stored task for a zero shift; nothing when the task is missing or every lane is busy.
  Result<std::optional<TaskBlock>> moveBlock(const QString& id, Shift shift);
  // Shifts a set of tasks on their own lanes ("Move N blocks"); false when any would overlap a
  // task outside the set.
  Result<bool> moveMany(const QSet<QString>& ids, Shift shift);
  // Shifts a task and every task starting at or after it on its lane ("Move block" for one,
  // "Ripple N blocks"); false when the task is missing or the shift runs into another task.
  Result<bool> rippleMove(const QString& id, Shift shift);
  // New start and/or end ("Resize block"); a range that would not be positive keeps five
  // minutes. Nothing when the task is missing or no lane is free.
  Result<std::optional<TaskBlock>> resizeBlock(const QString& id,
                                               const std::optional<QDateTime>& newStart,
                                               const std::optional<QDateTime>& newEnd);
  // Puts a task at an exact range on an exact lane of its space ("Move block"); nothing when the
  // range is empty, the lane is not offered or (for a scheduled task) busy.
  Result<std::optional<TaskBlock>> relocateBlock(const QString& id, const QDateTime& start,
                                                 const QDateTime& end, const QString& trackId);
  // The ids of the tasks a ripple of the task carries along: same lane, starting at or after it.
  static QSet<QString> rippleFollowers(const TaskBlock& task, const TaskBlocks& tasks);
  // A free lane for each moved task, in order, each avoiding the ones placed before it; absent
  // for an unscheduled task or when every lane is busy. The caller writes.
  Result<QHash<QString, std::optional<QString>>> lanesFor(const QList<MovePair>& pairs);

 private:
  // Puts the task at the range and lane as one "Move block" step with its history event.
  Result<std::optional<TaskBlock>> moveTo(const TaskBlock& before, const QDateTime& start,
                                          const QDateTime& end, const QString& trackId);
  // Keeps a habit's later, unfinished instances at the moved instance's new time of day.
  Status moveHabitForward(const TaskBlock& before, const QDateTime& newStart);

 public:
  // ============ Splitting, cutting and grouping (TaskStoreSplitting.cpp) ============
  // Split, cut and split-to-tomorrow fail with "No block with id <id>" for a missing task and
  // refuse a task in the trash, so a deleted task never gets a live continuation.

  // The earlier piece and the continuation that carries the same content and root.
  struct SplitPieces {
    TaskBlock first;
    TaskBlock continuation;
  };

  // Two adjacent pieces at a moment strictly inside the task ("Split block").
  Result<SplitPieces> splitBlock(const QString& id, const QDateTime& at);
  // Two pieces with the span between them left empty, tied into one group ("Cut block").
  Result<SplitPieces> cutBlock(const QString& id, const QDateTime& cutStart,
                               const QDateTime& cutEnd);
  // Ends the task at the moment (now while it runs, else its middle) and puts the rest at the same
  // clock time on the next day ("Move rest to tomorrow").
  Result<SplitPieces> splitToTomorrow(const QString& id,
                                      const std::optional<QDateTime>& at = std::nullopt);
  // Puts a task into a group ("Join group"); nothing for a missing task.
  Result<std::optional<TaskBlock>> joinGroup(const QString& id, const QString& groupId);
  // Puts the tasks into a new group ("Group blocks"); the new group id, even when none exists.
  Result<QString> groupBlocks(const QStringList& ids);
  // Takes every live task out of the group ("Ungroup blocks").
  Status ungroup(const QString& groupId);
  // The live pieces of a task, by start.
  Result<TaskBlocks> getSegments(const QString& rootTaskId);
  // The new row that continues a task over [start, end) on the lane (not written); the history
  // detail defaults to Continued from "<title>".
  static TaskBlock continuationOf(const TaskBlock& task, const QDateTime& start,
                                  const QDateTime& end, const QString& trackId,
                                  const QDateTime& now,
                                  const std::optional<QString>& detail = std::nullopt);
  // Now while it lies inside the task, else the task's middle.
  static QDateTime defaultCutPoint(const TaskBlock& task, const QDateTime& now);

 private:
  // Writes the shortened first piece and its new continuation under one step.
  Result<SplitPieces> writePieces(const QString& label, const TaskBlock& before,
                                  const SplitPieces& pieces);

 public:
  // ============ Deletion, trash and duplication (TaskStoreTrash.cpp) ============

  // Moves a task to the trash ("Delete block"); an unknown id does nothing.
  Status deleteBlock(const QString& id);
  // Moves the tasks to the trash as one step ("Delete N blocks"); unknown ids are skipped.
  Status deleteBlocks(const QStringList& ids);
  // Brings a task back from the trash at its stored time ("Restore block"); a task whose lane is
  // gone is placed onto an existing one.
  Status restoreBlock(const QString& id);
  // Removes every task in the trash for good, in one transaction; no undo step.
  Status emptyTrash();
  // Removes for good those of the ids whose task is still in the trash, in one transaction; a task
  // put back or deleted meanwhile is left alone. No undo step.
  Status emptyTrash(const QStringList& ids);
  // Removes the task for good only while it is still in the trash; no undo step.
  Status deletePermanently(const QString& id);
  // An upcoming copy after the task, or from now, in the task's streak group ("Duplicate
  // block"); fails with "No block with id <id>" for a missing task and refuses one in the trash.
  Result<TaskBlock> duplicateBlock(const QString& id, bool anchorToNow = false);

 public:
  // ============ Task field edits (TaskStoreFields.cpp) ============
  // Content edits reach every live piece of a split task as one undo step; rating, never-expires
  // and the seal stay with the one row. Each answers the changed row, nothing for an unknown id.

  // A use count of a tag or a field name.
  struct NameCount {
    int count = 0;
    QString name;
    bool operator==(const NameCount&) const = default;
  };

  Result<std::optional<TaskBlock>> setTitle(const QString& id, const QString& title);
  Result<std::optional<TaskBlock>> setDescription(const QString& id, const QString& text);
  Result<std::optional<TaskBlock>> setChecklist(const QString& id,
                                                const QList<ChecklistItem>& items);
  Result<std::optional<TaskBlock>> setPriority(const QString& id, TaskPriority priority);
  Result<std::optional<TaskBlock>> setColor(const QString& id, quint32 argb);
  Result<std::optional<TaskBlock>> setRating(const QString& id, std::optional<int> rating);
  Result<std::optional<TaskBlock>> setDueDate(const QString& id,
                                              const std::optional<QDateTime>& dueAt);
  Result<std::optional<TaskBlock>> setNeverExpires(const QString& id, bool neverExpires);
  Result<std::optional<TaskBlock>> setHighFocus(const QString& id, bool highFocus);
  // Blank text clears the icon.
  Result<std::optional<TaskBlock>> setIcon(const QString& id, const std::optional<QString>& icon);
  Result<std::optional<TaskBlock>> setTags(const QString& id, const QStringList& tags);
  Result<std::optional<TaskBlock>> addTag(const QString& id, const QString& tag);
  Result<std::optional<TaskBlock>> removeTag(const QString& id, const QString& tag);
  // Every piece gets the task's fields with this one set; a blank value removes it, a blank name
  // changes nothing.
  Result<std::optional<TaskBlock>> setProperty(const QString& id, const QString& name,
                                               const QString& value);
  Result<std::optional<TaskBlock>> removeProperty(const QString& id, const QString& name);
  // Blank text returns the task unchanged.
  Result<std::optional<TaskBlock>> addComment(const QString& id, const QString& text);
  Result<std::optional<TaskBlock>> editComment(const QString& id, const QString& commentId,
                                               const QString& text);
  Result<std::optional<TaskBlock>> deleteComment(const QString& id, const QString& commentId);
  Result<std::optional<TaskBlock>> setAttachments(const QString& id, const QStringList& paths);
  Result<std::optional<TaskBlock>> setVoiceNote(const QString& id,
                                                const std::optional<QString>& path);
  // Takes the file off its task or page block; the file on disk stays.
  Status detachFile(const StoredFile& file);
  // Appends a saved checklist's items, with fresh ids and unticked, to the page's checklist.
  Status insertChecklistSnippet(const QString& taskId, int page, const ChecklistSnippet& snippet);
  // Keeps a salted slow hash of the code, never the code; updatedAt is left alone. The hash is
  // worked out off the window's thread and the seal written on it afterwards; done gets the
  // outcome there while the receiver lives.
  void setSeal(const QString& id, const QString& code, int delayMinutes, QObject* receiver,
               std::function<void(Status)> done);
  Status clearSeal(const QString& id);
  // Whether the code opens the task's seal, worked out off the window's thread; done gets the
  // answer there while the receiver lives. Wrong without a seal; after repeated wrong codes for
  // the task no try is made until a growing wait has passed.
  void checkSealCode(const TaskBlock& task, const QString& code, QObject* receiver,
                     std::function<void(SealCheck)> done);
  // The seconds before the task's seal may be tried again after repeated wrong codes; 0 when a
  // try is allowed now.
  qint64 sealWaitSeconds(const QString& taskId) const;
  // Every file kept by a live task, its own and its pages', latest task first.
  Result<QList<StoredFile>> storedFiles();
  // The same list with no sizes read from the disk (see measureStoredFiles).
  Result<QList<StoredFile>> storedFileEntries();
  // Saves a named checklist for reuse; a blank name or an empty list does nothing.
  Status saveChecklistSnippet(const QString& name, const QList<ChecklistItem>& items);
  [[nodiscard]] DatabaseWatch watchChecklistSnippets(WatchReceiver<ChecklistSnippets> receiver);
  Status deleteChecklistSnippet(const QString& id);
  // Tags and field names of the live tasks with the number of tasks holding each, most used
  // first, ties by name.
  Result<QList<NameCount>> tagsInUse();
  Result<QList<NameCount>> propertyNamesInUse();
  // The live tasks carrying the tag once normalised, by start; none for a blank tag.
  Result<TaskBlocks> tasksTagged(const QString& tag);

 private:
  Result<std::optional<TaskBlock>> setSyncedField(const QString& id, const QString& label,
                                                  const std::function<void(TaskBlock&)>& set);
  // Changes each part's own comments (given the time of the edit) as one synced step.
  Result<std::optional<TaskBlock>> changeComments(
      const QString& id, const QString& label,
      const std::function<void(QList<TaskComment>&, const QDateTime&)>& change);

 public:
  // ============ Completion, states and rewards (TaskStoreCompletion.cpp) ============

  // The points a first completion earns by the task's priority before it: 5, 8, 10, 15, 20.
  static qint64 completionPoints(TaskPriority priority);
  // "Complete block": completed, ratio 1 and one worked segment from the start up to now (within
  // the planned span); a task already completed gets the history event but no second segment.
  // Only a first completion earns points, plays the done cue and tells the companion.
  Result<std::optional<TaskBlock>> complete(const QString& id);
  // "Reopen block": upcoming, ratio 0; segments and points stay.
  Result<std::optional<TaskBlock>> reopen(const QString& id);
  // "Cancel block".
  Result<std::optional<TaskBlock>> cancel(const QString& id);
  // "Mark partial": the ratio clamped to 0..1, no history event.
  Result<std::optional<TaskBlock>> markPartial(const QString& id, double ratio);
  // "Mark missed".
  Result<std::optional<TaskBlock>> markMissed(const QString& id);
  // "Log time": appends a worked segment; an end at or before the start is refused.
  Result<std::optional<TaskBlock>> logTimeSegment(const QString& id, const QDateTime& start,
                                                  const QDateTime& end);
  // "Set priority on N blocks" / "Recolor N blocks": one step for the tasks found.
  Status setPriorityMany(const QStringList& ids, TaskPriority priority);
  Status setColorMany(const QStringList& ids, quint32 color);
  // More than 10 hours scheduled on the day of the moment.
  Result<bool> isOvercommitted(const QDateTime& day);
  // A blank name or a cost of 0 or less is ignored.
  Status addReward(const QString& name, qint64 cost);
  // True when the balance covered the cost and was lowered by it.
  Result<bool> redeemReward(const QString& id);
  Status removeReward(const QString& id);
  void setCompletionCue(std::shared_ptr<CompletionCue> cue) { completionCue_ = std::move(cue); }

 private:
  // Adds to the balance of the app-wide row, read and written in one transaction.
  Status awardPoints(qint64 points);
  // Remembers a completed task in the companion's episodes.
  Status recordEpisode(const QString& title, const QDateTime& time);
  // Ends the companion's open lesson and stores the routine it taught.
  Status finishLesson();
  // Changes every task found among the ids and records one step, the label's %1 being their
  // number.
  Status changeEach(const QStringList& ids, const QString& label,
                    const std::function<void(TaskBlock&)>& change);
  // Reads the app-wide row (none before its first write), writes what change gives back as one
  // partial update of the row, in one transaction; nothing is written when change gives none.
  Status changeAppStats(
      const std::function<std::optional<AppStatsCompanion>(const std::optional<AppStat>&)>& change);

  std::shared_ptr<CompletionCue> completionCue_;

 public:
  // ============ Energy plan, time capsule and recipes (TaskStoreRecipes.cpp) ============

  // A new order for today's upcoming timeline tasks that start after now.
  Result<EnergyPlan> suggestEnergyOrder();
  // Completed live tasks counted by the local hour of their start.
  Result<std::array<int, 24>> completionsByHour();
  // Moves each changed task to its suggested start on a free lane; a task that finds none stays
  // ("Reorder by energy").
  Status applyEnergyPlan(const EnergyPlan& plan);

  // Missed or cancelled tasks that ended this long ago are offered back once.
  static constexpr qint64 kCapsuleAgeSeconds = 2592000;
  // Live missed or cancelled tasks that ended over 30 days ago and were never offered back,
  // latest end first.
  Result<TaskBlocks> timeCapsuleCandidates();
  // Notes that the task was offered back; its state stays ("Resurface").
  Result<std::optional<TaskBlock>> markResurfaced(const QString& id);
  // Marks the task offered back and puts a fresh copy of it on the timeline from now.
  Result<TaskBlock> reviveFromCapsule(const QString& id);

  // Ignored for a blank name or no steps.
  Status saveRecipe(const QString& name, const QList<RecipeStep>& steps);
  Status deleteRecipe(const QString& id);
  [[nodiscard]] DatabaseWatch watchRecipes(WatchReceiver<Recipes> receiver);
  // Applies the recipe's steps to each task; the number of tasks changed, all in one step
  // ("Run recipe "name"").
  Result<int> runRecipe(const QString& recipeId, const QStringList& taskIds);

 private:
  // The task with the step applied, or the same task when the step changes nothing.
  TaskBlock applyRecipeStep(const TaskBlock& task, const RecipeStep& step) const;

 public:
  // ============ Focus sessions (TaskStoreFocus.cpp) ============

  struct FocusProgress {
    int done = 0;
    int total = 0;
  };
  struct LiveFocusSession {
    int done = 0;
    QString label;
    int total = 0;
  };
  // The template's rounds and breaks as one group of tasks, placed as a whole from the start on
  // lane "default" (or where it fits), recorded as one step "Start <name> session".
  Result<TaskBlocks> createFocusSession(const QDateTime& start, const FocusTemplate& shape,
                                        const std::optional<QString>& title = {});
  // Completes a timed session's task up to the end ("Focus session · <length>"); an end not after
  // the start makes a 60-second session. No undo step.
  Status finalizeFocusSession(const QString& id, const QDateTime& end);
  // Removes the task for good: no trash, no tombstone, no undo step.
  Status discardFocusSession(const QString& id);
  // Moves a live task's end; an end not after its start is ignored.
  Status extendFocusSession(const QString& id, const QDateTime& end);
  // The group's tasks other than breaks: how many are completed, how many there are.
  Result<FocusProgress> focusSessionProgress(const QString& groupId);
  // The grouped task running now and its group's progress, or none.
  Result<std::optional<LiveFocusSession>> liveFocusSession();

 public:
  // ============ Search (TaskStoreSearch.cpp) ============
  // Nothing here writes.

  struct SearchOptions {
    std::optional<QDateTime> now;  // the current time when absent
    QSet<QString> unsealedIds;     // sealed tasks the user has opened, found like any other
  };
  // Live tasks holding every word of the query, latest start first; only when none does, those
  // within a few typos of every word. Sealed tasks stay out unless unsealed.
  Result<TaskBlocks> search(const QString& query, const SearchOptions& options = {});
  // The first `limit` tasks search finds, read whole, and how many it finds in all.
  struct SearchPage {
    TaskBlocks shown;
    qsizetype total = 0;
  };
  Result<SearchPage> searchFirst(const QString& query, qsizetype limit,
                                 const SearchOptions& options = {});
  // Tasks, then attachments, pins, daily notes and board cards matching the query.
  Result<QList<SearchHit>> searchEverything(const QString& query);

 private:
  // The rowids of the tasks search finds, in its order.
  Result<std::vector<qint64>> searchRowids(const QStringList& words, const SearchOptions& options);
  TaskSearchCorpus& searchCorpus();
  friend void prepareTaskSearch(TaskRepository& repository);
  // Made on the first search: the palette searches on every keystroke, and reading and decoding
  // every task again each time is far slower than matching.
  std::unique_ptr<TaskSearchCorpus> searchCorpus_;
  // The pins, daily notes and cards the everything-search matches, kept likewise.
  NotesCorpus& notesCorpus();
  std::unique_ptr<NotesCorpus> notesCorpus_;

 private:
  // Makes and writes the row of a new task at the placement.
  Result<TaskBlock> writeNewTask(WriteStep& step, const Placement& placed,
                                 const NewBlockOptions& options);

  // The lanes tried for a placement: the wanted lane's space, not archived, by position, rotated
  // so that the wanted lane comes first.
  static Tracks laneOrder(const Tracks& lanes, const QString& wantedId);
  // Whether a scheduled task on the lane (not ignored) overlaps [start, end) strictly.
  static bool laneBusy(const LaneSpans& tasks, const QString& trackId, const QDateTime& start,
                       const QDateTime& end, const QSet<QString>& ignoring = {});
  // The lane order for the wanted lane; a new lane alone when its space has no usable lane.
  Result<Tracks> usableLanes(const QString& trackId);
  Result<QString> nextTrackName();

  SealCodes sealCodes_;
};

}  // namespace nolvex
