/*
 * Runs writes as steps: each is a database transaction paired with notes of the rows before and
 * after, which become one undo entry once it commits. While a step is open, open_ and openStep_
 * point to it, and a further run joins it as an inner transaction. A held step stays open across
 * calls: holdStep, then runHeld for each piece, then commitHeld, with a failed piece abandoning
 * the whole. Notes are rolled back along with the writes, so undo matches what was committed.
 */
#include "state/repository/RepositoryCore.h"

#include <exception>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "data/AppDatabase.h"
#include "state/repository/UndoManager.h"

namespace nolvex {

namespace {

// How far a step's notes reached when a step joined inside it began.
struct NotesMark {
  size_t blocks = 0;
  size_t items = 0;
  size_t connections = 0;
  size_t reverts = 0;
  size_t committed = 0;
};

NotesMark markOf(const StepState& state) {
  return {state.changes.blocksAfter.size(), state.changes.itemsAfter.size(),
          state.changes.connectionsAfter.size(), state.revertNotes.size(), state.committed.size()};
}

template <class Row>
void cut(RowStates<Row>& before, RowStates<Row>& after, size_t size) {
  before.resize(size);
  after.resize(size);
}

// Runs the body, keeping an exception it throws in `thrown` as a failure, so that what it wrote
// is rolled back before the exception is thrown on.
Status runCatching(const StepBody& body, WriteStep& step, std::exception_ptr& thrown) {
  try {
    return body(step);
  } catch (...) {
    thrown = std::current_exception();
    return Status::failure(QStringLiteral("the step was interrupted"));
  }
}

// Reverts run newest first, so an entry changed twice ends at its oldest value, and before the
// cut, while the indexes they hold still exist. blockPositions isn't cut back, which is why
// noteBlock checks each position it finds.
void rollBackTo(StepState& state, const NotesMark& mark) {
  while (state.revertNotes.size() > mark.reverts) {
    state.revertNotes.back()(state.changes);
    state.revertNotes.pop_back();
  }
  ChangeSet& changes = state.changes;
  cut(changes.blocksBefore, changes.blocksAfter, mark.blocks);
  cut(changes.itemsBefore, changes.itemsAfter, mark.items);
  cut(changes.connectionsBefore, changes.connectionsAfter, mark.connections);
  state.committed.resize(mark.committed);
}

}  // namespace

const QString& WriteStep::label() const {
  return state_.changes.label;
}

const QDateTime& WriteStep::now() const {
  return state_.now;
}

QString WriteStep::newId() {
  return (*state_.ids)();
}

void WriteStep::afterCommit(std::function<void()> fn) {
  state_.committed.push_back(std::move(fn));
}

RepositoryCore::RepositoryCore(std::shared_ptr<AppDatabase> db, UndoManager& undo,
                               std::shared_ptr<const Clock> clock, CompanionHooks companion,
                               IdSource ids)
    : db_(std::move(db)),
      undo_(undo),
      clock_(std::move(clock)),
      companion_(std::move(companion)),
      ids_(std::move(ids)),
      random_(std::random_device{}()) {}

// The step refers to the state, so the state is declared first and thus destroyed last.
struct RepositoryCore::HeldStep {
  StepState state;
  std::unique_ptr<WriteStep> step;
};

RepositoryCore::~RepositoryCore() {
  abandonHeld();
}

// Within an open step time stands still, so its rows all carry the moment it began.
QDateTime RepositoryCore::now() const {
  return open_ ? open_->now : clock_->now();
}

size_t RepositoryCore::draw(size_t count) {
  // The count must be at least 1, since for 0 the subtraction wraps round to the largest size_t.
  std::uniform_int_distribution<size_t> pick(0, count - 1);
  return pick(random_);
}

// Runs the body in an inner transaction. A failure takes back only its own writes and notes, so
// the outer body may carry on; after success they still stand or fall with the outer step.
Status RepositoryCore::joinOpenStep(const QString& label, const StepBody& body) {
  const NotesMark mark = markOf(*open_);
  const bool direct = joined_ == 0;
  std::exception_ptr thrown;
  ++joined_;
  const Status ran =
      db_->transaction([&]() -> Status { return runCatching(body, *openStep_, thrown); });
  --joined_;
  if (!ran) rollBackTo(*open_, mark);
  if (thrown) std::rethrow_exception(thrown);
  QString& outerLabel = open_->changes.label;
  // An unnamed outer step takes the label of the first directly joined step that notes a further
  // block or item. Steps nested deeper, or opened inside a held piece, where joined_ is already
  // above 0, don't name it.
  if (ran && direct && outerLabel.isEmpty() &&
      open_->changes.blocksAfter.size() + open_->changes.itemsAfter.size() >
          mark.blocks + mark.items) {
    outerLabel = label;
  }
  return ran;
}

Status RepositoryCore::run(const QString& label, const StepBody& body) {
  if (open_) return joinOpenStep(label, body);
  StepState state;
  state.changes.label = label;
  state.now = clock_->now();
  state.ids = &ids_;
  WriteStep step(state);
  open_ = &state;
  openStep_ = &step;
  std::exception_ptr thrown;
  const Status ran = db_->transaction([&]() -> Status {
    // An exception is turned into a failure so that the transaction rolls back, and is thrown on
    // once open_ is cleared.
    try {
      return body(step);
    } catch (...) {
      thrown = std::current_exception();
      return Status::failure(QStringLiteral("the step was interrupted"));
    }
  });
  // Both point at locals of this call. They are cleared before recordCommitted, so an afterCommit
  // callback that writes starts a step of its own.
  open_ = nullptr;
  openStep_ = nullptr;
  if (thrown) std::rethrow_exception(thrown);
  if (!ran) return ran;
  recordCommitted(state);
  return ran;
}

Status RepositoryCore::holdStep(const QString& label, qsizetype expectedRows) {
  // Only one step can be held at a time, and none can be started from inside an open step.
  if (held_ || open_) return Status::failure(AppDatabase::busyMessage());
  if (Status held = db_->holdTransaction(); !held) return held;
  held_ = std::make_unique<HeldStep>();
  held_->step.reset(new WriteStep(held_->state));
  held_->state.changes.label = label;
  expectRows(*held_->step, expectedRows);
  held_->state.now = clock_->now();
  held_->state.ids = &ids_;
  return Status::success();
}

Status RepositoryCore::runHeld(const StepBody& body) {
  if (!held_ || open_) return Status::failure(QStringLiteral("no held step to write in"));
  // Clears both pointers when the block is left, even by an exception, and so before abandonHeld
  // frees the state they point to.
  struct Opened {
    RepositoryCore& core;
    Opened(RepositoryCore& owner, HeldStep& held) : core(owner) {
      core.open_ = &held.state;
      core.openStep_ = held.step.get();
    }
    ~Opened() {
      core.open_ = nullptr;
      core.openStep_ = nullptr;
    }
  };
  std::exception_ptr thrown;
  Status ran = Status::success();
  {
    const Opened opened(*this, *held_);
    // Straight into the held transaction, without a savepoint of the piece's own: a savepoint
    // keeps a second copy of every page the piece changes, and a failing piece ends the whole
    // held step anyway. Steps the body opens join as inner ones.
    ++joined_;
    ran = db_->whileHolding([&]() -> Status { return runCatching(body, *openStep_, thrown); });
    --joined_;
  }
  if (!ran) abandonHeld();
  if (thrown) std::rethrow_exception(thrown);
  // Between pieces no inner step is open, and a failure later rolls back either its own inner
  // step (which notes afresh) or the whole held step: what undoes the notes of the pieces done is
  // never needed again, and would otherwise keep a copy of every row changed twice.
  if (ran) held_->state.revertNotes.clear();
  return ran;
}

void RepositoryCore::commitHeld(std::function<void(Status)> done) {
  if (!held_) {
    done(Status::failure(QStringLiteral("no held step to commit")));
    return;
  }
  // From here on held_ is empty, so runHeld refuses further pieces. The callback shares ownership
  // of the state and keeps it alive until the commit has ended.
  std::shared_ptr<HeldStep> held = std::move(held_);
  db_->commitHeldTransaction([this, alive = std::weak_ptr<void>(lifetime_), held,
                              done = std::move(done)](const Status& committed) {
    // If this object is gone by the time the commit ends, the undo entry and the callbacks are
    // skipped, but done still hears the outcome.
    if (committed && !alive.expired()) {
      try {
        recordCommitted(held->state);
      } catch (const std::exception& thrown) {
        // Committed all the same: the caller hears so.
        printDiagnostic(QStringLiteral("the work after an import's commit failed"),
                        QString::fromUtf8(thrown.what()));
      }
    }
    done(committed);
  });
}

void RepositoryCore::recordCommitted(StepState& state) {
  if (!state.changes.blocksAfter.empty() || !state.changes.itemsAfter.empty()) {
    undo_.record(std::move(state.changes));
  }
  // The callbacks come after the undo entry, so a step that one of them starts is recorded later
  // than this one.
  for (const auto& fn : state.committed) fn();
}

void RepositoryCore::abandonHeld() {
  if (!held_) return;
  held_.reset();
  db_->rollBackHeldTransaction();
}

void RepositoryCore::expectRows(WriteStep& step, qsizetype rows) {
  if (rows <= 0) return;
  StepState& state = stateOf(step);
  ChangeSet& changes = state.changes;
  const size_t room = changes.blocksAfter.size() + static_cast<size_t>(rows);
  changes.blocksBefore.reserve(room);
  changes.blocksAfter.reserve(room);
  state.blockPositions.reserve(static_cast<qsizetype>(room));
}

// Keeps one entry per block: the first write notes before and after, and later ones replace only
// the after. A block going from v0 to v1 to v2 ends up noted as v0 to v2.
void RepositoryCore::noteBlock(WriteStep& step, const std::optional<TaskBlock>& before,
                               const TaskBlock& after) {
  StepState& state = stateOf(step);
  RowStates<TaskBlock>& written = state.changes.blocksAfter;
  const auto position = state.blockPositions.constFind(after.id);
  // A position can be stale after a rollback: if the lists were cut from 2 to 1, a stored position
  // 1 is out of range, or later belongs to another id. Either way the block is noted afresh.
  const bool noted = position != state.blockPositions.constEnd() && *position < written.size() &&
                     written[*position].first == after.id;
  if (!noted) {
    state.blockPositions.insert(after.id, written.size());
    state.changes.blocksBefore.emplace_back(after.id, before);
    written.emplace_back(after.id, after);
    return;
  }
  const size_t index = *position;
  // Cutting the lists can't bring back a value replaced in an entry that stays, so the old one is
  // kept here for rollBackTo.
  state.revertNotes.push_back([index, previous = written[index].second](ChangeSet& changes) {
    changes.blocksAfter[index].second = previous;
  });
  written[index].second = after;
}

void RepositoryCore::noteItem(WriteStep& step, const QString& id,
                              const std::optional<BoardItem>& before,
                              const std::optional<BoardItem>& after) {
  ChangeSet& changes = stateOf(step).changes;
  // Items get a new entry at each call, with nothing replaced, so cutting the lists is enough to
  // roll them back.
  changes.itemsBefore.emplace_back(id, before);
  changes.itemsAfter.emplace_back(id, after);
}

void RepositoryCore::noteConnection(WriteStep& step, const QString& id,
                                    const std::optional<BoardConnection>& before,
                                    const std::optional<BoardConnection>& after) {
  ChangeSet& changes = stateOf(step).changes;
  changes.connectionsBefore.emplace_back(id, before);
  changes.connectionsAfter.emplace_back(id, after);
}

}  // namespace nolvex
