/*
 * Checks when the page store keeps a replaced text as a version, how many versions it holds and
 * what restoring one does. Versions are listed newest first for one block and page, and page 1 is
 * the block's own description. The age of the newest version decides whether an ordinary write
 * keeps the old text, so the tests move the clock by hand between writes.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class ContentVersionsTest : public RepositoryFixture {
 protected:
  // A failed read looks the same as a page without versions.
  QStringList texts(const QString& id, int page) {
    QStringList out;
    for (const ContentVersion& version : repo().pages().versionsFor(id, page).valueOr({})) {
      out.append(version.description);
    }
    return out;
  }
};

TEST_F(ContentVersionsTest, OneVersionPerFiveMinutes) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "first"));
  EXPECT_TRUE(texts(row.id, 1).isEmpty());  // the blank text it replaced is not kept
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "second"));
  EXPECT_EQ(texts(row.id, 1), QStringList{"first"});
  // At 299 seconds the write keeps nothing, so "second" never becomes a version. One more second
  // makes 300, which is enough, and the next write keeps "third".
  clock().advanceSeconds(299);
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "third"));
  EXPECT_EQ(texts(row.id, 1), QStringList{"first"});
  clock().advanceSeconds(1);
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "fourth"));
  EXPECT_EQ(texts(row.id, 1), (QStringList{"third", "first"}));
  EXPECT_EQ(stored(row.id).description, "fourth");
}

TEST_F(ContentVersionsTest, TheTwentyFirstPushesOutTheOldest) {
  const TaskBlock row = task("default", at(9), at(10));
  // Snapshots are 300 seconds apart so that none is skipped for coming too soon. Of v0 to v20,
  // only v0 is dropped.
  for (int i = 0; i < 21; ++i) {
    ASSERT_TRUE(repo().pages().snapshotContent(row.id, QStringLiteral("v%1").arg(i), 1));
    clock().advanceSeconds(300);
  }
  const QStringList kept = texts(row.id, 1);
  ASSERT_EQ(kept.size(), 20);
  EXPECT_EQ(kept.first(), "v20");
  EXPECT_EQ(kept.last(), "v1");
  // The newest text again, or a blank one, keeps nothing.
  ASSERT_TRUE(repo().pages().snapshotContent(row.id, "v20", 1));
  ASSERT_TRUE(repo().pages().snapshotContent(row.id, "   ", 1));
  EXPECT_EQ(texts(row.id, 1).first(), "v20");
  // Versions belong to one page, so page 2 has none.
  EXPECT_TRUE(texts(row.id, 2).isEmpty());
}

TEST_F(ContentVersionsTest, SameTextOnAnExtraPageWritesButKeepsNoVersion) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_EQ(*repo().pages().addPage(row.id), 2);
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 2, "notes"));
  const int steps = undo().undoCount();
  // An unchanged text still counts as a write with its own undo step, but there is no replaced
  // text worth keeping.
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 2, "notes"));
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, "Edit page");
  EXPECT_TRUE(texts(row.id, 2).isEmpty());
}

TEST_F(ContentVersionsTest, RestoreKeepsTheCurrentTextFirst) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "old"));
  clock().advanceSeconds(600);
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "new"));
  clock().advanceSeconds(600);
  // The only version at this point is "old", kept when "new" replaced it.
  const ContentVersion version = repo().pages().versionsFor(row.id, 1)->front();
  ASSERT_TRUE(repo().pages().restoreVersion(row.id, version));
  EXPECT_EQ(stored(row.id).description, "old");
  // The restored version is not taken off the list; the text it replaced goes in front of it.
  EXPECT_EQ(texts(row.id, 1), (QStringList{"new", "old"}));
  EXPECT_EQ(undo().state().undoLabel, "Edit description");

  // A version of a page deleted since: nothing visible, no failure.
  ContentVersion gone = version;
  // The block has no page 5, so this restore has no text to replace.
  gone.pageIndex = 5;
  ASSERT_TRUE(repo().pages().restoreVersion(row.id, gone));
  EXPECT_TRUE(texts(row.id, 5).isEmpty());
}

TEST_F(ContentVersionsTest, RestoreSoonAfterTheNewestVersionStillKeepsTheReplacedText) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "first"));
  clock().advanceSeconds(600);
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "second"));
  // The newest version ("first") is 100 s old: an ordinary write keeps nothing now, a put back
  // still keeps the text it replaces.
  clock().advanceSeconds(100);
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "third"));
  EXPECT_EQ(texts(row.id, 1), (QStringList{"first"}));
  const ContentVersion first = repo().pages().versionsFor(row.id, 1)->front();
  ASSERT_TRUE(repo().pages().restoreVersion(row.id, first));
  EXPECT_EQ(stored(row.id).description, "first");
  // "second" is absent because "third" replaced it only 100 seconds after the newest version; the
  // restore then kept "third" without that wait.
  EXPECT_EQ(texts(row.id, 1), (QStringList{"third", "first"}));
  EXPECT_EQ(undo().state().undoLabel, "Edit description");
}

}  // namespace
}  // namespace nolvex::testing
