#pragma once
// What the stores of the repository share: the database connection, the undo history, the clock,
// the companion's hooks, the source of new ids and the write step in progress. Only the stores
// see it; everything else reaches the data through them.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/Result.h"
#include "state/repository/ChangeSet.h"
#include "state/repository/CompanionHooks.h"
#include "state/repository/WriteStep.h"

namespace nolvex {

class AppDatabase;
class Clock;
class UndoManager;

// Where the ids of new rows come from (UUID version 4 unless a test binds its own).
using IdSource = std::function<QString()>;

// The change set of the step in progress and what undoes its notes when a step joined inside it
// fails, so that a failed inner step leaves neither rows nor notes behind.
struct StepState {
  QDateTime now;
  ChangeSet changes;  // its label is the step's
  // Where each noted task row stands in changes.blocksAfter, so that noting a row again finds it
  // at once in a step of thousands; a position cut off by a failed inner step is checked away.
  QHash<QString, size_t> blockPositions;
  std::vector<std::function<void(ChangeSet&)>> revertNotes;
  std::vector<std::function<void()>> committed;
  IdSource* ids = nullptr;
};

class RepositoryCore {
 public:
  RepositoryCore(std::shared_ptr<AppDatabase> db, UndoManager& undo,
                 std::shared_ptr<const Clock> clock, CompanionHooks companion, IdSource ids);
  ~RepositoryCore();
  RepositoryCore(const RepositoryCore&) = delete;
  RepositoryCore& operator=(const RepositoryCore&) = delete;

  AppDatabase& db() const { return *db_; }
  UndoManager& undo() const { return undo_; }
  const Clock& clock() const { return *clock_; }
  const CompanionHooks& companion() const { return companion_; }

  // The moment of the step in progress, else the clock's.
  QDateTime now() const;
  // A fresh id from the id source.
  QString newId() { return ids_(); }
  // A uniform draw of 0 … count - 1 (count > 0), for the automatic colours.
  size_t draw(size_t count);

  // Runs body in one transaction as a step under the label; once committed, records its change
  // set as one undo step when it noted rows and runs its after-commit work. Inside a step in
  // progress the body joins it (its label is the outer one): a failing body then rolls back its
  // own writes and notes only, and the outer step decides. A step opened without a label takes
  // the label of the first operation that notes rows in it. An exception thrown by the body rolls
  // its writes back and is thrown on.
  Status run(const QString& label, const StepBody& body);
  bool inStep() const { return open_ != nullptr; }

  // A step held open over several turns of the event loop, for one long write (an import): the
  // database's held transaction and one change set under the label, filled a piece at a time by
  // runHeld, so that the window goes on drawing between pieces. While it is held every other
  // step fails at once as busy (AppDatabase::busyMessage) instead of joining it.
  // Room for about expectedRows noted task rows is taken at once (expectRows).
  Status holdStep(const QString& label, qsizetype expectedRows = 0);
  // Runs body inside the held step, writing straight into its transaction: a failing body (or
  // one that throws) rolls the whole held step back, and nothing of it is left. An exception
  // thrown by the body is thrown on.
  Status runHeld(const StepBody& body);
  // Commits the held step on a worker (AppDatabase::commitHeldTransaction), then records its
  // change set as one undo step when it noted rows, runs its after-commit work and calls done, on
  // a later turn of the event loop (at once when no step is held); a failure to commit rolls it
  // back whole. Until then the step is no longer held, but every other write is still refused
  // as busy.
  void commitHeld(std::function<void(Status)> done);
  // Rolls the held step back whole; nothing of it is recorded.
  void abandonHeld();
  bool holdsStep() const { return held_ != nullptr; }

  // Takes room at once for about `rows` more task rows noted in the step: a task row's note is
  // kilobytes, and tens of thousands of them moved at every growth of the lists cost more than
  // writing them (and, in a held step, would hold the window while they move).
  void expectRows(WriteStep& step, qsizetype rows);
  // Notes a written task row in the step; a row noted before keeps its first before-state.
  void noteBlock(WriteStep& step, const std::optional<TaskBlock>& before, const TaskBlock& after);
  // Notes a board card or connection change in the step, in order.
  void noteItem(WriteStep& step, const QString& id, const std::optional<BoardItem>& before,
                const std::optional<BoardItem>& after);
  void noteConnection(WriteStep& step, const QString& id,
                      const std::optional<BoardConnection>& before,
                      const std::optional<BoardConnection>& after);

 private:
  static StepState& stateOf(WriteStep& step) { return step.state_; }
  Status joinOpenStep(const QString& label, const StepBody& body);
  // A committed step's change set becomes one undo step when it noted rows; its after-commit
  // work runs.
  void recordCommitted(StepState& state);

  struct HeldStep;

  std::shared_ptr<AppDatabase> db_;
  UndoManager& undo_;
  std::shared_ptr<const Clock> clock_;
  CompanionHooks companion_;
  IdSource ids_;
  std::mt19937 random_;
  StepState* open_ = nullptr;
  int joined_ = 0;  // how deep the operations joined to the open step are nested
  WriteStep* openStep_ = nullptr;
  std::unique_ptr<HeldStep> held_;
  // Expires with this object: a held step's commit ending later on a worker then records nothing.
  std::shared_ptr<void> lifetime_ = std::make_shared<int>();
};

}  // namespace nolvex
