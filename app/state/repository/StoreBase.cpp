/*
 * Does the row work that the repository's stores share, and forwards steps, time, ids and notes to
 * one RepositoryCore. A task change runs as read, change, whole-row write and note inside one
 * write step, so the note holds the row both before and after. The first read or write that fails
 * ends the work with its error. Changes are functions from row to row, which lets the same change
 * run on one row or on several pieces of a task.
 */
#include "state/repository/StoreBase.h"

#include "data/AppDatabase.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/RepositoryCore.h"

namespace nolvex {

// The database pointer comes from core_, not from the parameter, which has already been moved
// from. This relies on core_ being declared before db_, since members are initialised in the order
// of their declaration.
StoreBase::StoreBase(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : core_(std::move(core)), db_(&core_->db()), repository_(repository) {}

StoreBase::~StoreBase() = default;

Status StoreBase::runStep(const QString& label, const StepBody& body) {
  return core_->run(label, body);
}

QDateTime StoreBase::now() const {
  return core_->now();
}

QString StoreBase::newId() {
  return core_->newId();
}

const CompanionHooks& StoreBase::companion() const {
  return core_->companion();
}

Status StoreBase::writeBlock(WriteStep& step, const std::optional<TaskBlock>& before,
                             const TaskBlock& after) {
  // The note follows the write, so a row whose write failed is never noted as changed.
  if (Status saved = db_->upsertBlock(after.toCompanion()); !saved) return saved;
  core_->noteBlock(step, before, after);
  return Status::success();
}

void StoreBase::noteItem(WriteStep& step, const QString& id, const std::optional<BoardItem>& before,
                         const std::optional<BoardItem>& after) {
  core_->noteItem(step, id, before, after);
}

void StoreBase::noteConnection(WriteStep& step, const QString& id,
                               const std::optional<BoardConnection>& before,
                               const std::optional<BoardConnection>& after) {
  core_->noteConnection(step, id, before, after);
}

Result<std::optional<TaskBlock>> StoreBase::mutate(const QString& id, const RowChange& change,
                                                   const QString& label) {
  using Outcome = Result<std::optional<TaskBlock>>;
  return inStep(label, [&](WriteStep& step) {
    auto stored = db_->getBlock(id);
    if (!stored) return Outcome::failure(stored.error());
    if (!stored.value()) return Outcome::success(std::nullopt);
    const TaskBlock changed = change(**stored);
    if (Status saved = writeBlock(step, *stored, changed); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(changed);
  });
}

// The inner mutate joins the step opened here, so the named row and its other pieces are written
// as one. For pieces a, b and c with id b, b is written first, then a and c, each changed from its
// own stored row.
Result<std::optional<TaskBlock>> StoreBase::mutateSynced(const QString& id, const RowChange& change,
                                                         const QString& label) {
  using Outcome = Result<std::optional<TaskBlock>>;
  return inStep(label, [&](WriteStep& step) {
    auto changed = mutate(id, change, label);
    // A failure and an unknown id both end here, before other pieces are looked up.
    if (!changed || !changed.value()) return changed;
    auto parts = db_->getSegmentsOf((*changed)->rootTaskId);
    if (!parts) return Outcome::failure(parts.error());
    for (const TaskBlock& part : *parts) {
      // The named row was already changed above; a second run of the change would, for example,
      // append its history event twice.
      if (part.id == id) continue;
      if (Status saved = writeBlock(step, part, change(part)); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    return changed;
  });
}

// The function returned holds this store's pointer, so it must not outlive the store. The time is
// read when the change runs, not when it is built, and after the edit, so an updatedAt set by the
// edit is overwritten.
StoreBase::RowChange StoreBase::stamped(std::function<void(TaskBlock&)> edit) const {
  return [this, edit = std::move(edit)](const TaskBlock& row) {
    TaskBlock copy = row;
    edit(copy);
    copy.updatedAt = now();
    return copy;
  };
}

TaskBlock StoreBase::withHistory(const TaskBlock& row, HistoryEventType type,
                                 const QString& detail) const {
  return withHistoryAt(row, type, detail, now());
}

// History is stored as one encoded text, so the whole list is decoded, extended and encoded again.
// The event and updatedAt share the same moment.
TaskBlock StoreBase::withHistoryAt(const TaskBlock& row, HistoryEventType type,
                                   const QString& detail, const QDateTime& at) {
  QList<HistoryEvent> events = TaskBlockX::history(row);
  events.append(HistoryEvent{at, type, detail});
  TaskBlock copy = row;
  copy.historyJson = encodeHistory(events);
  copy.updatedAt = at;
  return copy;
}

Result<TaskBlock> StoreBase::requireLiveTask(const QString& id) {
  auto stored = db_->getBlock(id);
  if (!stored) return Result<TaskBlock>::failure(stored.error());
  if (!stored.value()) return Result<TaskBlock>::failure(QStringLiteral("No block with id ") + id);
  if ((*stored)->deleted) {
    return Result<TaskBlock>::failure(QStringLiteral("Block ") + id +
                                      QStringLiteral(" is in the trash"));
  }
  return Result<TaskBlock>::success(**stored);
}

bool StoreBase::excludedFromLearning(const QString& id) {
  const auto stored = db_->getBlock(id);
  return stored && stored.value() && (*stored)->excludeFromLearning;
}

void StoreBase::letCompanionRead(const QString& id, const QString& text, const QString& fieldKey) {
  const CompanionHooks& hooks = companion();
  // The hook is tested first, so no row is read when nobody listens.
  if (hooks.sawText && !excludedFromLearning(id)) hooks.sawText(text, fieldKey);
}

}  // namespace nolvex
