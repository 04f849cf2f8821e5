#pragma once
// The one gateway through which screens, the tool server, importers and background passes change
// tasks and lanes: every write runs to its end, in one transaction when it touches several rows,
// and the user's changes are recorded as labelled undo steps.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "data/AppDatabase.h"
#include "models/collection/Collection.h"
#include "models/imports/ImportedContent.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"
#include "models/palette/EnergyPlan.h"
#include "models/palette/RecipeStep.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskEnums.h"
#include "models/template/TaskTemplate.h"
#include "state/Clock.h"
#include "state/cells/Cells.h"
#include "state/repository/ChangeSet.h"
#include "state/repository/CompanionHooks.h"
#include "state/repository/UndoManager.h"

namespace nolvex {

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

  // (task before, task after) of one moved task.
  using MovePair = std::pair<TaskBlock, TaskBlock>;
  // A free lane for each moved task in order, avoiding the tasks that stay and the ones placed
  // earlier in the batch; none for a tray task or when every lane is busy. Writes nothing.
  Result<QHash<QString, std::optional<QString>>> lanesFor(const QList<MovePair>& pairs);
  // ============ Splitting, cutting and grouping (TaskRepositorySplitting.cpp) ============
  // ============ Deletion, trash and duplication (TaskRepositoryTrash.cpp) ============
  // ============ Task field edits (TaskRepositoryFields.cpp) ============
  using RowChange = std::function<TaskBlock(const TaskBlock&)>;
  // A change that edits a copy of each row and sets its updatedAt to now.
  RowChange stamped(std::function<void(TaskBlock&)> edit) const;
  // Writes change(row) into the row of that id (deleted or not) and change(part) into every other
  // live part sharing its root task, as one undo step under the label; none for an unknown id.
  Result<std::optional<TaskBlock>> mutateSynced(
      const QString& id, const std::function<TaskBlock(const TaskBlock&)>& change,
      const QString& label);
  Result<std::optional<TaskBlock>> setDescription(const QString& id, const QString& text);
  Result<std::optional<TaskBlock>> setChecklist(const QString& id,
                                                const QList<ChecklistItem>& items);
  // Cleaned, sorted tags ("Set tags").
  Result<std::optional<TaskBlock>> setTags(const QString& id, const QStringList& tags);
  // One field under its normalised name; a blank value removes it ("Set field").
  Result<std::optional<TaskBlock>> setProperty(const QString& id, const QString& name,
                                               const QString& value);
  // ============ Completion, states and rewards (TaskRepositoryCompletion.cpp) ============
  // ============ Recurrence (TaskRepositoryRecurrence.cpp) ============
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
  // ============ Statistics, insights and recap (TaskRepositoryStatistics.cpp) ============
  // ============ Focus sessions (TaskRepositoryFocus.cpp) ============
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
  // ============ Boards and moodboards (TaskRepositoryBoards.cpp) ============
  // ============ Markers and occasions (TaskRepositoryMarkers.cpp) ============
  // ============ Pins, daily notes and saved selections (TaskRepositoryPins.cpp) ============
  // ============ Search (TaskRepositorySearch.cpp) ============
  // ============ Imports (TaskRepositoryImports.cpp) ============
  // ============ App-wide settings row (TaskRepositorySettings.cpp) ============
  // ============ Maintenance pass (TaskRepositoryMaintenance.cpp) ============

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

  // ---- Lane helpers ----

  // The lanes tried for a placement: the wanted lane's space, not archived, by position, rotated
  // so that the wanted lane comes first.
  static Tracks laneOrder(const Tracks& lanes, const QString& wantedId);
  // Whether a scheduled task on the lane (not ignored) overlaps [start, end) strictly.
  static bool laneBusy(const TaskBlocks& tasks, const QString& trackId, const QDateTime& start,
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
