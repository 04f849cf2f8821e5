/*
 * Tests the tag pill and the text field it turns into while editing. TagSummary does not store
 * anything itself: Return parses the text and passes the list to the callback given at
 * construction, and showTags sets what the pill displays. One test connects the callback to the
 * repository, another just records what it receives.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "widgets/inspector/TagSummary.h"

namespace nolvex {
namespace {

class TagSummaryTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  QString createTask() {
    const QDateTime ten(QDate(2025, 6, 10), QTime(10, 0));
    return repo().tasks().createBlock(ten, ten.addSecs(3600), {.title = "Plan"})->id;
  }
  QStringList storedTags(const QString& id) {
    return TaskBlockX::tags(*repo().tasks().getBlock(id).value());
  }
  // Replaces whatever the field was filled with, so a commit does not depend on the tags shown
  // before.
  void commitText(TagSummary& summary, const QString& text) {
    summary.startEditing();
    summary.field()->setText(text);
    QTest::keyClick(summary.field(), Qt::Key_Return);
  }
};

TEST_F(TagSummaryTest, CommitStoresParsedTagsAndEmptyRemovesAll) {
  const QString id = createTask();
  TagSummary summary(container(),
                     [&](const QStringList& parsed) { repo().fields().setTags(id, parsed); });
  commitText(summary, "Work, work, Home");
  EXPECT_FALSE(summary.editing());
  // Tags come back in lower case, without duplicates and sorted: "Work, work, Home" ends as home,
  // work.
  EXPECT_EQ(storedTags(id), QStringList({"home", "work"}));
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Set tags");

  // An empty field is a real commit that clears the tags, not a cancelled edit.
  commitText(summary, "");
  EXPECT_TRUE(storedTags(id).isEmpty());
}

TEST_F(TagSummaryTest, EveryCommitWritesAndThePillShowsTheTags) {
  QList<QStringList> commits;
  TagSummary summary(container(), [&](const QStringList& parsed) { commits.append(parsed); });
  EXPECT_EQ(summary.pillText(), "Tag");
  summary.showTags({"home", "work"});
  EXPECT_EQ(summary.pillText(), "home · work");
  EXPECT_LE(summary.sizeHint().width(), TagSummary::kPillMaxWidth);

  summary.startEditing();
  // The field joins tags with commas, the form it parses, while the pill uses a middle dot.
  EXPECT_EQ(summary.field()->text(), "home, work");
  EXPECT_EQ(summary.field()->placeholderText(), "tag, another");
  EXPECT_EQ(summary.field()->maximumWidth(), TagSummary::kFieldMaxWidth);
  QTest::keyClick(summary.field(), Qt::Key_Return);
  // Return on unchanged text still commits, and showTags by itself does not.
  EXPECT_EQ(commits, QList<QStringList>({{"home", "work"}}));
}

TEST_F(TagSummaryTest, LongTagListsStayWithinThePill) {
  // The empty callback is fine here because nothing is committed.
  TagSummary summary(container(), {});
  summary.showTags({"errands", "groceries", "household", "weekend", "with-kids"});
  // Five tags would need more room, so the width stops at exactly the maximum.
  EXPECT_EQ(summary.sizeHint().width(), TagSummary::kPillMaxWidth);
}

}  // namespace
}  // namespace nolvex
