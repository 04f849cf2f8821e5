/*
 * Writes to a task's stored content through the page, field, habit and recipe stores, then reads
 * the row back to see what landed. Most checks follow one pattern: take the undo count or label,
 * make the call, and compare the re-read row with the step it left behind. Page blocks are
 * addressed by their own id, so an edit made through a mirror has to find the task that holds the
 * source. A lookup that finds nothing is an ordinary answer of false, kept apart from a failed
 * result.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "data/TaskQueries.h"
#include "data/tables/ChecklistSnippets.h"
#include "models/task/ChecklistItem.h"
#include "models/task/StoredFile.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/HabitStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "support/PageBlocks.h"

namespace nolvex::testing {
namespace {

class PageWriteBack : public RepositoryFixture {
 protected:
  // Fetches the row again on each call, so a check sees what was written and not the copy the test
  // still holds from creating the task.
  QList<PageBlock> blocksOf(const QString& id, int page = 1) {
    return TaskBlockX::pageBlocksFor(stored(id), page).value();
  }
};

TEST_F(PageWriteBack, ASyncedEditReachesItsSourceAndExportsShowTheSource) {
  const TaskBlock source = task("default", at(9), at(10));
  const TaskBlock mirror = task("default", at(11), at(12));
  ASSERT_TRUE(
      repo().pages().setPageBlocks(source.id, 1, {pageBlockOf("s1", PageBlockKind::text, "old")}));
  // The mirror's block carries only the id of its source and no body, so the text "new" seen on
  // export can only come from s1.
  PageBlock synced = pageBlockOf("m1", PageBlockKind::synced);
  synced.sourceId = "s1";
  ASSERT_TRUE(repo().pages().setPageBlocks(mirror.id, 1, {synced}));

  // The call names a block but no task; the store has to find the holder by the block id alone.
  const Result<bool> answer =
      repo().pages().updatePageBlockAnywhere(pageBlockOf("s1", PageBlockKind::text, "new"));
  ASSERT_TRUE(answer.ok());
  EXPECT_TRUE(answer.value());
  EXPECT_EQ(blocksOf(source.id).front().body, "new");

  // Export works on a returned copy. That copy keeps the mirror's own id m1 but takes the source's
  // body, while the stored mirror must still be of kind synced afterwards, or later edits of s1
  // would stop showing in it.
  const TaskBlock exported = repo().pages().resolvedForExport(stored(mirror.id)).value();
  const PageBlock shown = TaskBlockX::pageBlocksFor(exported, 1).value().front();
  EXPECT_EQ(shown.id, "m1");
  EXPECT_EQ(shown.body, "new");
  EXPECT_EQ(blocksOf(mirror.id).front().kind, PageBlockKind::synced);
}

TEST_F(PageWriteBack, AnEditWhoseSourceIsGoneAnswersNotStored) {
  const TaskBlock source = task("default", at(9), at(10));
  ASSERT_TRUE(repo().pages().setPageBlocks(source.id, 1, {pageBlockOf("s1", PageBlockKind::text, "old")}));
  const int stepsBefore = undo().undoCount();

  // No block of that id anywhere.
  const Result<bool> nowhere =
      repo().pages().updatePageBlockAnywhere(pageBlockOf("nowhere", PageBlockKind::text, "x"));
  ASSERT_TRUE(nowhere.ok());
  EXPECT_FALSE(nowhere.value());

  // The holding task went to the trash: it is out of the index, and nothing is written.
  ASSERT_TRUE(repo().trash().deleteBlock(source.id));
  // Moving the task to the trash is itself an undo step, so the baseline is taken again here;
  // comparing with stepsBefore would blame the edit for the delete's step.
  const int stepsAfterDelete = undo().undoCount();
  const Result<bool> trashed =
      repo().pages().updatePageBlockAnywhere(pageBlockOf("s1", PageBlockKind::text, "lost"));
  ASSERT_TRUE(trashed.ok());
  EXPECT_FALSE(trashed.value());
  // The trashed row can still be read and keeps its old text, which shows that the edit did not
  // reach it by another way.
  EXPECT_EQ(blocksOf(source.id).front().body, "old");
  EXPECT_EQ(undo().undoCount(), stepsAfterDelete);
  EXPECT_GT(stepsAfterDelete, stepsBefore);
}

TEST_F(PageWriteBack, AnEditOfASourceOnAnExtraPageIsOneStepOnThatPage) {
  const TaskBlock source = task("default", at(9), at(10));
  // The task's own page is number 1, so the first extra page is number 2.
  ASSERT_EQ(repo().pages().addPage(source.id, std::nullopt).value(), 2);
  ASSERT_TRUE(repo().pages().setPageBlocks(source.id, 2, {pageBlockOf("p2", PageBlockKind::text, "a")}));
  const int before = undo().undoCount();
  const Result<bool> answer =
      repo().pages().updatePageBlockAnywhere(pageBlockOf("p2", PageBlockKind::text, "b"));
  ASSERT_TRUE(answer.ok());
  EXPECT_TRUE(answer.value());
  EXPECT_EQ(blocksOf(source.id, 2).front().body, "b");
  EXPECT_EQ(undo().undoCount(), before + 1);
  // One undo takes back just the edit from "a" to "b"; the page and its first block, which came
  // from earlier steps, must still be there.
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(blocksOf(source.id, 2).front().body, "a");
}

TEST_F(PageWriteBack, DetachingTakesTheFileOffItsTaskOrBlock) {
  const TaskBlock owner = task("default", at(9), at(10));
  // The same path is listed twice on purpose. Detaching removes one occurrence, the first, so a,
  // b, a becomes b, a.
  ASSERT_TRUE(repo().fields().setAttachments(owner.id, {"/a.pdf", "/b.pdf", "/a.pdf"}));
  PageBlock file = pageBlockOf("f1", PageBlockKind::file);
  file.links = {"/c.png"};
  ASSERT_TRUE(repo().pages().setPageBlocks(owner.id, 1, {file}));

  StoredFile attachment{.path = "/a.pdf", .blockId = owner.id};
  ASSERT_TRUE(repo().fields().detachFile(attachment));
  EXPECT_EQ(TaskBlockX::attachments(stored(owner.id)), QStringList({"/b.pdf", "/a.pdf"}));

  // With a page and a block id set, the same call edits the links of that block instead of the
  // task's attachments. The block itself stays with an empty list, and the undo label is the one
  // for page blocks.
  StoredFile inBlock{.path = "/c.png", .blockId = owner.id, .page = 1, .pageBlockId = "f1"};
  ASSERT_TRUE(repo().fields().detachFile(inBlock));
  EXPECT_TRUE(blocksOf(owner.id).front().links.isEmpty());
  EXPECT_EQ(undo().state().undoLabel, "Edit page blocks");
}

TEST_F(PageWriteBack, ASnippetIsAppendedWithFreshIdsAndItsNesting) {
  const TaskBlock owner = task("default", at(9), at(10));
  ASSERT_TRUE(repo().fields().setChecklist(owner.id, {ChecklistItem{.id = "x", .text = "first"}}));
  ChecklistSnippet snippet;
  // The stored snippet has a ticked parent p and a child c that points to it. On insertion the
  // tick is cleared and the parent gets a new id, so the child's parentId has to be rewritten to
  // that new id or the nesting would be lost.
  snippet.itemsJson = encodeChecklist({ChecklistItem{.id = "p", .text = "Pack", .done = true},
                                       ChecklistItem{.id = "c", .text = "Tent", .parentId = "p"}});
  ASSERT_TRUE(repo().fields().insertChecklistSnippet(owner.id, 1, snippet));
  const auto items = TaskBlockX::checklist(stored(owner.id));
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[1].text, "Pack");
  EXPECT_FALSE(items[1].done);
  EXPECT_NE(items[1].id, "p");
  EXPECT_EQ(items[2].parentId, items[1].id);
  EXPECT_EQ(undo().state().undoLabel, "Edit checklist");
}

TEST_F(PageWriteBack, AReviewCompletesTheTaskAndSpacesItsCopy) {
  const TaskBlock card = task("default", at(9), at(9, 30));
  EXPECT_EQ(repo().habits().reviewAdaptive("missing", AdaptiveGrade::good).error(),
            "No block with id missing");
  const TaskBlock next = repo().habits().reviewAdaptive(card.id, AdaptiveGrade::good).value();
  EXPECT_EQ(TaskBlockX::blockState(stored(card.id)), BlockState::completed);
  EXPECT_NE(next.id, card.id);
  // The expected gap comes from the same scheduling function, called with 1 and 2.5, which are the
  // values a card without an earlier review is expected to start from.
  const auto expected = nextAdaptiveReview(AdaptiveGrade::good, 1, 2.5);
  EXPECT_EQ(next.adaptiveIntervalDays, expected.intervalDays);
  // The copy is placed from the clock's present time and not from the card's old start, but it
  // keeps the length: 9:00 to 9:30 is 1800 seconds.
  EXPECT_EQ(next.start, clock().now().addDays(expected.intervalDays));
  EXPECT_EQ(next.start.secsTo(next.end), 1800);
  EXPECT_EQ(undo().state().undoLabel, "Schedule next review");

  // The card is completed by now, yet the revived copy starts as upcoming under an id of its own.
  const TaskBlock revived = repo().recipes().reviveFromCapsule(card.id).value();
  EXPECT_NE(revived.id, card.id);
  EXPECT_EQ(TaskBlockX::blockState(revived), BlockState::upcoming);
}

}  // namespace
}  // namespace nolvex::testing
