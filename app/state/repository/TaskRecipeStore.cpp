/*
 * Suggests and applies a new order for today's tasks, offers old missed tasks again and runs saved
 * recipes over a list of tasks. Suggesting only reads: suggestEnergyOrder feeds hourly completion
 * counts into an EnergyPlan, and applyEnergyPlan writes such a plan on lanes chosen by the move
 * store. For the capsule, the resurfaced history event is the memory: markResurfaced adds it and
 * timeCapsuleCandidates filters on it. Recipes are stored as encoded steps, which runRecipe
 * decodes and applies.
 */
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskTag.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex {

TaskRecipeStore::TaskRecipeStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskRecipeStore::~TaskRecipeStore() = default;

// Starts at local times 09:10, 09:50 and 14:00 give 2 at index 9, 1 at index 14 and 0 elsewhere.
Result<std::array<int, 24>> TaskRecipeStore::completionsByHour() {
  using Outcome = Result<std::array<int, 24>>;
  auto starts = db_->getCompletedStarts();
  if (!starts) return Outcome::failure(starts.error());
  std::array<int, 24> counts{};
  for (const QDateTime& start : *starts) ++counts[start.toLocalTime().time().hour()];
  return Outcome::success(counts);
}

Result<EnergyPlan> TaskRecipeStore::suggestEnergyOrder() {
  const QDateTime at = now();
  const QDateTime endOfToday(at.date(), QTime(23, 59, 59));
  auto counts = completionsByHour();
  if (!counts) return Result<EnergyPlan>::failure(counts.error());
  // Only tasks starting from now to the end of today can be traded; they are checked below.
  auto tasks = db_->getScheduledStartingWithin(at, endOfToday);
  if (!tasks) return Result<EnergyPlan>::failure(tasks.error());
  QList<TaskBlock> today;
  QHash<QString, QList<ChecklistItem>> steps;
  for (const TaskBlock& task : *tasks) {
    // Tray tasks have no place on the timeline to trade.
    if (task.unscheduled || TaskBlockX::blockState(task) != BlockState::upcoming) continue;
    // A task starting exactly now is left out, while one starting at 23:59:59 is kept.
    if (task.start <= at || task.start > endOfToday) continue;
    today.append(task);
    steps.insert(task.id, TaskBlockX::checklist(task));
  }
  return Result<EnergyPlan>::success(EnergyPlan::build(*counts, steps, today));
}

Status TaskRecipeStore::applyEnergyPlan(const EnergyPlan& plan) {
  return inStep(QStringLiteral("Reorder by energy"), [&](WriteStep& step) {
    QList<TaskMoveStore::MovePair> pairs;
    for (const EnergyMove& move : plan.moves) {
      if (!move.isChange()) continue;
      // Read afresh because the plan may be older than the stored rows; a task that is gone by now
      // is skipped.
      auto stored = db_->getBlock(move.taskId);
      if (!stored) return Status::failure(stored.error());
      if (!stored.value()) continue;
      TaskBlock moved = **stored;
      moved.start = move.suggestedStart;
      // The length comes from the stored row: a 45-minute task suggested for 09:00 ends at 09:45.
      moved.end = move.suggestedStart.addSecs(stored.value()->start.secsTo(stored.value()->end));
      pairs.append({**stored, moved});
    }
    // The pairs go in together so that tasks can take over each other's old slots; asking one at a
    // time would find those still busy.
    auto lanes = repository_.moves().lanesFor(pairs);
    if (!lanes) return Status::failure(lanes.error());
    for (const auto& [before, after] : pairs) {
      const std::optional<QString> lane = lanes->value(after.id);
      if (!lane) continue;
      TaskBlock placed = after;
      placed.trackId = *lane;
      placed = withHistory(placed, HistoryEventType::moved, QStringLiteral("Reordered by energy"));
      if (Status saved = writeBlock(step, before, placed); !saved) return saved;
    }
    return Status::success();
  });
}

Result<TaskBlocks> TaskRecipeStore::timeCapsuleCandidates() {
  auto tasks = db_->getMissedOrCancelled();
  if (!tasks) return tasks;
  const QDateTime cutOff = now().addSecs(-kCapsuleAgeSeconds);
  TaskBlocks candidates;
  for (const TaskBlock& task : *tasks) {
    // The cut-off is 2592000 / 86400 = 30 days before now, and a task that ended exactly then is
    // not yet offered.
    if (task.end >= cutOff) continue;
    const auto events = TaskBlockX::history(task);
    // One resurfaced event anywhere in the history rules the task out, however long ago it was
    // added.
    if (std::any_of(events.begin(), events.end(), [](const HistoryEvent& event) {
          return event.type == HistoryEventType::resurfaced;
        })) {
      continue;
    }
    candidates.push_back(task);
  }
  // Tasks with the same end keep the order the database gave them.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.end > b.end; });
  return Result<TaskBlocks>::success(candidates);
}

Result<std::optional<TaskBlock>> TaskRecipeStore::markResurfaced(const QString& id) {
  return mutate(
      id,
      [&](const TaskBlock& row) {
        return withHistory(row, HistoryEventType::resurfaced,
                           QStringLiteral("Offered back after a month"));
      },
      QStringLiteral("Resurface"));
}

// A blank name or an empty list returns success, so the caller cannot tell from the status that
// nothing was stored. Each save takes a new id and does not look for a recipe of the same name.
Status TaskRecipeStore::saveRecipe(const QString& name, const QList<RecipeStep>& steps) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || steps.isEmpty()) return Status::success();
  return db_->upsertRecipe(RecipesCompanion::insert(newId(), trimmed, encodeSteps(steps), now()));
}

