/*
 * Exercises the page outline of a task: adding, moving and deleting extra pages, and editing
 * content by page number. Page 1 lives in the task's own columns, while pages from 2 up are
 * entries of one JSON list, so page n sits at index n - 2 of what pagesOf returns. Parents are
 * stored as page ids, which stay put while numbers can shift after a delete. A task split into
 * parts shares a root id, and page edits made through one part are expected in the others too.
 * Calls that have nothing to do succeed without adding an undo step; unreadable JSON makes them
 * fail.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Pages : public RepositoryFixture {
 protected:
  // A list that cannot be decoded is recorded as a test failure and read as empty, so the
  // remaining checks still run; index into the result only after its size has been asserted.
  QList<BlockPage> pagesOf(const QString& id) {
    auto pages = TaskBlockX::additionalPages(stored(id));
    EXPECT_TRUE(pages) << pages.error().toStdString();
    return pages.valueOr({});
  }
  // A second part of the task, as a split leaves it: same root, later start.
  TaskBlock partOf(const TaskBlock& first) {
    // The row begins where the first part ends and lasts an hour. Only the root id is copied, so
    // pages and blocks of the first part are not on it until a store call spreads them. It is
    // written straight to the database, past the undo manager.
    TaskBlock part = task("default", first.end, first.end.addSecs(3600));
    part.rootTaskId = first.rootTaskId;
    EXPECT_TRUE(db().upsertBlock(part.toCompanion()));
    return part;
  }
  // Pages 2 (top), 3 (under 2), 4 (under 3), 5 (top).
  TaskBlock withOutline() {
    // In the list these pages have indexes 0 to 3. The nesting 2, 3, 4 is a chain, so deleting or
    // moving page 2 has to consider pages two levels down.
    const TaskBlock row = task("default", at(9), at(10));
    EXPECT_EQ(*repo().pages().addPage(row.id), 2);
    EXPECT_EQ(*repo().pages().addPage(row.id, 2), 3);
    EXPECT_EQ(*repo().pages().addPage(row.id, 3), 4);
    EXPECT_EQ(*repo().pages().addPage(row.id), 5);
    return row;
  }
  static PageBlock textBlock(const QString& id, const QString& body) {
    PageBlock block;
    block.id = id;
    block.kind = PageBlockKind::text;
    block.body = body;
    return block;
  }
};

TEST_F(Pages, AddPageNumbersAndIds) {
  const TaskBlock row = task("default", at(9), at(10));
  EXPECT_EQ(*repo().pages().addPage(row.id), 2);
  // Neither 1, the main page, nor 9, which does not exist, can be a parent in the list; both
  // requests still add a page, at the top level.
  EXPECT_EQ(*repo().pages().addPage(row.id, 1), 3);
  EXPECT_EQ(*repo().pages().addPage(row.id, 9), 4);
  const auto pages = pagesOf(row.id);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_EQ(pages[0].id, "p0");
  EXPECT_EQ(pages[1].id, "p1");
  for (const BlockPage& page : pages) {
    EXPECT_FALSE(page.parentId);
    EXPECT_EQ(page.title, "");
    EXPECT_EQ(page.checklistJson, "[]");
  }
  EXPECT_EQ(undo().state().undoLabel, "Add page");
  EXPECT_EQ(stored(row.id).updatedAt, row.updatedAt);
  // For an unknown task the answer is 1, the main page, and not an error.
  EXPECT_EQ(*repo().pages().addPage("missing"), 1);
}

TEST_F(Pages, NewPageIdSkipsIdsInUse) {
  TaskBlock row = task("default", at(9), at(10));
  // The two pages use p1 and p2. Numbering by count alone would give the third page p2 again, a
  // duplicate that would make parent links ambiguous, so p3 is expected.
  BlockPage first;
  first.id = "p1";
  BlockPage second;
  second.id = "p2";
  row.additionalPagesJson = encodeAdditionalPages({first, second});
  ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  EXPECT_EQ(*repo().pages().addPage(row.id), 4);
  EXPECT_EQ(pagesOf(row.id).last().id, "p3");
}

TEST_F(Pages, DeletingAPageRemovesItsSubtree) {
  const TaskBlock row = withOutline();
  // The count includes the page itself: 2, 3 and 4 make three. The main page gives 0, as it cannot
  // be deleted.
  EXPECT_EQ(*repo().pages().pagesUnder(row.id, 2), 3);
  EXPECT_EQ(*repo().pages().pagesUnder(row.id, 1), 0);
  // Index 3 is page 5. Its id is taken before the delete because it then moves up to index 0 and
  // becomes page 2.
  const QString lastId = pagesOf(row.id)[3].id;
  ASSERT_TRUE(repo().pages().deletePage(row.id, 2));
  const auto pages = pagesOf(row.id);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].id, lastId);
  EXPECT_EQ(undo().state().undoLabel, "Delete page");
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(pagesOf(row.id).size(), 4);
}

TEST_F(Pages, MovePageKeepsNumbersAndRefusesCycles) {
  const TaskBlock row = withOutline();
  const int steps = undo().undoCount();
  // Four requests that must change nothing: page 2 under its own descendant 4, page 2 under
  // itself, and moving or deleting the main page. Each reports success, so the unchanged undo
  // count is what proves the refusal.
  ASSERT_TRUE(repo().pages().movePage(row.id, 2, 4));
  ASSERT_TRUE(repo().pages().movePage(row.id, 2, 2));
  ASSERT_TRUE(repo().pages().movePage(row.id, 1, std::nullopt));
  ASSERT_TRUE(repo().pages().deletePage(row.id, 1));
  EXPECT_EQ(undo().undoCount(), steps);

  // Moving changes only the parent link. Page 4 leaves page 3 but stays at index 2 with id p2, so
  // its number is the same as before.
  ASSERT_TRUE(repo().pages().movePage(row.id, 4, std::nullopt));
  auto pages = pagesOf(row.id);
  EXPECT_FALSE(pages[2].parentId);
  EXPECT_EQ(pages[2].id, "p2");
  EXPECT_EQ(undo().state().undoLabel, "Move page");

  ASSERT_TRUE(repo().pages().movePage(row.id, 5, 2));
  EXPECT_EQ(pagesOf(row.id)[3].parentId, pages[0].id);
}

TEST_F(Pages, MainPageBlocksReachEveryPartButHiddenSectionsStayPerPart) {
  const TaskBlock first = task("default", at(9), at(10));
  const TaskBlock second = partOf(first);
  ASSERT_TRUE(repo().pages().setHiddenSections(second.id, 1, {PageSection::comments}));
  EXPECT_EQ(undo().state().undoLabel, "Page layout");
  // The first part now hides comments too; hide only canvas there.
  ASSERT_TRUE(
      repo().pages().setHiddenSections(first.id, 1, {PageSection::canvas, PageSection::canvas}));
  // A store call would give both parts the same hidden list, so voice is written into the second
  // row directly. The parts now differ, and the block edit below has to keep them so.
  TaskBlock changed = second;
  changed.pageBlocksJson = PageLayout{{}, {PageSection::voice}}.encode();
  ASSERT_TRUE(db().upsertBlock(changed.toCompanion()));

  ASSERT_TRUE(repo().pages().setPageBlocks(first.id, 1, {textBlock("b1", "hello")}));
  EXPECT_EQ(undo().state().undoLabel, "Edit page blocks");
  const auto firstLayout = *TaskBlockX::pageLayoutFor(stored(first.id), 1);
  const auto secondLayout = *TaskBlockX::pageLayoutFor(stored(second.id), 1);
  ASSERT_EQ(firstLayout.blocks.size(), 1);
  ASSERT_EQ(secondLayout.blocks.size(), 1);
  EXPECT_EQ(secondLayout.blocks[0].body, "hello");
  // Canvas was passed twice and is stored once.
  EXPECT_EQ(firstLayout.hidden, QList<PageSection>{PageSection::canvas});
  EXPECT_EQ(secondLayout.hidden, QList<PageSection>{PageSection::voice});
  // An edit of the main page stamps updatedAt; the extra-page edits in the next test leave it
  // alone.
  EXPECT_EQ(stored(first.id).updatedAt, clock().now());

  // The edit touched both rows as one step, so a single undo clears the blocks from the second
  // part as well.
  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(TaskBlockX::pageLayoutFor(stored(second.id), 1)->blocks.isEmpty());
}

TEST_F(Pages, ExtraPageEditsCopyTheWholeListAndKeepUpdatedAt) {
  const TaskBlock first = task("default", at(9), at(10));
  ASSERT_EQ(*repo().pages().addPage(first.id), 2);
  // The part is made after the page was added and does not carry the list. Finding page 2 on it
  // later shows that the edit copies the whole list and does not patch a page already there.
  const TaskBlock second = partOf(first);
  ASSERT_TRUE(repo().pages().setPageBlocks(first.id, 2, {textBlock("b1", "page two")}));
  EXPECT_EQ(undo().state().undoLabel, "Edit page");
  // This second write must keep the blocks of the first: both share one layout value, and the
  // decoded result holds one block and the hidden board.
  ASSERT_TRUE(repo().pages().setHiddenSections(first.id, 2, {PageSection::board}));
  EXPECT_EQ(undo().state().undoLabel, "Edit page");
  const auto pages = pagesOf(second.id);
  ASSERT_EQ(pages.size(), 1);
  const auto layout = *PageLayout::decode(pages[0].blocksJson);
  EXPECT_EQ(layout.blocks.size(), 1);
  EXPECT_EQ(layout.hidden, QList<PageSection>{PageSection::board});
  EXPECT_EQ(stored(first.id).updatedAt, first.updatedAt);

  // Once blocks and hidden sections are both empty, the column goes back to null instead of
  // keeping an empty layout.
  ASSERT_TRUE(repo().pages().setPageBlocks(first.id, 2, {}));
  ASSERT_TRUE(repo().pages().setHiddenSections(first.id, 2, {}));
  EXPECT_FALSE(pagesOf(first.id)[0].blocksJson);
}

TEST_F(Pages, UnreadableContentIsNeverWrittenBackAsEmpty) {
  TaskBlock row = task("default", at(9), at(10));
  // Neither text parses; the page list lacks its closing bracket. If a decode failure were taken
  // as an empty value, the calls below would overwrite content that might still be recovered.
  row.pageBlocksJson = QStringLiteral("{not json");
  row.additionalPagesJson = QStringLiteral("[{\"i\": 5}");
  ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  const int steps = undo().undoCount();
  EXPECT_FALSE(repo().pages().setPageBlocks(row.id, 1, {}));
  EXPECT_FALSE(repo().pages().setPageBlocks(row.id, 2, {}));
  EXPECT_FALSE(repo().pages().addPage(row.id));
  EXPECT_FALSE(repo().pages().deletePage(row.id, 2));
  EXPECT_FALSE(repo().pages().setPageDescription(row.id, 2, "x"));
  // The whole row is compared, so a changed timestamp would fail this too.
  EXPECT_EQ(stored(row.id), row);
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(Pages, ChecklistDescriptionAndCanvasByPage) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_EQ(*repo().pages().addPage(row.id), 2);
  const QList<ChecklistItem> items{{.id = "a", .text = "Step"}};

  // The same call goes to a column of the task for page 1 and into the page list for page 2, and
  // the undo label tells which way it took: "Edit checklist" against "Edit page".
  ASSERT_TRUE(repo().pages().setPageChecklist(row.id, 1, items));
  EXPECT_EQ(undo().state().undoLabel, "Edit checklist");
  EXPECT_EQ(TaskBlockX::checklist(stored(row.id)).size(), 1);
  ASSERT_TRUE(repo().pages().setPageChecklist(row.id, 2, items));
  EXPECT_EQ(undo().state().undoLabel, "Edit page");
  EXPECT_EQ(pagesOf(row.id)[0].checklist()->size(), 1);

  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 1, "main"));
  EXPECT_EQ(undo().state().undoLabel, "Edit description");
  EXPECT_EQ(stored(row.id).description, "main");
  ASSERT_TRUE(repo().pages().setPageDescription(row.id, 2, "extra"));
  EXPECT_EQ(pagesOf(row.id)[0].description, "extra");

  ASSERT_TRUE(repo().pages().setPageCanvasStrokes(row.id, 1, QStringLiteral("{}")));
  EXPECT_EQ(undo().state().undoLabel, "Edit canvas");
  EXPECT_EQ(stored(row.id).canvasStrokesJson, "{}");
  ASSERT_TRUE(repo().pages().setPageCanvasStrokes(row.id, 2, QStringLiteral("{}")));
  EXPECT_EQ(pagesOf(row.id)[0].canvasStrokesJson, "{}");
  ASSERT_TRUE(repo().pages().setPageCanvasStrokes(row.id, 2, std::nullopt));
  EXPECT_FALSE(pagesOf(row.id)[0].canvasStrokesJson);

  const int steps = undo().undoCount();
  // A page number beyond the list and an unknown task are both accepted quietly, and neither
  // leaves an undo step.
  ASSERT_TRUE(repo().pages().setPageChecklist(row.id, 7, items));
  ASSERT_TRUE(repo().pages().setPageDescription("missing", 1, "x"));
  EXPECT_EQ(undo().undoCount(), steps);
}

}  // namespace
}  // namespace nolvex::testing
