#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

// The store reads that pick a few rows by a column, each compared with the straightforward
// reading (every live task, filtered here) on a small fixture: trashed and tray tasks, equal
// starts, and a task longer than any other.
class NarrowStoreReads : public RepositoryFixture {
 protected:
  TaskBlock kept(TaskBlock row) {
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }

  // Live tasks with the predicate, in the order every live task comes in, stably sorted.
  template <class Keep, class Less>
  QStringList straight(Keep keep, Less less) {
    TaskBlocks picked;
    const TaskBlocks rows = repo().tasks().getAllBlocks().value();
    for (const TaskBlock& row : rows) {
      if (keep(row)) picked.push_back(row);
    }
    std::stable_sort(picked.begin(), picked.end(), less);
    return idsOf(picked);
  }

  static QStringList idsOf(const TaskBlocks& rows) {
    QStringList ids;
    for (const TaskBlock& row : rows) ids << row.id;
    return ids;
  }

  // Children of "parent" and members of "group": equal starts, made in reverse order, one in the
  // tray, one in the trash, one longer than any other, and one under another parent.
  void storeFamily() {
    const auto member = [&](const QDateTime& start, const QDateTime& end, bool tray = false,
                            bool trashed = false) {
      TaskBlock row = task("default", start, end, tray, trashed);
      row.parentId = QStringLiteral("parent");
      row.groupId = QStringLiteral("group");
      return kept(row);
    };
    TaskBlock first = member(at(9), at(10));
    first.createdAt = at(8);
    kept(first);
    member(at(9), at(9, 30));
    member(at(0).addDays(-20), at(23));
    member(at(11), at(12), true);
    member(at(13), at(14), false, true);
    TaskBlock elsewhere = task("default", at(9), at(10));
    elsewhere.parentId = QStringLiteral("other");
    elsewhere.groupId = QStringLiteral("other");
    kept(elsewhere);
  }
};

TEST_F(NarrowStoreReads, ChildrenAndSubtasksAreWhatFilteringEveryTaskGives) {
  storeFamily();
  const auto child = [](const TaskBlock& row) { return row.parentId == QStringLiteral("parent"); };
  EXPECT_EQ(idsOf(repo().pages().subtasksOf(QStringLiteral("parent")).value()),
            straight(child, [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; }));
  EXPECT_EQ(idsOf(repo().pages().rowsOf(QStringLiteral("parent")).value()),
            straight(child, [](const TaskBlock& a, const TaskBlock& b) {
              return a.createdAt < b.createdAt;
            }));
  EXPECT_EQ(repo().pages().subtasksOf(QStringLiteral("parent"))->size(), 4u);
  EXPECT_TRUE(repo().pages().subtasksOf(QStringLiteral("nobody"))->empty());
}

TEST_F(NarrowStoreReads, UngroupReleasesExactlyTheLiveMembers) {
  storeFamily();
  const QStringList members = straight(
      [](const TaskBlock& row) { return row.groupId == QStringLiteral("group"); },
      [](const TaskBlock&, const TaskBlock&) { return false; });
  ASSERT_TRUE(repo().splits().ungroup(QStringLiteral("group")).ok());
  const TaskBlocks rows = repo().tasks().getAllBlocks().value();
  for (const TaskBlock& row : rows) {
    EXPECT_EQ(row.groupId.has_value(), !members.contains(row.id)) << row.id.toStdString();
  }
  const TaskBlocks trashed = db().getDeletedBlocks().value();
  ASSERT_EQ(trashed.size(), 1u);
  EXPECT_EQ(trashed.front().groupId, QStringLiteral("group"));
}

TEST_F(NarrowStoreReads, CompletionsByHourCountWhatEveryTaskTells) {
  const auto completed = [&](const QDateTime& start, bool tray = false, bool trashed = false,
                             const char* state = "completed") {
    TaskBlock row = task("default", start, start.addSecs(1800), tray, trashed);
    row.state = QString::fromLatin1(state);
    kept(row);
  };
  completed(at(7));
  completed(at(7, 59));
  completed(at(0).addDays(-400));
  completed(at(9), true);
  completed(at(10), false, true);
  completed(at(11), false, false, "missed");
  completed(at(12), false, false, "Completed");

  std::array<int, 24> expected{};
  const TaskBlocks rows = repo().tasks().getAllBlocks().value();
  for (const TaskBlock& row : rows) {
    if (TaskBlockX::blockState(row) == BlockState::completed) {
      ++expected[row.start.toLocalTime().time().hour()];
    }
  }
  EXPECT_EQ(repo().recipes().completionsByHour().value(), expected);
  EXPECT_EQ(expected[7], 2);
  EXPECT_EQ(expected[9], 1);
}

}  // namespace
}  // namespace nolvex::testing
