/*
 * Feeds in-memory files to the import store and checks the tally, the sentence made from it, the
 * tasks and page blocks left in the database, and the undo stack. Files go in as pairs of name and
 * content, with nullopt for one whose content could not be had. Where links matter, tasks are
 * found by title after the import, because the expected link token holds the id that the target
 * task was given.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/links/BlockLink.h"
#include "models/page/PageBlock.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

class ForeignFilesImportTest : public RepositoryFixture {
 protected:
  ImportTally import(const QList<PickedFile>& files) {
    auto tally = repo().imports().importForeignFiles(files);
    // A failed import marks the test as failed without stopping it, and the caller goes on with an
    // empty tally.
    EXPECT_TRUE(tally) << tally.error().toStdString();
    return tally.valueOr({});
  }
  // Returns the first match, so it cannot tell two tasks of one title apart. A failed read also
  // ends as nullopt.
  std::optional<TaskBlock> titled(const QString& title) {
    for (const TaskBlock& task : db().getAllBlocks().valueOr({})) {
      if (task.title == title) return task;
    }
    return std::nullopt;
  }
  QList<PageBlock> blocksOf(const TaskBlock& task) {
    return decodePageBlocks(task.pageBlocksJson.value_or(QString())).valueOr({});
  }
};

TEST_F(ForeignFilesImportTest, NotesTablesAndUnreadableFilesAreCounted) {
  const ImportTally tally = import({
      {"Trip plan.md", "# Trip plan\n![[map.png]]\nSee [[Packing|the list]].\n"},
      {"Packing.md", "- [ ] socks\nBack to [[trip plan#Day 1]] and [[Nowhere]]\n"},
      {"Books.csv", "Title,Author\nDune,Herbert\nEmma,Austen\n, \nIliad,\n"},
      {"Header only.csv", "Title,Author\n"},
      {"blank.md", "  \n"},
      {"broken.md", std::nullopt},
  });
  // The 3 rows are Dune, Emma and Iliad: a row of blank cells is dropped, a row with one empty
  // cell stays. The 2 unreadable files are broken.md and the table that has only a header;
  // blank.md adds to no count.
  EXPECT_EQ(tally, (ImportTally{2, 1, 3, 2, 1}));
  EXPECT_EQ(tally.describe(),
            "imported 2 page(s) and 1 table(s) with 3 row(s), all unscheduled. 1 image(s) "
            "stayed behind — only the text travels. 2 file(s) couldn't be read.");

  const auto trip = titled("Trip plan");
  const auto packing = titled("Packing");
  ASSERT_TRUE(trip && packing);
  EXPECT_TRUE(trip->unscheduled);
  const QList<PageBlock> tripBlocks = blocksOf(*trip);
  // The heading that repeats the file name becomes the title and leaves no block of its own.
  ASSERT_EQ(tripBlocks.size(), 1);
  EXPECT_EQ(tripBlocks[0].id, "i0");
  EXPECT_EQ(tripBlocks[0].body,
            "![[map.png]]\nSee " + BlockLink::token("the list", packing->id) + ".");
  const QList<PageBlock> packingBlocks = blocksOf(*packing);
  ASSERT_EQ(packingBlocks.size(), 2);
  // Block ids run on across the files of one import: the first page took i0, so this page starts
  // at i1.
  EXPECT_EQ(packingBlocks[0].id, "i1");
  // The link finds its page whatever the case and without the part after #, and shows the page's
  // own title. A name that matches nothing stays as typed.
  EXPECT_EQ(packingBlocks[1].body,
            "Back to " + BlockLink::token("Trip plan", trip->id) + " and [[Nowhere]]");

  const auto books = titled("Books");
  ASSERT_TRUE(books);
  EXPECT_EQ(repo().pages().rowsOf(books->id).valueOr({}).size(), 3u);
}

TEST_F(ForeignFilesImportTest, ANewPageWinsOverAnOlderTaskOfTheSameTitle) {
  auto older = repo().tasks().createUnscheduled("Trip plan");
  ASSERT_TRUE(older);
  import({{"Trip plan.md", "body"}, { "Index.md", "[[Trip plan]]" }});
  std::optional<TaskBlock> made;
  // Two tasks now share the title, so titled() might return the older one; the id tells them
  // apart.
  for (const TaskBlock& task : db().getAllBlocks().valueOr({})) {
    if (task.title == "Trip plan" && task.id != older->id) made = task;
  }
  ASSERT_TRUE(made);
  const auto index = titled("Index");
  ASSERT_TRUE(index);
  EXPECT_EQ(blocksOf(*index)[0].body, BlockLink::token("Trip plan", made->id));
}

TEST_F(ForeignFilesImportTest, OneUndoStepTakesBackTheWholeImport) {
  ASSERT_TRUE(repo().tasks().createUnscheduled("before"));
  const int stepsBefore = undo().undoCount();
  QString csv = QStringLiteral("Name,Status,Owner,Due\n");
  for (int i = 0; i < 300; ++i) csv += QStringLiteral("Row %1,open,me,today\n").arg(i);
  import({{"Big.csv", csv}, {"A.md", "[[B]]"}, { "B.md", "text" }});
  EXPECT_EQ(undo().undoCount(), stepsBefore + 1);
  EXPECT_EQ(undo().state().undoLabel, "Import 3 files");
  // 304 tasks: the one made before, the table itself, its 300 rows and the two pages.
  EXPECT_EQ(db().getAllBlocks().valueOr({}).size(), 1u + 1 + 300 + 2);

  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(db().getAllBlocks().valueOr({}).size(), 1u);
  EXPECT_EQ(undo().undoCount(), stepsBefore);
  EXPECT_EQ(undo().state().undoLabel, "Create block");
}

TEST_F(ForeignFilesImportTest, OneFileNamesTheStepAndNothingReadableRecordsNone) {
  import({{ "Solo.md", "hello" }});
  EXPECT_EQ(undo().state().undoLabel, "Import Solo.md");
  const int steps = undo().undoCount();
  EXPECT_EQ(import({{"x.csv", "a,b\n"}, {"y.md", std::nullopt}}).describe(),
            "nothing came in — 2 file(s) couldn't be read.");
  EXPECT_EQ(import({{"z.md", " \n"}}).describe(), "nothing to import in those files.");
  EXPECT_EQ(undo().undoCount(), steps);
}

}  // namespace
}  // namespace nolvex::testing
