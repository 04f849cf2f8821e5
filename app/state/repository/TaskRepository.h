#pragma once
// The one gateway through which screens, the tool server, importers and background passes change
// tasks and lanes: every write runs to its end, in one transaction when it touches several rows,
// and the user's changes are recorded as labelled undo steps.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "core/Clock.h"
#include "core/cells/Cells.h"
#include "data/AppDatabase.h"
#include "data/tables/ChecklistSnippets.h"
#include "models/board/BoardConnectionStyle.h"
#include "models/board/BoardItemKind.h"
#include "models/board/BoardLayout.h"
#include "models/board/BoardPlacement.h"
#include "models/calendar/IcsImportSummary.h"
#include "models/challenge/ChallengePack.h"
#include "models/collection/Collection.h"
#include "models/companion/CompanionSettings.h"
#include "models/companion/NudgeMemory.h"
#include "models/filter/FilterRule.h"
#include "models/imports/ImportedContent.h"
#include "models/inbox/InboxDelivery.h"
#include "models/lens/ViewLens.h"
#include "models/links/SearchHit.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"
#include "models/palette/EnergyPlan.h"
#include "models/palette/FocusTemplate.h"
#include "models/palette/RecipeStep.h"
#include "models/recap/Recap.h"
#include "models/schedule/MarkerRecurrence.h"
#include "models/schedule/QuietHours.h"
#include "models/schedule/RelativeRule.h"
#include "models/schedule/WeekdaySetRule.h"
#include "models/shell/ShellEnums.h"
#include "models/stats/TaskInsights.h"
#include "models/task/ChecklistItem.h"
#include "models/task/StoredFile.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskEnums.h"
#include "models/template/TaskTemplate.h"
#include "platform/AppFolders.h"
#include "state/notifications/DueOccasion.h"
#include "state/repository/ChangeSet.h"
#include "state/repository/CompanionHooks.h"
#include "state/repository/CompletionCue.h"
#include "state/repository/SealTries.h"
#include "state/repository/UndoManager.h"
#include "theme/AmbientScene.h"
#include "theme/AmbientSound.h"
#include "utils/dates/AdaptiveReview.h"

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
  // Those of the given live tasks that lie on no lane of a shared space.
  Result<TaskBlocks> personalOf(const TaskBlocks& liveTasks);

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
  // ============ Splitting, cutting and grouping (TaskRepositorySplitting.cpp) ============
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
  Result<TaskBlocks> getSegments(const QString& rootTaskId) {
    return db_->getSegmentsOf(rootTaskId);
  }
  // The new row that continues a task over [start, end) on the lane (not written); the history
  // detail defaults to Continued from "<title>".
  static TaskBlock continuationOf(const TaskBlock& task, const QDateTime& start,
                                  const QDateTime& end, const QString& trackId,
                                  const QDateTime& now,
                                  const std::optional<QString>& detail = std::nullopt);
  // Now while it lies inside the task, else the task's middle.
  static QDateTime defaultCutPoint(const TaskBlock& task, const QDateTime& now);

 private:
  // The stored task an operation that needs a live one works on: an error for a missing task or
  // one in the trash.
  Result<TaskBlock> requireLiveTask(const QString& id);
  // Writes the shortened first piece and its new continuation under one step.
  Result<SplitPieces> writePieces(const QString& label, const TaskBlock& before,
                                  const SplitPieces& pieces);

 public:
  // ============ Deletion, trash and duplication (TaskRepositoryTrash.cpp) ============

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

  // ============ Task field edits (TaskRepositoryFields.cpp) ============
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
  // Keeps a salted slow hash of the code, never the code; updatedAt is left alone.
  Status setSeal(const QString& id, const QString& code, int delayMinutes);
  Status clearSeal(const QString& id);
  // Whether the code opens the task's seal; false without a seal and, after repeated wrong codes
  // for the task, until a growing wait has passed.
  bool checkSealCode(const TaskBlock& task, const QString& code);
  // The seconds before the task's seal may be tried again after repeated wrong codes; 0 when a
  // try is allowed now.
  qint64 sealWaitSeconds(const QString& taskId) const;
  // Every file kept by a live task, its own and its pages', latest task first.
  Result<QList<StoredFile>> storedFiles();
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
  using RowChange = std::function<TaskBlock(const TaskBlock&)>;
  // A change that edits a copy of each row and sets its updatedAt to now.
  RowChange stamped(std::function<void(TaskBlock&)> edit) const;
  // Applies the change to the row and to every other live piece of its task, as one step.
  Result<std::optional<TaskBlock>> mutateSynced(
      const QString& id, const std::function<TaskBlock(const TaskBlock&)>& change,
      const QString& label);
  // Shows a text the user wrote to the companion unless the task is excluded from learning.
  void letCompanionRead(const QString& id, const QString& text, const QString& fieldKey);
  Result<std::optional<TaskBlock>> setSyncedField(const QString& id, const QString& label,
                                                  const std::function<void(TaskBlock&)>& set);
  // Changes each part's own comments (given the time of the edit) as one synced step.
  Result<std::optional<TaskBlock>> changeComments(
      const QString& id, const QString& label,
      const std::function<void(QList<TaskComment>&, const QDateTime&)>& change);

 public:
  // ============ Links and backlinks (TaskRepositoryLinks.cpp) ============

  // The live tasks a task links to from its linkable texts, in order of first mention.
  Result<TaskBlocks> outboundLinksOf(const QString& id);
  // The live tasks, other than this one, that link to it, by start.
  Result<TaskBlocks> backlinksTo(const QString& id);
  // The ids linked from the task's linkable texts, in order of first appearance.
  static QStringList linkTargetsOf(const TaskBlock& task);

  // ============ Completion, states and rewards (TaskRepositoryCompletion.cpp) ============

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
  // ============ Recurrence (TaskRepositoryRecurrence.cpp) ============

  // Repeats every N days, writing the instances of the next 90 days (4 to 90 of them) at once;
  // N of 0 or less ends the repeat. Upcoming instances of an earlier repeat are replaced. No step.
  Status setRepeatEvery(const QString& id, int days);
  // Repeats on the rule's weekdays (four weeks' worth) or, with none, ends the repeat. No step.
  Status setWeekdaySetRecurrence(const QString& id, const std::optional<WeekdaySetRule>& rule);
  // Repeats on the rule's day of each month (up to 12) or, with none, ends the repeat. No step.
  Status setRelativeRecurrence(const QString& id, const std::optional<RelativeRule>& rule);
  // "Stop repeating": unties every live member of the series; none is deleted.
  Status stopRecurrence(const QString& recurrenceId);
  // The live members of the task's series, else of its streak group, else the task; by start.
  Result<TaskBlocks> recurrenceFamily(const QString& id);
  // Per weekday, Monday first: completed ÷ (completed + missed) of the family, 0 when none.
  Result<std::array<double, 7>> weekdayPattern(const QString& id);
  // "Enable adaptive spacing" / "Disable adaptive spacing".
  Result<std::optional<TaskBlock>> enableAdaptiveSpacing(const QString& id);
  Result<std::optional<TaskBlock>> disableAdaptiveSpacing(const QString& id);
  // Completes the task and schedules a copy for the next review, spaced by the grade ("Schedule
  // next review"); fails for an unknown id before anything is written.
  Result<TaskBlock> reviewAdaptive(const QString& id, AdaptiveGrade grade);

 private:
  // Writes count instances of the template, each interval days (24-hour steps) after the last.
  Result<TaskBlocks> generateRecurrenceInstances(const TaskBlock& templateTask,
                                                 const QString& recurrenceId, int interval,
                                                 int count);
  // Replaces the series' upcoming instances by one per start time, or ends the repeat when the
  // rule text is none.
  Status applyPatternRecurrence(const TaskBlock& task, const QList<QDateTime>& starts,
                                const std::optional<QString>& ruleText,
                                const std::optional<QString>& ruleLabel);
  // Deletes for good the series' upcoming members other than the task.
  Status dropUpcomingInstances(const TaskBlock& task);

 public:
  // ============ Energy plan, time capsule and recipes (TaskRepositoryRecipes.cpp) ============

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
  Status deleteRecipe(const QString& id) { return db_->deleteRecipe(id); }
  [[nodiscard]] DatabaseWatch watchRecipes(WatchReceiver<Recipes> receiver) {
    return db_->watchRecipes(std::move(receiver));
  }
  // Applies the recipe's steps to each task; the number of tasks changed, all in one step
  // ("Run recipe "name"").
  Result<int> runRecipe(const QString& recipeId, const QStringList& taskIds);

 private:
  // The task with the step applied, or the same task when the step changes nothing.
  TaskBlock applyRecipeStep(const TaskBlock& task, const RecipeStep& step) const;

 public:
  // ============ Habits, stacks and streaks (TaskRepositoryHabits.cpp) ============

  struct StackSummary {
    int members = 0;
    HabitStack stack;
    int streak = 0;
  };
  struct BestStreak {
    int streak = 0;
    QString title;
  };
  struct WeeklyProgress {
    int done = 0;
    int target = 0;
  };
  // A stack row, then each task joined to it as its own "Add to stack" step.
  Result<HabitStack> createStack(const QString& name, const QStringList& taskIds);
  Result<std::optional<TaskBlock>> addToStack(const QString& stackId, const QString& taskId);
  Result<std::optional<TaskBlock>> removeFromStack(const QString& taskId);
  // Unties the stack's tasks (no step) and deletes the row, leaving a tombstone.
  Status deleteStack(const QString& stackId);
  Result<TaskBlocks> blocksInStack(const QString& stackId);
  Result<std::vector<StackSummary>> stackSummaries();
  // Current streaks of a series or a streak group; with the grace switch on, every 7 completions
  // earn one forgiven miss.
  Result<int> computeStreak(const QString& recurrenceId);
  Result<int> computeStreakForGroup(const QString& streakGroupId);
  Result<int> combinedTaskStreak();
  Result<std::optional<BestStreak>> bestStreak();
  // Weeks in a row, back from this one, in which the task's series met its weekly target.
  Result<int> weeklyStreak(const QString& id);
  // A target of 0 or less clears it; written on every live instance of the series. No step.
  Status setWeeklyTarget(const QString& id, int target);
  Result<std::optional<WeeklyProgress>> weeklyProgress(
      const QString& id, const std::optional<QDateTime>& at = std::nullopt);
  Result<int> repeatCompletionCount();

 private:
  Result<bool> graceEnabled();
  Result<int> streakOf(const Result<TaskBlocks>& instances);
  // The series' live instances, or the task alone when it has no series.
  Result<TaskBlocks> seriesOrSelf(const TaskBlock& task);

 public:
  // ============ Statistics, insights and recap (TaskRepositoryStatistics.cpp) ============

  // Read-only figures over the user's own tasks (live, on no shared lane), in local days.
  // The room voice notes take is voiceStorageUsage (VoiceStorageUsage.h): it reads folders.
  Result<std::vector<DayActivity>> dailyActivity(int days = 28);
  Result<InsightDuration> focusedTodayDuration();
  // The same over live tasks the caller has already read, sparing a second read of every row.
  Result<InsightDuration> focusedTodayDuration(const TaskBlocks& liveTasks);
  Result<std::vector<LaneBreakdown>> trackBreakdown();
  // Over all live tasks.
  Result<std::optional<TaskBlock>> lastCompleted();
  Result<TaskBlocks> onThisDay();
  Result<std::optional<BestDay>> personalBest();
  // Over all live tasks.
  Result<TaskBlocks> chronicallyPushed(int threshold = 4);
  static int rescheduleCount(const TaskBlock& task);
  Result<InsightDuration> scheduledLoadOn(const QDateTime& day);
  Result<std::optional<double>> consistencyRatio();
  Result<InsightDuration> totalFocusedDuration();
  // The figures of the last day, week or month beside the lifetime totals; the highlights are the
  // chosen finished tasks in order, or the longest-worked ones.
  Result<Recap> buildRecap(RecapPeriod period,
                           const std::optional<QStringList>& highlightIds = std::nullopt);
  // ============ Focus sessions (TaskRepositoryFocus.cpp) ============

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
  // ============ Pages, links and versions (TaskRepositoryPages.cpp) ============
  // Page 1 is a task's main page, held in the row's own columns; 2 and up are its extra pages in
  // stored order. Every write reaches all live parts of a split task and records one undo step;
  // a missing task or page changes nothing. A page list or layout that cannot be read is a
  // failure and is never written back as empty.

  // A new empty extra page at the end of the list, under extra page `under` when that names one,
  // else at the top of the outline ("Add page"); its page number, 1 for a missing task.
  Result<int> addPage(const QString& taskId, std::optional<int> under = std::nullopt);
  // How many pages deleting that extra page would remove (itself and every page below it).
  Result<int> pagesUnder(const QString& taskId, int page);
  // The extra page and every page nested under it ("Delete page").
  Status deletePage(const QString& taskId, int page);
  // Nests the extra page under another one, or at the top of the outline when the new parent
  // names no extra page; never under itself or its own descendants ("Move page").
  Status movePage(const QString& taskId, int page, std::optional<int> newParent);
  // The page's top-level blocks; its hidden sections stay ("Edit page blocks" on page 1).
  Status setPageBlocks(const QString& taskId, int page, const QList<PageBlock>& blocks);
  // The sections hidden on the page; its blocks stay ("Page layout" on page 1).
  Status setHiddenSections(const QString& taskId, int page, const QList<PageSection>& hidden);
  // The page's description, keeping the text it replaces as a content version first.
  Status setPageDescription(const QString& taskId, int page, const QString& text);
  // The page's checklist ("Edit checklist" on page 1).
  Status setPageChecklist(const QString& taskId, int page, const QList<ChecklistItem>& items);
  // Writes an edited block back into the task and page that hold it (found through the
  // synced-block index); nothing when no unsealed task holds it.
  Status updatePageBlockAnywhere(const PageBlock& block);
  // The main page's drawing; none clears it ("Edit canvas").
  Result<std::optional<TaskBlock>> setCanvasStrokes(const QString& taskId,
                                                    const std::optional<QString>& canvasJson);
  Status setPageCanvasStrokes(const QString& taskId, int page,
                              const std::optional<QString>& canvasJson);

  // Keeps the text as a version of that page unless it is blank, equals the newest version or
  // the newest is younger than kVersionSpacingSeconds; only the newest kVersionsKept remain.
  // Versions are not part of undo.
  static constexpr qint64 kVersionSpacingSeconds = 300;
  static constexpr int kVersionsKept = 20;
  Status snapshotContent(const QString& taskId, const QString& text, int page);
  // Newest first.
  Result<ContentVersions> versionsFor(const QString& taskId, int page);
  // Puts the version's text back on its page, first keeping the current text as a version.
  Status restoreVersion(const QString& taskId, const ContentVersion& version);

 private:
  // Replaces extra page n (2 or more) by change(page) and stores the list on every live part,
  // leaving updatedAt alone ("Edit page").
  Status updatePage(const QString& taskId, int page,
                    const std::function<BlockPage(const BlockPage&)>& change);
  // Stores the page list on every live part under the label, leaving updatedAt alone.
  Status storePages(const QString& taskId, const QList<BlockPage>& pages, const QString& label);
  // The task's extra pages; a missing task gives none.
  Result<std::optional<QList<BlockPage>>> pagesOf(const QString& taskId);
  // Changes the layout of page n: on page 1 each live part's own layout under the label, on an
  // extra page through updatePage.
  Status mutatePageLayout(const QString& taskId, int page, const QString& label,
                          const std::function<PageLayout(const PageLayout&)>& change);
  // The current description of page n, the empty text for a page that does not exist; none for a
  // missing task.
  Result<std::optional<QString>> descriptionOf(const QString& taskId, int page);
  // "p" and the number of pages, raised until no page has that id.
  static QString newPageId(const QList<BlockPage>& pages);
  // The id of extra page n, none when n names no extra page.
  static std::optional<QString> pageIdAt(const QList<BlockPage>& pages, std::optional<int> page);

 public:
  // ============ Collections, sub-tasks and fields (TaskRepositoryCollections.cpp) ============
  // A child task names its parent in parentId; the hierarchy is one level deep. A refusal
  // (missing task, empty name, limit reached, invalid formula, a deeper link) writes nothing and
  // gives none.

  // The collection settings of one row ("Collection").
  Result<std::optional<TaskBlock>> setCollection(const QString& id, const Collection& collection);
  // A tray task holding an empty collection ("Create block", then "Collection").
  Result<TaskBlock> createCollection(const QString& title);
  // Appends the normalised field name unless the collection has it (then the row, no step).
  Result<std::optional<TaskBlock>> addField(const QString& collectionId, const QString& name);
  // Replaces or appends a computed column; refused at the limit of computed columns, and for a
  // formula that does not read or uses no or unknown fields.
  Result<std::optional<TaskBlock>> addComputedColumn(const QString& collectionId,
                                                     const QString& name, const QString& formula);
  // A new tray task filed under the collection ("Create block", then "Set parent"); none when
  // the collection cannot take rows, and then nothing is created.
  Result<std::optional<TaskBlock>> addRow(const QString& collectionId, const QString& title);
  // The live children, oldest created first.
  Result<TaskBlocks> rowsOf(const QString& collectionId);
  // The live children, by start.
  Result<TaskBlocks> subtasksOf(const QString& taskId);
  // Files the child under the parent ("Set parent"), or takes it out with none ("Remove from
  // parent"); refused for the task itself, a parent that has a parent and a child that has
  // children.
  Result<std::optional<TaskBlock>> setParent(const QString& childId,
                                             const std::optional<QString>& parentId);
  // A half-hour task after the parent's last child (or at the parent's start), filed under it.
  Result<std::optional<TaskBlock>> addSubtask(const QString& parentId, const QString& title);
  struct SubtaskProgress {
    int done = 0;
    int total = 0;
    bool operator==(const SubtaskProgress&) const = default;
  };
  // None when the task has no children.
  Result<std::optional<SubtaskProgress>> subtaskProgress(const QString& taskId);
  // Worked over planned seconds of the live parts of a split task, 0 … 1.
  Result<double> rootTaskProgress(const QString& rootTaskId);
  // A collection with the table's columns after the first as fields and a row per line.
  Result<std::optional<TaskBlock>> importTable(const ImportedTable& table);
  // A tray task whose main page holds the page's blocks ("Create block" with the final row).
  Result<TaskBlock> importPage(const ImportedPage& page);
  // ============ Templates (TaskRepositoryTemplates.cpp) ============

  // A new task from a template, from now for the template's length, in the tray ("Create block",
  // then "Set tags" when it has tags). Page content from outside is cleaned of file paths first.
  Result<TaskBlock> applyTemplate(const TaskTemplate& from);
  // A copy of the task whose synced blocks, on every page, show their sources; nothing written.
  Result<TaskBlock> resolvedForExport(const TaskBlock& task);
  // ============ Boards and moodboards (TaskRepositoryBoards.cpp) ============
  // Cards and connections of the moodboard (no task id) and of task boards. Moving, resizing,
  // turning, locking, grouping, duplicating and deleting cards record undo steps; the rest not.
  // An unknown card or connection id changes nothing and is no error.

  // A new card of the kind's size at the free spot nearest the position, in front of the board.
  Result<BoardItem> addBoardItem(QPointF position, const std::optional<QString>& blockId,
                                 BoardItemKind kind, const QString& content = {},
                                 const QString& label = {});
  Status moveBoardItem(const QString& id, QPointF position);
  // All moves in one step under the caller's label ("Nudge card", "Align left", ...).
  Status moveBoardItems(const BoardPositions& positions, const QString& label);
  // Never below the smallest size of the kind given; a turned card keeps its centre.
  Status resizeBoardItem(const QString& id, QSizeF size, BoardItemKind kind);
  Status rotateBoardItem(const QString& id, double angle);
  // The angle in [0, 2π); within 0.000001 of a full turn it is 0.
  static double normalizeAngle(double angle);
  // Writes each text given, untrimmed.
  Status setBoardItemText(const QString& id, const std::optional<QString>& content,
                          const std::optional<QString>& label);
  // None clears the colour back to the kind's own.
  Status setBoardItemColor(const QString& id, std::optional<quint32> color);
  Status setBoardItemLocked(const QString& id, bool locked);
  // The new group of the cards, or none for fewer than two ids.
  Result<std::optional<QString>> groupBoardItems(const QStringList& ids);
  // Dissolves every group one of the cards belongs to, members not named included.
  Status ungroupBoardItems(const QStringList& ids);
  Status bringBoardItemToFront(const QString& id);
  // Depth 0 at the lowest; never a negative depth.
  Status sendBoardItemToBack(const QString& id);
  // A copy 24 pixels right and down (or further along when taken), in front, ungrouped.
  Result<std::optional<BoardItem>> duplicateBoardItem(const QString& id);
  // Deletes the cards with their connections as one undoable step ("Delete card", or "Delete "
  // and the count and " cards").
  Status deleteBoardItems(const QStringList& ids);
  Status deleteBoardItem(const QString& id) { return deleteBoardItems({id}); }
  // None for a card joined to itself, a pair already joined either way, or a missing card.
  Result<std::optional<BoardConnection>> connectBoardItems(const QString& fromId,
                                                           const QString& toId,
                                                           const QString& label = {});
  Status setConnectionLabel(const QString& id, const QString& text);
  Status setConnectionColor(const QString& id, std::optional<quint32> color);
  Status setConnectionStyle(const QString& id, BoardConnectionStyle style);
  Status deleteBoardConnection(const QString& id);
  // The task's board layout ("Board pages"); nothing for an unknown task.
  Result<std::optional<TaskBlock>> setBoardLayout(const QString& taskId, const BoardLayout& layout);
  // Replaces only the frame of the task's board layout ("Board pages"); a stored layout that
  // cannot be read is an error, so its artboards are never lost.
  Result<std::optional<TaskBlock>> setBoardFrame(const QString& taskId, const ContentFrame& frame);
  [[nodiscard]] DatabaseWatch watchBoardItems(const std::optional<QString>& blockId,
                                              WatchReceiver<BoardItems> receiver);
  [[nodiscard]] DatabaseWatch watchBoardConnections(WatchReceiver<BoardConnections> receiver);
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
  // ============ Search (TaskRepositorySearch.cpp) ============
  // Nothing here writes.

  struct SearchOptions {
    std::optional<QDateTime> now;  // the current time when absent
    QSet<QString> unsealedIds;     // sealed tasks the user has opened, found like any other
  };
  // Live tasks holding every word of the query, latest start first; only when none does, those
  // within a few typos of every word. Sealed tasks stay out unless unsealed.
  Result<TaskBlocks> search(const QString& query, const SearchOptions& options = {});
  // Tasks, then attachments, pins, daily notes and board cards matching the query.
  Result<QList<SearchHit>> searchEverything(const QString& query);

 private:
  // The live tasks by start and their searchable texts, kept while the database's count of
  // changed rows stays the same: the palette searches on every keystroke, and reading and
  // decoding every task again each time is far slower than matching.
  struct SearchCorpus {
    qint64 changes = -1;
    TaskBlocks rows;
    QStringList texts;
  };
  Result<const SearchCorpus*> searchCorpus();
  SearchCorpus searchCorpus_;

 public:
  // ============ Imports (TaskRepositoryImports.cpp) ============

  // Adds the calendar's new events as tasks of the source and moves or renames the source's
  // tasks whose events changed, as one step "Import <source>"; the planner's own exported tasks
  // coming back, completed tasks and tasks that agree are left alone.
  Result<IcsImportSummary> importIcs(const QString& text, const QString& source);
  // The live tasks imported from that calendar file.
  Result<TaskBlocks> blocksFromSource(const QString& source);
  // Moves every live task of that calendar file to the trash, one step each; how many it read.
  Result<int> forgetSource(const QString& source);
  // Makes or changes the task an inbox delivery asks for; nothing when it cannot be placed, so
  // that the inbox offers it again.
  Result<std::optional<TaskBlock>> adoptDelivery(const InboxDelivery& delivery);
  // A pack of the tasks, days counted from the local date of the earliest start.
  Result<ChallengePack> buildPackFrom(const QStringList& ids, const QString& name,
                                      const QString& description = {});
  // One task per day of the pack from the start's day, sharing one streak group; one
  // "Create block" step per task, holding the task as finally written.
  Result<TaskBlocks> importChallengePack(const ChallengePack& pack, const QDateTime& start);
  // The ids of the inbox deliveries already adopted, oldest first.
  Result<QStringList> inboxAdopted();
  // Adds the ids to the adopted list, keeping the last 500.
  Status rememberAdopted(const QStringList& ids);
  // Empties every table but the archived messages (the default lane put back, no tombstones),
  // deletes the attachments and voice folders and clears the undo history.
  Status wipeAllData(const AppFolders& folders);
  // ============ App-wide settings row (TaskRepositorySettings.cpp) ============
  // Each write sets only its own columns of the row "singleton" (creating the row when missing)
  // and records no undo step. Reads that change a counter or list write back in the same
  // transaction, so two writers never lose an update.

  // The row as each emission brings it; the first emission while the companion-settings cache
  // is empty fills the cache from it.
  [[nodiscard]] DatabaseWatch watchAppStats(WatchReceiver<std::optional<AppStat>> receiver);
  // The companion settings last known, once a watched row or a write has filled the cache.
  const std::optional<CompanionSettings>& cachedCompanionSettings() const {
    return companionCache_;
  }
  // The settings to start a change from: the cache when filled, else the stored row's settings.
  Result<CompanionSettings> companionSettings();
  // Empties the companion-settings cache, so the next watched row fills it again.
  void forgetCompanionSettings() { companionCache_.reset(); }
  // Stores the settings; before anything is known, preferences at their defaults keep the stored
  // values of a bonded companion, and a settled onboarding is never replaced by an earlier step.
  Status setCompanionSettings(const CompanionSettings& settings);
  // The overlay's values that differ from the defaults, laid over the base.
  static CompanionSettings onTopOf(const CompanionSettings& base, const CompanionSettings& overlay,
                                   const QDateTime& now);
  // Lengths below one minute are stored as one minute.
  Status setPomodoro(bool enabled, int workMinutes, int breakMinutes);
  Status setRetentionDays(int days);
  Status setClearAttachmentsPolicy(ClearAttachmentsPolicy policy);
  // Clamped to 0 … 1.
  Status setAmbientVolume(double volume);
  Status setAmbientSound(const std::optional<AmbientSound>& sound);
  Status setActiveAmbientScene(const std::optional<QString>& path);
  // Appends a scene (kind "video" exactly, else image); `activate` also shows it.
  Status addAmbientScene(const QString& kind, const QString& path, bool activate,
                         const std::optional<QString>& thumbPath = std::nullopt);
  // Removes every scene of the path; the scene shown is cleared when it was that path.
  Status removeAmbientScene(const QString& path);
  Status setAmbientBackgroundMuted(bool muted);
  Status setAmbientGlowEnabled(bool enabled);
  Status setThemePack(const std::optional<QString>& packId);
  Status setNotificationsEnabled(bool enabled);
  Status setStreakGraceEnabled(bool enabled);
  Status setSecondClockOffset(const std::optional<int>& minutes);
  Status setCloudSyncState(const std::optional<QString>& json);
  Result<std::optional<QString>> cloudSyncState();
  Status setNudgeMemory(const NudgeMemory& memory);
  // The stored memory; the empty memory when missing or unreadable.
  Result<NudgeMemory> nudgeMemory();
  // The stored quiet hours; 22:00 to 08:00, off, when missing or unreadable.
  Result<QuietHours> quietHours();
  Status recordExport();
  // Counts today's opening once: the streak grows when the last opening was on the previous
  // calendar day, and today joins the show-up days.
  Status recordAppOpen();
  // Clamped to 1 … 168.
  Status setQuoteShuffleHours(int hours);
  Status addQuote(const QString& author, const QString& text);
  // Replaces the first quote of that id, keeping its translation; nothing when none has it.
  Status updateQuote(const QString& author, const QString& id, const QString& text);
  Status removeQuote(const QString& id);

 private:
  // Writes the columns that `set` fills of the app-wide row, creating the row when missing.
  Status writeAppStats(const std::function<void(AppStatsCompanion&)>& set);
  Result<std::optional<AppStat>> appStats() { return db_->getAppStats(); }
  // Reads the row and writes what `change` fills from it, in one transaction, so that two
  // writers of a counter or list never lose an update; `change` answers false to write nothing.
  Status updateAppStats(
      const std::function<bool(const std::optional<AppStat>&, AppStatsCompanion&)>& change);

 public:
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
  std::optional<CompanionSettings> companionCache_;
  SealTries sealTries_;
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
