/*
 * Builds the repository as the owner of one shared core and a set of domain stores. Each store
 * receives that core and a reference back to the repository, through whose accessors it can reach
 * its sibling stores. Write steps, the undo manager and the clock come from the core, so work
 * started in one store can join a step begun in another. The provider at the end assembles the
 * whole from the database, undo, clock and hook cells.
 */
#include "state/repository/TaskRepository.h"

#include "core/Clock.h"
#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "state/repository/BoardStore.h"
#include "state/repository/CompletionCue.h"
#include "state/repository/HabitStore.h"
#include "state/repository/ImportStore.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/RepositoryCore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/SyncStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskSearchStore.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {

// The core is declared first in the class, so it exists before the stores that take it and is
// destroyed after them. The stores get *this while it is still being built: a store's constructor
// may keep the reference but must not call the accessor of a store declared later.
TaskRepository::TaskRepository(std::shared_ptr<AppDatabase> db, UndoManager& undo,
                               std::shared_ptr<const Clock> clock, CompanionHooks companion)
    : core_(std::make_shared<RepositoryCore>(std::move(db), undo, std::move(clock),
                                             std::move(companion), IdSource(&newId))),
      tasks_(std::make_unique<TaskStore>(core_, *this)),
      lanes_(std::make_unique<TaskLaneStore>(core_, *this)),
      moves_(std::make_unique<TaskMoveStore>(core_, *this)),
      splits_(std::make_unique<TaskSplitStore>(core_, *this)),
      trash_(std::make_unique<TaskTrashStore>(core_, *this)),
      fields_(std::make_unique<TaskFieldStore>(core_, *this)),
      completion_(std::make_unique<TaskCompletionStore>(core_, *this)),
      recipes_(std::make_unique<TaskRecipeStore>(core_, *this)),
      focus_(std::make_unique<TaskFocusStore>(core_, *this)),
      taskSearch_(std::make_unique<TaskSearchStore>(core_, *this)),
      pages_(std::make_unique<PageStore>(core_, *this)),
      boards_(std::make_unique<BoardStore>(core_, *this)),
      habits_(std::make_unique<HabitStore>(core_, *this)),
      markers_(std::make_unique<MarkerStore>(core_, *this)),
      settings_(std::make_unique<SettingsStore>(core_, *this)),
      imports_(std::make_unique<ImportStore>(core_, *this)),
      maintenance_(std::make_unique<MaintenanceStore>(core_, *this)),
      sync_(std::make_unique<SyncStore>(core_, *this)) {
  // Set in the body because the guard needs lanes_, which exists by now. It captures a bare this,
  // so it may run only while this repository lives.
  undo.setRowGuard([this](const TaskBlock& row) { return lanes_->onExistingLane(row); });
}

// Defaulted here, where the store types are complete; the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
TaskRepository::~TaskRepository() = default;

UndoManager& TaskRepository::undoManager() {
  return core_->undo();
}

const Clock& TaskRepository::clock() const {
  return core_->clock();
}

// The plain function behind the step() template, which lets the header do without the definition
// of RepositoryCore.
Status TaskRepository::runStep(const QString& label, const StepBody& body) {
  return core_->run(label, body);
}

// The database is watched, so a change of database yields a new repository with new stores.
const Cell<std::shared_ptr<TaskRepository>> taskRepositoryProvider{
    "taskRepositoryProvider", [](Ref& ref) {
      // The undo manager is read, not watched: watching would rebuild the repository on every
      // recorded step, destroying it in the middle of an operation that records several.
      auto repository = std::make_shared<TaskRepository>(ref.watch(databaseProvider),
                                                         ref.read(undoManagerProvider),
                                                         ref.read(clockProvider),
                                                         ref.read(companionHooksProvider));
      // The cue is no constructor argument, so it is set before the repository is handed out.
      repository->completion().setCompletionCue(ref.read(completionCueProvider));
      return repository;
    }};

}  // namespace nolvex
