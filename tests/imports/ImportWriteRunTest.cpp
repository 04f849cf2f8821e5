// Writing an import over turns of the event loop: one held step that commits as one undo step
// and one change notice, refuses every other write while it is held, and leaves nothing behind
// when it is cancelled or a unit fails.

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <optional>

#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "state/imports/ImportWriteRun.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

using End = ImportWriteRun::End;

class ImportWriteRunTest : public AppFixture {
 protected:
  std::shared_ptr<TaskRepository> repo() { return container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }
  int liveTasks() { return static_cast<int>(repo()->tasks().getAllBlocks().valueOr({}).size()); }

  // Units that each make a task and take at least a millisecond, so that 40 of them need more
  // than one turn however fast the machine; the unit numbered failAt fails.
  ImportWrite tasks(int count, int failAt = -1) {
    ImportPhase phase{
        [count] { return qsizetype(count); },
        [this, failAt](WriteStep&, qsizetype unit) {
          QThread::msleep(1);
          if (unit == failAt) return Status::failure(QStringLiteral("disk full"));
          auto made = repo()->tasks().createUnscheduled(QStringLiteral("Imported %1").arg(unit));
          return made ? Status::success() : Status::failure(made.error());
        }};
    return ImportWrite{QStringLiteral("Import Test.ics"), {phase}};
  }

  // Runs the write to its end; betweenTurns runs each time the window would draw.
  std::pair<End, QString> run(ImportWrite write,
                              const std::function<void(ImportWriteRun&)>& betweenTurns = {}) {
    ImportWriteRun writing(repo(), std::move(write));
    std::optional<std::pair<End, QString>> ended;
    QObject::connect(&writing, &ImportWriteRun::progressed, [&](double) {
      ++turns;
      if (betweenTurns) betweenTurns(writing);
    });
    QObject::connect(&writing, &ImportWriteRun::finished,
                     [&](End end, const QString& error) { ended.emplace(end, error); });
    writing.start();
    EXPECT_TRUE(pumpUntil([&] { return ended.has_value(); }, 60000));
    return ended.value_or(std::pair{End::failed, QStringLiteral("never ended")});
  }

  int turns = 0;
};

TEST_F(ImportWriteRunTest, AWriteOverSeveralTurnsIsOneUndoStepAndHoldsOffOtherWrites) {
  int notices = 0;
  DatabaseWatch watch =
      repo()->tasks().watchTaskChanges([&notices](const Result<quint64>&) { ++notices; });
  ASSERT_TRUE(repo()->tasks().createUnscheduled(QStringLiteral("Mine")));
  drainEvents();
  notices = 0;
  const int steps = undo().undoCount();
  std::vector<QString> refusals;
  const auto [end, error] = run(tasks(40), [&](ImportWriteRun&) {
    // Between turns the window runs: whatever else tries to write is refused, not joined.
    auto other = repo()->tasks().createUnscheduled(QStringLiteral("Typed meanwhile"));
    refusals.push_back(other ? QStringLiteral("written") : other.error());
    refusals.push_back(undo().undo() ? QStringLiteral("undone") : QStringLiteral("refused"));
  });
  EXPECT_EQ(end, End::written) << error.toStdString();
  EXPECT_GT(turns, 1);
  ASSERT_FALSE(refusals.empty());
  EXPECT_EQ(refusals[0], AppDatabase::busyMessage());
  EXPECT_EQ(refusals[1], "refused");
  EXPECT_EQ(notices, 0) << "no notice while the write is held";
  drainEvents();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(liveTasks(), 41);
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, "Import Test.ics");
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(liveTasks(), 1);
}

TEST_F(ImportWriteRunTest, ACancelledOrFailingWriteLeavesNothingBehind) {
  struct Case {
    const char* what;
    int failAt;
    bool cancel;
    End end;
    QString error;
  };
  const Case cases[] = {
      {"cancelled after its first turn", -1, true, End::cancelled, {}},
      {"failing at its last unit", 39, false, End::failed, QStringLiteral("disk full")},
  };
  for (const Case& c : cases) {
    const int steps = undo().undoCount();
    const auto [end, error] = run(tasks(40, c.failAt), [&](ImportWriteRun& writing) {
      if (c.cancel) writing.cancel();
    });
    EXPECT_EQ(end, c.end) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(liveTasks(), 0) << c.what;
    EXPECT_EQ(undo().undoCount(), steps) << c.what;
    // The planner takes writes again at once.
    ASSERT_TRUE(repo()->tasks().createUnscheduled(QStringLiteral("After"))) << c.what;
    ASSERT_TRUE(undo().undo()) << c.what;
  }
}

TEST_F(ImportWriteRunTest, ACancelWhileTheCommitRunsKeepsTheImport) {
  // The only worker is kept busy, so the commit waits for it: the window's loop goes on meanwhile.
  QThreadPool& workers = *QThreadPool::globalInstance();
  const int threads = workers.maxThreadCount();
  workers.waitForDone(10000);
  workers.setMaxThreadCount(1);
  QSemaphore gate;
  workers.start([&gate] { gate.acquire(); });
  const int steps = undo().undoCount();
  ImportWriteRun writing(repo(), tasks(3));
  std::optional<End> ended;
  QObject::connect(&writing, &ImportWriteRun::finished,
                   [&ended](End end, const QString&) { ended = end; });
  writing.start();
  const AppDatabase& db = *container().read(databaseProvider);
  const bool committing = pumpUntil([&db] { return db.commitsHeldTransaction(); });
  writing.cancel();
  drainEvents();
  EXPECT_FALSE(ended.has_value()) << "the run ends with its commit";
  EXPECT_TRUE(writing.running());
  gate.release();
  EXPECT_TRUE(committing);
  EXPECT_TRUE(pumpUntil([&ended] { return ended.has_value(); }));
  workers.waitForDone();
  workers.setMaxThreadCount(threads);
  EXPECT_EQ(ended, End::written);
  EXPECT_EQ(liveTasks(), 3);
  EXPECT_EQ(undo().undoCount(), steps + 1);
}

// A piece writes straight into the held step, so a failing one takes the whole step with it:
// the pieces before it are gone too, and the planner takes writes again at once.
TEST_F(ImportWriteRunTest, AFailingPieceEndsTheHeldStepWithNothingOfItLeft) {
  ImportStore& imports = repo()->imports();
  const int steps = undo().undoCount();
  const auto make = [this](const char* title) {
    auto made = repo()->tasks().createUnscheduled(QString::fromLatin1(title));
    return made ? Status::success() : Status::failure(made.error());
  };
  ASSERT_TRUE(imports.holdImportStep(QStringLiteral("Import Test.ics"), 2));
  ASSERT_TRUE(imports.writeInHeldStep([&](WriteStep&) { return make("first"); }));
  const Status failed = imports.writeInHeldStep([&](WriteStep&) {
    if (Status made = make("second"); !made) return made;
    return Status::failure(QStringLiteral("disk full"));
  });
  EXPECT_EQ(failed.error(), "disk full");
  EXPECT_EQ(liveTasks(), 0);
  EXPECT_FALSE(imports.writeInHeldStep([&](WriteStep&) { return make("third"); }));
  EXPECT_EQ(liveTasks(), 0);
  EXPECT_EQ(undo().undoCount(), steps);
  ASSERT_TRUE(repo()->tasks().createUnscheduled(QStringLiteral("After")));
}

}  // namespace
}  // namespace nolvex::testing
