#pragma once
// The undo and redo stacks of labelled change sets, writing a step's rows back on undo and redo
// and publishing whether each is possible and what it would do.

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "data/AppDatabase.h"
#include "state/repository/ChangeSet.h"

namespace nolvex {

struct UndoState {
  bool canUndo = false;
  bool canRedo = false;
  std::optional<QString> undoLabel;
  std::optional<QString> redoLabel;

  bool operator==(const UndoState&) const = default;
};

class UndoManager : public StateNotifier<UndoState> {
 public:
  static constexpr int kMaxSteps = 200;

  // Rewrites a live task row before undo or redo writes it back (the repository puts a task whose
  // lane is gone onto an existing lane this way).
  using RowGuard = std::function<Result<TaskBlock>(const TaskBlock&)>;

  explicit UndoManager(std::shared_ptr<AppDatabase> db);

  // Pushes the step (dropping the oldest beyond 200) and empties the redo stack.
  void record(ChangeSet step);
  // Writes the newest undo step's before-rows in one transaction and moves it to the redo stack.
  // A step that fails to apply stays where it was and nothing of it is written.
  Status undo();
  // The mirror of undo: writes the after-rows and moves the step back to the undo stack.
  Status redo();

  // Empties both stacks (after a wipe of all data nothing may be written back).
  void clear();

  void setRowGuard(RowGuard guard) { guard_ = std::move(guard); }
  int undoCount() const { return static_cast<int>(undoStack_.size()); }
  int redoCount() const { return static_cast<int>(redoStack_.size()); }

 private:
  Status step(std::deque<ChangeSet>& from, std::deque<ChangeSet>& to, bool forward);
  Status apply(const RowStates<TaskBlock>& blocks, const RowStates<BoardItem>& items,
               const RowStates<BoardConnection>& connections);
  void refresh();

  std::shared_ptr<AppDatabase> db_;
  std::deque<ChangeSet> undoStack_;
  std::deque<ChangeSet> redoStack_;
  RowGuard guard_;
};

extern const NotifierCell<UndoManager> undoManagerProvider;

}  // namespace nolvex
