#pragma once
// The part every store of the repository is built on: the shared database and write step, and
// the helpers that read, change, write and note task rows inside a step.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/Result.h"
#include "state/repository/WriteStep.h"

namespace nolvex {

class AppDatabase;
class RepositoryCore;
class TaskRepository;
struct BoardConnection;
struct BoardItem;
struct CompanionHooks;
struct TaskBlock;
enum class HistoryEventType;

class StoreBase {
 public:
  StoreBase(const StoreBase&) = delete;
  StoreBase& operator=(const StoreBase&) = delete;

 protected:
  using RowChange = std::function<TaskBlock(const TaskBlock&)>;

  StoreBase(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~StoreBase();

  // Runs fn(step) as one write step under the label, or inside the step in progress.
  template <class Fn>
  auto inStep(const QString& label, Fn&& fn) -> std::invoke_result_t<Fn&, WriteStep&> {
    return runAsStep([this](const QString& l, const StepBody& body) { return runStep(l, body); },
                     label, std::forward<Fn>(fn));
  }
  Status runStep(const QString& label, const StepBody& body);

  // The moment of the step in progress, else the clock's.
  QDateTime now() const;
  // A fresh id for a new row.
  QString newId();
  const CompanionHooks& companion() const;

  // Writes a task row whole and notes it in the step (the first before-state is kept).
  Status writeBlock(WriteStep& step, const std::optional<TaskBlock>& before,
                    const TaskBlock& after);
  void noteItem(WriteStep& step, const QString& id, const std::optional<BoardItem>& before,
                const std::optional<BoardItem>& after);
  void noteConnection(WriteStep& step, const QString& id,
                      const std::optional<BoardConnection>& before,
                      const std::optional<BoardConnection>& after);
  // Read, change, write and note one task row under the label; nothing for an unknown id
  // (deleted rows are changed like live ones).
  Result<std::optional<TaskBlock>> mutate(const QString& id, const RowChange& change,
                                          const QString& label);
  // Applies the change to the row and to every other live piece of its task, as one step.
  Result<std::optional<TaskBlock>> mutateSynced(const QString& id, const RowChange& change,
                                                const QString& label);
  // A change that edits a copy of each row and sets its updatedAt to now.
  RowChange stamped(std::function<void(TaskBlock&)> edit) const;
  // A copy with one history event appended at now (or at `at`) and updatedAt set to that moment.
  TaskBlock withHistory(const TaskBlock& row, HistoryEventType type, const QString& detail) const;
  static TaskBlock withHistoryAt(const TaskBlock& row, HistoryEventType type,
                                 const QString& detail, const QDateTime& at);
  // The stored task an operation that needs a live one works on: an error for a missing task or
  // one in the trash.
  Result<TaskBlock> requireLiveTask(const QString& id);
  // Whether the stored row has its exclude-from-learning switch on.
  bool excludedFromLearning(const QString& id);
  // Shows a text the user wrote to the companion unless the task is excluded from learning.
  void letCompanionRead(const QString& id, const QString& text, const QString& fieldKey);

  std::shared_ptr<RepositoryCore> core_;
  AppDatabase* db_;
  TaskRepository& repository_;
};

}  // namespace nolvex