// Works on a copy and writes nothing. Returning the task untouched when a step has no effect
// matters to runRecipe, which compares the result with the stored row to decide whether to write.
TaskBlock TaskRecipeStore::applyRecipeStep(const TaskBlock& task, const RecipeStep& step) const {
  TaskBlock changed = task;
  const QStringList tags = TaskBlockX::tags(task);
  const QString tag = TaskTag::normalize(step.tag.value_or(QString()));
  switch (step.kind) {
    case RecipeStepKind::addTag:
      if (tag.isEmpty() || tags.contains(tag)) return task;
      changed.tagsJson = TaskTag::encode(tags + QStringList{*step.tag});
      return changed;
    case RecipeStepKind::removeTag: {
      if (tag.isEmpty() || !tags.contains(tag)) return task;
      QStringList kept = tags;
      kept.removeAll(tag);
      changed.tagsJson = TaskTag::encode(kept);
      return changed;
    }
    case RecipeStepKind::setPriority: {
      // A step without a priority counts as one that sets it to none.
      const QString name = TaskPriorityX::name(step.priority.value_or(TaskPriority::none));
      if (task.priority == name) return task;
      changed.priority = name;
      return changed;
    }
    case RecipeStepKind::unschedule:
      if (task.unscheduled) return task;
      // Start, end and lane are kept; only the flag and the history change.
      changed.unscheduled = true;
      return withHistory(changed, HistoryEventType::moved,
                         QStringLiteral("Moved to the tray by a recipe"));
    case RecipeStepKind::clearAttachments:
      // Either an attachment or a voice note is enough for the step to count as a change.
      if (TaskBlockX::attachments(task).isEmpty() && !task.voiceNotePath) return task;
      changed.attachmentsJson = QStringLiteral("[]");
      changed.voiceNotePath.reset();
      return changed;
  }
  return task;
}

// A missing recipe or one without steps returns 0 before a step is opened.
Result<int> TaskRecipeStore::runRecipe(const QString& recipeId, const QStringList& taskIds) {
  auto recipe = db_->getRecipe(recipeId);
  if (!recipe) return Result<int>::failure(recipe.error());
  if (!recipe.value()) return Result<int>::success(0);
  const QList<RecipeStep> steps = decodeSteps((*recipe)->stepsJson);
  if (steps.isEmpty()) return Result<int>::success(0);
  const QString label = QStringLiteral("Run recipe \"%1\"").arg((*recipe)->name);
  return inStep(label, [&](WriteStep& step) {
    int written = 0;
    QSet<QString> seen;
    for (const QString& id : taskIds) {
      // A repeated id is handled once, so for a, b, a with both tasks changed the result is 2.
      if (seen.contains(id)) continue;
      seen.insert(id);
      auto stored = db_->getBlock(id);
      if (!stored) return Result<int>::failure(stored.error());
      if (!stored.value()) continue;
      TaskBlock changed = **stored;
      // Each step works on the result of the one before it, so their order matters.
      for (const RecipeStep& recipeStep : steps) changed = applyRecipeStep(changed, recipeStep);
      // Compared before updatedAt is set, since a new timestamp would make an unchanged task look
      // changed.
      if (changed == **stored) continue;
      changed.updatedAt = now();
      if (Status saved = writeBlock(step, *stored, changed); !saved) {
        return Result<int>::failure(saved.error());
      }
      ++written;
    }
    return Result<int>::success(written);
  });
}

}  // namespace nolvex

namespace nolvex {

Result<TaskBlock> TaskRecipeStore::reviveFromCapsule(const QString& id) {
  // Only a failure stops here; an empty optional passes, and duplicateBlock then decides the
  // result.
  if (auto marked = markResurfaced(id); !marked) return Result<TaskBlock>::failure(marked.error());
  return repository_.trash().duplicateBlock(id, true);
}

Status TaskRecipeStore::deleteRecipe(const QString& id) {
  return db_->deleteRecipe(id);
}

DatabaseWatch TaskRecipeStore::watchRecipes(WatchReceiver<Recipes> receiver) {
  return db_->watchRecipes(std::move(receiver));
}

}  // namespace nolvex
