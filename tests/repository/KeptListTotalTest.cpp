#include <gtest/gtest.h>
#include <sqlite3.h>

#include "RepositoryFixture.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex::testing {
namespace {

// The total of a task list is kept between calls while no task is written: each write, through
// the planner or another connection to its file, and each other filter must count afresh.
class KeptListTotal : public RepositoryFixture {
 protected:
  // The total of the timeline's list (or its tasks in one state), from a page of one, so the
  // total is counted rather than read off the page.
  qint64 total(std::optional<BlockState> state = std::nullopt) {
    const auto lines = repo().tasks().listLines(true, std::nullopt, std::nullopt, state, 1);
    EXPECT_TRUE(lines.ok());
    return lines ? lines->total : -1;
  }

  QString created(int hour) {
    const auto task = repo().tasks().createBlock(at(hour), at(hour + 1));
    EXPECT_TRUE(task.ok());
    return task ? task->id : QString();
  }

  // Runs the SQL through a connection of its own, as another process would.
  void writeElsewhere(const QString& sql) {
    ASSERT_TRUE(db().open());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().filePath().toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
  }
};

TEST_F(KeptListTotal, FollowsEveryWriteAndFilter) {
  const QString first = created(8);
  const QString second = created(10);
  const QString third = created(12);
  EXPECT_EQ(total(), 3);
  EXPECT_EQ(total(), 3);

  const QString fourth = created(14);
  EXPECT_EQ(total(), 4) << "a create";
  ASSERT_TRUE(repo().trash().deleteBlock(fourth));
  EXPECT_EQ(total(), 3) << "a delete";

  ASSERT_TRUE(repo().completion().complete(first));
  EXPECT_EQ(total(BlockState::completed), 1) << "a filter change";
  ASSERT_TRUE(repo().completion().complete(second));
  EXPECT_EQ(total(BlockState::completed), 2) << "a state change";
  EXPECT_EQ(total(), 3) << "back to the whole timeline";

  writeElsewhere(QStringLiteral("UPDATE \"task_blocks\" SET \"deleted\" = 1 WHERE \"id\" = '%1'")
                     .arg(third));
  EXPECT_EQ(total(), 2) << "a write from another connection";
  writeElsewhere(QStringLiteral("UPDATE \"task_blocks\" SET \"state\" = 'upcoming' WHERE \"id\" = '%1'")
                     .arg(second));
  EXPECT_EQ(total(BlockState::completed), 1) << "a state change from another connection";
}

}  // namespace
}  // namespace nolvex::testing
