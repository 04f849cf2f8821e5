/*
 * Keeps two stacks of change sets and moves a step between them as it is undone or redone. Both
 * directions run through one routine that writes either the before-rows or the after-rows in a
 * transaction and shifts the step only once that has succeeded. Each change to the stacks ends in
 * a refresh, which publishes the new state to listeners.
 */
#include "state/repository/UndoManager.h"

#include "data/DatabaseProvider.h"

namespace nolvex {

UndoManager::UndoManager(std::shared_ptr<AppDatabase> db)
    : StateNotifier<UndoState>(UndoState{}), db_(std::move(db)) {}

void UndoManager::record(ChangeSet step) {
  undoStack_.push_back(std::move(step));
  while (undoStack_.size() > static_cast<size_t>(kMaxSteps)) undoStack_.pop_front();
  // The undone steps hold rows from before this change; redoing them now would write over it.
  redoStack_.clear();
  refresh();
}

void UndoManager::clear() {
  undoStack_.clear();
  redoStack_.clear();
  refresh();
}

Status UndoManager::undo() {
  return step(undoStack_, redoStack_, false);
}

Status UndoManager::redo() {
  return step(redoStack_, undoStack_, true);
}

Status UndoManager::step(std::deque<ChangeSet>& from, std::deque<ChangeSet>& to, bool forward) {
  // Nothing to undo or redo counts as success and leaves the published state alone.
  if (from.empty()) return Status::success();
  ChangeSet taken = std::move(from.back());
  from.pop_back();
  const Status applied = db_->transaction([&] {
    return forward ? apply(taken.blocksAfter, taken.itemsAfter, taken.connectionsAfter)
                   : apply(taken.blocksBefore, taken.itemsBefore, taken.connectionsBefore);
  });
  if (!applied) {
    // Goes back to the end it was taken from, so the stacks match the published state again and no
    // refresh is needed.
    from.push_back(std::move(taken));
    return applied;
  }
  to.push_back(std::move(taken));
  refresh();
  return applied;
}

Status UndoManager::apply(const RowStates<TaskBlock>& blocks, const RowStates<BoardItem>& items,
                          const RowStates<BoardConnection>& connections) {
  // An id without a row means the task did not exist on that side of the step, so undoing a
  // creation removes it for good.
  for (const auto& [id, row] : blocks) {
    if (!row) {
      if (auto removed = db_->hardDeleteBlock(id); !removed)
        return Status::failure(removed.error());
      continue;
    }
    TaskBlock written = *row;
    // Rows in the trash are written back as recorded; only live ones pass the guard, whose failure
    // ends the whole step.
    if (guard_ && !written.deleted) {
      auto guarded = guard_(written);
      if (!guarded) return Status::failure(guarded.error());
      written = std::move(guarded).value();
    }
    if (Status saved = db_->upsertBlock(written.toCompanion()); !saved) return saved;
  }
  for (const auto& [id, item] : items) {
    const Status done = item ? db_->upsertBoardItem(item->toCompanion()) : db_->deleteBoardItem(id);
    if (!done) return done;
  }
  for (const auto& [id, connection] : connections) {
    const Status done = connection ? db_->upsertBoardConnection(connection->toCompanion())
                                   : db_->deleteBoardConnection(id);
    if (!done) return done;
  }
  return Status::success();
}

// Works the state out afresh from the stacks; the labels are those of the steps that undo and redo
// would take next, and stay absent for an empty stack.
void UndoManager::refresh() {
  UndoState next;
  next.canUndo = !undoStack_.empty();
  next.canRedo = !redoStack_.empty();
  if (next.canUndo) next.undoLabel = undoStack_.back().label;
  if (next.canRedo) next.redoLabel = redoStack_.back().label;
  setState(std::move(next));
}

const NotifierCell<UndoManager> undoManagerProvider{
    "undoManagerProvider",
    [](Ref& ref) { return std::make_unique<UndoManager>(ref.watch(databaseProvider)); }};

}  // namespace nolvex
