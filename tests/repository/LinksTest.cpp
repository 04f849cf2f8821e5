/*
 * Stores tasks whose texts hold link tokens, then reads the links back in both directions.
 * Outbound links are read from one task's own texts, while backlinks have to be found across the
 * stored tasks. Since extra pages and blocks are kept as encoded JSON, the rows are built with the
 * same encoders the models use. The cases settle which texts count, which targets and sources drop
 * out, and how repeated mentions are treated.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/links/BlockLink.h"
#include "models/page/BlockPage.h"
#include "models/page/PageBlock.h"
#include "models/page/PageLayout.h"
#include "state/repository/PageStore.h"

namespace nolvex::testing {
namespace {

class Links : public RepositoryFixture {
 protected:
  // Stores a new task on each call, with the link in the description, in a single text block of
  // the main page, or in the title. An empty block body leaves the page's blocks as the fixture
  // made them.
  TaskBlock linking(const QString& description, const QString& blockBody = {},
                    const QString& title = "fixture") {
    TaskBlock row = task("default", at(8), at(9));
    row.title = title;
    row.description = description;
    if (!blockBody.isEmpty()) {
      PageBlock block;
      block.id = "b1";
      block.kind = PageBlockKind::text;
      block.body = blockBody;
      PageLayout layout;
      layout.blocks = {block};
      row.pageBlocksJson = layout.encode();
    }
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }
  // Keeps the order of the rows, so a comparison also checks the order unless the test sorts
  // first.
  static QStringList ids(const TaskBlocks& rows) {
    QStringList list;
    for (const TaskBlock& row : rows) list.append(row.id);
    return list;
  }
};

TEST_F(Links, OutboundLinksInOrderOfFirstMention) {
  const TaskBlock b = task("default", at(10), at(11));
  const TaskBlock c = task("default", at(12), at(13));
  const TaskBlock gone = task("default", at(14), at(15), false, true);
  // Mentions b twice, then a trashed task and an id that doesn't exist. What remains is b once,
  // followed by c from the page block, as the description is read first.
  const QString text = BlockLink::token("B", b.id) + " and " + BlockLink::token("B", b.id) +
                       BlockLink::token("gone", gone.id) + BlockLink::token("x", "nothing");
  const TaskBlock a = linking(text, BlockLink::token("C", c.id));
  EXPECT_EQ(ids(repo().pages().outboundLinksOf(a.id).value()), (QStringList{b.id, c.id}));
  EXPECT_TRUE(repo().pages().outboundLinksOf("missing").value().empty());
}

TEST_F(Links, BacklinksLeaveOutTheTaskItselfAndDeletedTasks) {
  TaskBlock target = task("default", at(10), at(11));
  target.description = BlockLink::token("me", target.id);
  ASSERT_TRUE(db().upsertBlock(target.toCompanion()));
  const TaskBlock from = linking(BlockLink::token("T", target.id));
  // Stored live and then again as trashed, so that its link is in the database and only the
  // deleted flag keeps it out.
  TaskBlock deleted = linking(BlockLink::token("T", target.id));
  deleted.deleted = true;
  ASSERT_TRUE(db().upsertBlock(deleted.toCompanion()));
  // Titles are not linkable texts.
  linking({}, {}, BlockLink::token("T", target.id));

  EXPECT_EQ(ids(repo().pages().backlinksTo(target.id).value()), (QStringList{from.id}));
  // Leaving out the task itself applies to backlinks alone: its outbound links still name it, and
  // a trashed task's outbound links can still be read.
  EXPECT_EQ(ids(repo().pages().outboundLinksOf(target.id).value()), (QStringList{target.id}));
  EXPECT_EQ(ids(repo().pages().outboundLinksOf(deleted.id).value()), (QStringList{target.id}));
}

// Backlinks are found wherever a linkable text holds the link: the description, a block of the
// main page, a block or the notes of an extra page; a row that only names the id, or holds the
// link in its title, does not link. An id that stored JSON would escape is found all the same.
TEST_F(Links, BacklinksAreFoundInEveryLinkableTextAndOnlyThere) {
  // In JSON the quote and the backslash of the second id are each written with a backslash before
  // them, so a search of the stored text for the plain id would miss the links on pages.
  for (const QString& targetId : {QStringLiteral("target-1"), QStringLiteral("odd\"id\\x")}) {
    TaskBlock target = task("default", at(10), at(11));
    target.id = targetId;
    // Saving under the new id adds a row beside the one the fixture stored.
    ASSERT_TRUE(db().upsertBlock(target.toCompanion()));
    const QString link = BlockLink::token("T", targetId);
    const TaskBlock inDescription = linking("see " + link);
    const TaskBlock inBlock = linking({}, link);
    TaskBlock onExtraPage = linking({});
    BlockPage blocksPage;
    blocksPage.id = "p2";
    PageBlock block;
    block.id = "b2";
    block.kind = PageBlockKind::text;
    block.body = link;
    PageLayout layout;
    layout.blocks = {block};
    blocksPage.blocksJson = layout.encode();
    BlockPage notesPage;
    notesPage.id = "p3";
    notesPage.description = "also " + link;
    // Both extra pages hold the link, yet the task is expected once in the result.
    onExtraPage.additionalPagesJson = encodeAdditionalPages({blocksPage, notesPage});
    ASSERT_TRUE(db().upsertBlock(onExtraPage.toCompanion()));
    TaskBlock onNotesPage = linking({});
    onNotesPage.additionalPagesJson = encodeAdditionalPages({notesPage});
    ASSERT_TRUE(db().upsertBlock(onNotesPage.toCompanion()));
    linking("the id " + targetId + " alone");
    linking({}, {}, link);

    QStringList expected{inDescription.id, inBlock.id, onExtraPage.id, onNotesPage.id};
    QStringList found = ids(repo().pages().backlinksTo(targetId).value());
    // The generated ids say nothing about the order of the rows, so both lists are sorted and just
    // their contents are compared.
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected) << targetId.toStdString();
  }
}

}  // namespace
}  // namespace nolvex::testing
