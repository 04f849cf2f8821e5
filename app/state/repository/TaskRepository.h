#pragma once
// The one gateway through which screens, the tool server, importers and background passes read and
// change stored data: a small owner of the domain stores, which share one write step.

#include <QString>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/cells/Cells.h"
#include "state/repository/CompanionHooks.h"
#include "state/repository/WriteStep.h"

namespace nolvex {

class AppDatabase;
class Clock;
class RepositoryCore;
class UndoManager;
class TaskStore;
class TaskLaneStore;
class TaskMoveStore;
class TaskSplitStore;
class TaskTrashStore;
class TaskFieldStore;
class TaskCompletionStore;
class TaskRecipeStore;
class TaskFocusStore;
class TaskSearchStore;
class PageStore;
class BoardStore;
class HabitStore;
class MarkerStore;
class SettingsStore;
class ImportStore;
class MaintenanceStore;
class SyncStore;

class TaskRepository {
 public:
  TaskRepository(std::shared_ptr<AppDatabase> db, UndoManager& undo,
                 std::shared_ptr<const Clock> clock, CompanionHooks companion = {});
  ~TaskRepository();
  TaskRepository(const TaskRepository&) = delete;
  TaskRepository& operator=(const TaskRepository&) = delete;

  // The task stores, one per domain.
  TaskStore& tasks() { return *tasks_; }
  TaskLaneStore& lanes() { return *lanes_; }
  TaskMoveStore& moves() { return *moves_; }
  TaskSplitStore& splits() { return *splits_; }
  TaskTrashStore& trash() { return *trash_; }
  TaskFieldStore& fields() { return *fields_; }
  TaskCompletionStore& completion() { return *completion_; }
  TaskRecipeStore& recipes() { return *recipes_; }
  TaskFocusStore& focus() { return *focus_; }
  TaskSearchStore& taskSearch() { return *taskSearch_; }
  PageStore& pages() { return *pages_; }
  BoardStore& boards() { return *boards_; }
  HabitStore& habits() { return *habits_; }
  MarkerStore& markers() { return *markers_; }
  SettingsStore& settings() { return *settings_; }
  ImportStore& imports() { return *imports_; }
  MaintenanceStore& maintenance() { return *maintenance_; }
  SyncStore& sync() { return *sync_; }

  // The store of that type, for code written over any store.
  template <class Store>
  Store& store();

  UndoManager& undoManager();
  const Clock& clock() const;

  // Runs fn(step) as one write step under the label: the operations it runs commit together and
  // undo as one step under this label (an empty label takes the first operation's); a failure
  // (or an exception) writes and records nothing. Inside a step in progress it joins that step.
  template <class Fn>
  auto step(const QString& label, Fn&& fn) -> std::invoke_result_t<Fn&, WriteStep&> {
    return runAsStep([this](const QString& l, const StepBody& body) { return runStep(l, body); },
                     label, std::forward<Fn>(fn));
  }

 private:
  Status runStep(const QString& label, const StepBody& body);

  std::shared_ptr<RepositoryCore> core_;
  std::unique_ptr<TaskStore> tasks_;
  std::unique_ptr<TaskLaneStore> lanes_;
  std::unique_ptr<TaskMoveStore> moves_;
  std::unique_ptr<TaskSplitStore> splits_;
  std::unique_ptr<TaskTrashStore> trash_;
  std::unique_ptr<TaskFieldStore> fields_;
  std::unique_ptr<TaskCompletionStore> completion_;
  std::unique_ptr<TaskRecipeStore> recipes_;
  std::unique_ptr<TaskFocusStore> focus_;
  std::unique_ptr<TaskSearchStore> taskSearch_;
  std::unique_ptr<PageStore> pages_;
  std::unique_ptr<BoardStore> boards_;
  std::unique_ptr<HabitStore> habits_;
  std::unique_ptr<MarkerStore> markers_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<ImportStore> imports_;
  std::unique_ptr<MaintenanceStore> maintenance_;
  std::unique_ptr<SyncStore> sync_;
};

template <>
inline TaskStore& TaskRepository::store<TaskStore>() {
  return *tasks_;
}
template <>
inline TaskLaneStore& TaskRepository::store<TaskLaneStore>() {
  return *lanes_;
}
template <>
inline TaskMoveStore& TaskRepository::store<TaskMoveStore>() {
  return *moves_;
}
template <>
inline TaskSplitStore& TaskRepository::store<TaskSplitStore>() {
  return *splits_;
}
template <>
inline TaskTrashStore& TaskRepository::store<TaskTrashStore>() {
  return *trash_;
}
template <>
inline TaskFieldStore& TaskRepository::store<TaskFieldStore>() {
  return *fields_;
}
template <>
inline TaskCompletionStore& TaskRepository::store<TaskCompletionStore>() {
  return *completion_;
}
template <>
inline TaskRecipeStore& TaskRepository::store<TaskRecipeStore>() {
  return *recipes_;
}
template <>
inline TaskFocusStore& TaskRepository::store<TaskFocusStore>() {
  return *focus_;
}
template <>
inline TaskSearchStore& TaskRepository::store<TaskSearchStore>() {
  return *taskSearch_;
}
template <>
inline PageStore& TaskRepository::store<PageStore>() {
  return *pages_;
}
template <>
inline BoardStore& TaskRepository::store<BoardStore>() {
  return *boards_;
}
template <>
inline HabitStore& TaskRepository::store<HabitStore>() {
  return *habits_;
}
template <>
inline MarkerStore& TaskRepository::store<MarkerStore>() {
  return *markers_;
}
template <>
inline SettingsStore& TaskRepository::store<SettingsStore>() {
  return *settings_;
}
template <>
inline ImportStore& TaskRepository::store<ImportStore>() {
  return *imports_;
}
template <>
inline MaintenanceStore& TaskRepository::store<MaintenanceStore>() {
  return *maintenance_;
}
template <>
inline SyncStore& TaskRepository::store<SyncStore>() {
  return *sync_;
}

extern const Cell<std::shared_ptr<TaskRepository>> taskRepositoryProvider;

}  // namespace nolvex
