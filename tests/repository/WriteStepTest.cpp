/*
 * Checks that a write step is all or nothing. Store calls made inside the step's function share
 * one commit, one undo entry and one clock reading. If the function returns a failure or throws,
 * neither rows nor undo entries remain, and a step nested in another gives up just its own part.
 * Work registered to run after the commit waits for the function to finish and is dropped when the
 * step fails.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

// A clock a second further on at every reading: a step that read it twice would show it.
class TickingClock final : public Clock {
 public:
  explicit TickingClock(QDateTime start) : next_(std::move(start)) {}
  // Returns the current reading and then moves on a second. Reading the time is const in the
  // interface, hence the mutable field.
  QDateTime now() const override {
    const QDateTime reading = next_;
    next_ = next_.addSecs(1);
    return reading;
  }

 private:
  mutable QDateTime next_;
};

class WriteStepTest : public RepositoryFixture {
 protected:
  // Gives an empty optional for an unknown id, which lets tests assert that a rolled-back row is
  // absent.
  std::optional<TaskBlock> row(const QString& id) { return db().getBlock(id).value(); }
};

TEST_F(WriteStepTest, OperationsInOneStepCommitTogetherAndUndoAsOneStepWithItsLabel) {
  lane(QStringLiteral("default"), QStringLiteral("Lane 1"), 0);
  const int before = undo().undoCount();
  auto made = repo().step(QStringLiteral("Plan block"), [&](WriteStep&) -> Result<TaskBlock> {
    auto created = repo().tasks().createBlock(at(9), at(10), {.title = QStringLiteral("Draft")});
    if (!created) return created;
    // The setter's result has another type than the step's, so its error is repacked. Returning it
    // is what makes the step roll back.
    if (auto set = repo().fields().setDescription(created->id, QStringLiteral("Notes")); !set) {
      return Result<TaskBlock>::failure(set.error());
    }
    if (auto set = repo().fields().setPriority(created->id, TaskPriority::high); !set) {
      return Result<TaskBlock>::failure(set.error());
    }
    return created;
  });
  ASSERT_TRUE(made) << made.error().toStdString();
  // Three store calls, each a change of its own, add a single entry, named after the outer step
  // and not after the calls.
  EXPECT_EQ(undo().undoCount(), before + 1);
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Plan block"));
  // The value returned by the step was taken before the two later edits, so the row is read again.
  const TaskBlock stored = *row(made->id);
  EXPECT_EQ(stored.description, QStringLiteral("Notes"));
  EXPECT_EQ(TaskBlockX::taskPriority(stored), TaskPriority::high);

  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(row(made->id)) << "undoing the step removes the task it created";
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(row(made->id)->description, QStringLiteral("Notes"));
}

TEST_F(WriteStepTest, AFailingOrThrowingStepWritesAndRecordsNothing) {
  lane(QStringLiteral("default"), QStringLiteral("Lane 1"), 0);
  const int before = undo().undoCount();
  QString madeId;
  const Status failed = repo().step(QStringLiteral("Plan block"), [&](WriteStep&) -> Status {
    auto created = repo().tasks().createBlock(at(9), at(10), {.title = QStringLiteral("Draft")});
    if (!created) return Status::failure(created.error());
    // Keeping the id outside the step proves that the task really was created before the failure,
    // so its absence afterwards means a rollback and not a skipped call.
    madeId = created->id;
    return Status::failure(QStringLiteral("refused"));
  });
  EXPECT_EQ(failed.error(), QStringLiteral("refused"));
  ASSERT_FALSE(madeId.isEmpty());
  EXPECT_FALSE(row(madeId));

  // The exception must reach the caller after the rollback, not be swallowed or turned into a
  // failed status.
  EXPECT_THROW(repo().step(QStringLiteral("Plan block"),
                           [&](WriteStep&) -> Status {
                             madeId = repo().tasks().createBlock(at(11), at(12)).value().id;
                             throw std::runtime_error("interrupted");
                           }),
               std::runtime_error);
  EXPECT_FALSE(row(madeId));
  EXPECT_EQ(undo().undoCount(), before);
  EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
}

TEST_F(WriteStepTest, AFailedInnerStepLeavesNeitherItsRowsNorItsNotesInTheOuterStep) {
  // The local variable hides the fixture method of the same name, so the call needs this.
  const TaskBlock task = this->task(QStringLiteral("default"), at(9), at(10));
  auto outer = repo().step(QStringLiteral("Tidy block"), [&](WriteStep&) -> Status {
    if (auto set = repo().fields().setDescription(task.id, QStringLiteral("Kept")); !set) {
      return Status::failure(set.error());
    }
    // The inner step does change the title before it fails, so there is something to roll back
    // while the outer description is kept.
    const Status inner = repo().step(QStringLiteral("ignored"), [&](WriteStep&) -> Status {
      if (auto set = repo().fields().setTitle(task.id, QStringLiteral("Dropped")); !set) {
        return Status::failure(set.error());
      }
      return Status::failure(QStringLiteral("refused"));
    });
    EXPECT_FALSE(inner);
    // The outer step goes on in spite of the inner failure; a nested failure does not doom the
    // step around it unless its error is returned.
    return Status::success();
  });
  ASSERT_TRUE(outer) << outer.error().toStdString();
  EXPECT_EQ(row(task.id)->title, QStringLiteral("fixture"));
  EXPECT_EQ(row(task.id)->description, QStringLiteral("Kept"));
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Tidy block"));

  // Redo writes from the recorded rows and not from the database. Had the inner step's note stayed
  // in the record, the title would come back as "Dropped" here.
  ASSERT_TRUE(undo().undo());
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(row(task.id)->title, QStringLiteral("fixture"))
      << "redo writes only what the step kept";
  EXPECT_EQ(row(task.id)->description, QStringLiteral("Kept"));
}

TEST_F(WriteStepTest, AStepReadsTheClockOnceAndWorkIsDoneAfterItsCommit) {
  lane(QStringLiteral("default"), QStringLiteral("Lane 1"), 0);
  // A second history and repository are needed to supply another clock. They use the fixture's
  // database, so row still sees what they write.
  UndoManager history(container().read(databaseProvider));
  TaskRepository repository(container().read(databaseProvider), history,
                            std::make_shared<TickingClock>(at(8)));
  QStringList events;
  auto made = repository.step(QStringLiteral("Plan block"), [&](WriteStep& step) {
    // Registered before any work is done, yet it has to run last: the order of events shows that
    // it waits for the commit.
    step.afterCommit([&] { events << QStringLiteral("committed"); });
    auto created =
        repository.tasks().createBlock(at(9), at(10), {.title = QStringLiteral("Draft")});
    if (created) (void)repository.fields().setTitle(created->id, QStringLiteral("Final"));
    events << QStringLiteral("body");
    return created;
  });
  ASSERT_TRUE(made);
  EXPECT_EQ(events, QStringList({"body", "committed"}));
  const TaskBlock stored = *row(made->id);
  // Creating and retitling are two operations. With a reading for each, the update time would be
  // at least a second later than the creation time.
  EXPECT_EQ(stored.createdAt, stored.updatedAt);
  for (const HistoryEvent& event : TaskBlockX::history(stored))
    EXPECT_EQ(event.timestamp, stored.createdAt);

  events.clear();
  const Status failed = repository.step(QStringLiteral("Plan block"), [&](WriteStep& step) {
    step.afterCommit([&] { events << QStringLiteral("committed"); });
    return Status::failure(QStringLiteral("refused"));
  });
  EXPECT_FALSE(failed);
  // The callback was registered before the failure and is still not run, as there was no commit.
  EXPECT_TRUE(events.isEmpty());
}

}  // namespace
}  // namespace nolvex::testing
