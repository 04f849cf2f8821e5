/*
 * Checks how a synced block shows the content of a block that lives on another task's page. Tests
 * store tasks with page layouts, build an index from the stored rows and the current time, and
 * then resolve, search or preview blocks against it. The index maps a block id to the block and
 * its home task, so it is a snapshot: rows stored later need a new index, as the repeated-id test
 * does.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "support/PageBlocks.h"
#include "models/links/SyncedBlocks.h"
#include "models/page/PageLayout.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskStore.h"
#include "utils/SealCode.h"

namespace nolvex::testing {
namespace {

PageBlock synced(const QString& id, const QString& sourceId, bool hidden = false) {
  PageBlock made = pageBlockOf(id, PageBlockKind::synced);
  made.sourceId = sourceId;
  made.hidden = hidden;
  return made;
}

class Synced : public RepositoryFixture {
 protected:
  // The fixture's task() gives the row first; the title and encoded layout are then written by a
  // second upsert. The returned copy matches the stored row, which lets tests compare the two
  // later.
  TaskBlock withBlocks(const QString& title, const QDateTime& start, QList<PageBlock> blocks) {
    TaskBlock row = task("default", start, start.addSecs(1800));
    row.title = title;
    PageLayout layout;
    layout.blocks = std::move(blocks);
    row.pageBlocksJson = layout.encode();
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }
};

TEST_F(Synced, WhatMaySource) {
  PageBlock heading = pageBlockOf("h", PageBlockKind::heading, "x");
  EXPECT_TRUE(SyncedBlocks::maySource(heading));
  // A synced child anywhere this block carries it is enough to bar the heading, although the same
  // heading was accepted a moment earlier.
  heading.children = {synced("s", "h2")};
  EXPECT_FALSE(SyncedBlocks::maySource(heading));
  EXPECT_FALSE(SyncedBlocks::maySource(pageBlockOf("t", PageBlockKind::tableOfContents)));
  EXPECT_FALSE(SyncedBlocks::maySource(pageBlockOf("n", PageBlockKind::pageNotes)));
  EXPECT_FALSE(SyncedBlocks::maySource(synced("s", "x")));
}

TEST_F(Synced, ResolveKeepsTheSyncedBlocksIdAndHiddenFlag) {
  const TaskBlock source = withBlocks("Planning", at(9), {pageBlockOf("src", PageBlockKind::text, "hi")});
  const TaskBlock showing =
      withBlocks("Other", at(11), {synced("mirror", "src", true), synced("lost", "nowhere")});
  const SyncedIndex index =
      SyncedBlocks::index(repo().tasks().getAllBlocks().value(), clock().now());
  ASSERT_TRUE(index.contains("src"));
  EXPECT_EQ(index["src"].taskId, source.id);
  EXPECT_FALSE(index.contains("mirror"));

  // The result takes its kind and body from the source but keeps the id and hidden flag of the
  // block that shows it. The source in the index stays visible.
  const PageBlock shown = SyncedBlocks::resolve(synced("mirror", "src", true), index);
  EXPECT_EQ(shown.id, "mirror");
  EXPECT_TRUE(shown.hidden);
  EXPECT_EQ(shown.kind, PageBlockKind::text);
  EXPECT_EQ(shown.body, "hi");
  EXPECT_FALSE(index["src"].block.hidden);

  const TaskBlock resolved = SyncedBlocks::resolveTask(showing, index);
  const auto layout = PageLayout::decode(resolved.pageBlocksJson).value();
  EXPECT_EQ(layout.blocks[0].body, "hi");
  // A source id missing from the index leaves the block as it was, still synced.
  EXPECT_EQ(layout.blocks[1].kind, PageBlockKind::synced);
  // Resolving works on a copy: the stored row still holds the unresolved blocks.
  EXPECT_EQ(stored(showing.id), showing);
}

TEST_F(Synced, SealedSourcesAndRepeatedIds) {
  TaskBlock sealed = withBlocks("Sealed", at(9), {pageBlockOf("src", PageBlockKind::text, "a")});
  sealed.sealCodeHash = hashSealCode("1");
  sealed.sealDelayMinutes = 60;
  ASSERT_TRUE(db().upsertBlock(sealed.toCompanion()));
  const bool sealedNow = TaskBlockX::isSealedAt(sealed, clock().now());
  const SyncedIndex index =
      SyncedBlocks::index(repo().tasks().getAllBlocks().value(), clock().now());
  // The expectation follows isSealedAt instead of a fixed answer, so the index must agree with the
  // seal rule at the same clock time.
  EXPECT_EQ(index.contains("src"), !sealedNow);

  const TaskBlock early = withBlocks("Early", at(12), {pageBlockOf("same", PageBlockKind::text, "1")});
  const TaskBlock late = withBlocks("Late", at(14), {pageBlockOf("same", PageBlockKind::text, "2")});
  const SyncedIndex both =
      SyncedBlocks::index(repo().tasks().getAllBlocks().value(), clock().now());
  // When two tasks hold the same block id, the index keeps one home, here the 14:00 task over the
  // 12:00 one.
  EXPECT_EQ(both["same"].taskId, late.id);
}

TEST_F(Synced, CandidatesMatchPreviewOrTaskTitle) {
  withBlocks("Planning", at(9),
             {pageBlockOf("a", PageBlockKind::text, "groceries"), pageBlockOf("b", PageBlockKind::divider),
              pageBlockOf("empty", PageBlockKind::text)});
  withBlocks("Other", at(11), {pageBlockOf("c", PageBlockKind::text, "plan the trip")});
  const SyncedIndex index =
      SyncedBlocks::index(repo().tasks().getAllBlocks().value(), clock().now());
  QStringList found;
  // The query is trimmed and matched without regard to case, so " PLAN " finds the title Planning.
  // Block c also contains "plan" but is the one being edited.
  for (const PageBlockHome& home : SyncedBlocks::candidates(index, "c", " PLAN ")) {
    found.append(home.block.id);
  }
  // Matched by the task title; the empty block and the block being edited are left out.
  EXPECT_EQ(found.size(), 2);
  EXPECT_TRUE(found.contains("a") && found.contains("b"));
  QList<int> order;
  for (const PageBlockHome& home : SyncedBlocks::candidates(index, "x", "")) {
    order.append(home.title == "Other" ? 0 : 1);
  }
  // An empty query lets the three non-empty blocks through: the one of Other first, then the two
  // of Planning.
  EXPECT_EQ(order, (QList<int>{0, 1, 1}));
}

TEST_F(Synced, Preview) {
  PageBlock list = pageBlockOf("l", PageBlockKind::checklist);
  list.title = "Trip";
  list.checks = {PageBlockCheck{"Pack", false}, PageBlockCheck{"Book", true}};
  EXPECT_EQ(SyncedBlocks::preview(list), "Checklist: Trip — Pack — Book");
  EXPECT_EQ(SyncedBlocks::preview(pageBlockOf("d", PageBlockKind::divider)), "Divider");
  const QString cut = SyncedBlocks::preview(pageBlockOf("t", PageBlockKind::text, QString(100, 'x')));
  // The body is cut to 90 characters, 89 plus the ellipsis; the label before it is not part of
  // that count.
  EXPECT_EQ(cut, "Text: " + QString(89, 'x') + "…");
  EXPECT_EQ(SyncedBlocks::preview(pageBlockOf("w", PageBlockKind::text, " a \n\n b ")), "Text: a b");
}

}  // namespace
}  // namespace nolvex::testing
