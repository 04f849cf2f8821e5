/*
 * Imports small Markdown and CSV exports through the task repository and checks the tasks, blocks,
 * tags, links and table rows stored from them. Each test makes one import call, which must come
 * first because the lookup helpers read back from the same repository. They find tasks by title,
 * so titles must differ within a test.
 */
#include <gtest/gtest.h>

#include "models/links/BlockLink.h"
#include "models/page/PageBlock.h"
#include "state/repository/ImportStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"

namespace nolvex::testing {
namespace {

class RealNoteExports : public AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }

  ImportTally import(const QList<PickedFile>& files) {
    auto tally = repo().imports().importForeignFiles(files);
    EXPECT_TRUE(tally) << tally.error().toStdString();
    return tally.valueOr({});
  }
  // Takes the first exact match; a miss records a failure and returns a default block, so the
  // caller keeps running.
  TaskBlock titled(const QString& title) {
    for (const TaskBlock& task : repo().tasks().getAllBlocks().valueOr({})) {
      if (task.title == title) return task;
    }
    ADD_FAILURE() << "no task " << title.toStdString();
    return {};
  }
  // Absent page JSON is decoded as an empty string, and a failed decode becomes an empty list.
  QList<PageBlock> blocksOf(const QString& title) {
    return decodePageBlocks(titled(title).pageBlocksJson.value_or(QString())).valueOr({});
  }
  static QStringList kinds(const QList<PageBlock>& blocks) {
    QStringList names;
    for (const PageBlock& block : blocks) names << PageBlockKindX::name(block.kind);
    return names;
  }
  QStringList rowTitles(const QString& table) {
    QStringList titles;
    for (const TaskBlock& row : repo().pages().rowsOf(titled(table).id).valueOr({})) {
      titles << row.title;
    }
    return titles;
  }
};

TEST_F(RealNoteExports, ANoteWorkspacesMarkdownAndCsv) {
  const ImportTally tally = import({
      {"Meeting notes 6f1e2d3c4b5a69788796a5b4c3d2e1f0.md",
       "# Meeting notes\n\nAttendees: Ann, Bo\n\n## Decisions\n\n- Ship it\n- Tell [[Roadmap]]\n"
       "\n| Owner | Task |\n| --- | --- |\n| Ann | Draft |\n"},
      {"Roadmap 0a1b2c3d4e5f60718293a4b5c6d7e8f9.csv",
       "\xEF\xBB\xBFName,Status,Quarter\r\nSearch,In progress,Q1\r\nSync,Planned,Q2\r\n"},
  });
  EXPECT_EQ(tally, (ImportTally{1, 1, 2, 0, 0}));
  // The hex id is cut from the file's title, and the first-level heading that repeats the title
  // makes no block, so the one heading left is Decisions.
  EXPECT_EQ(kinds(blocksOf("Meeting notes")), QStringList({"text", "heading", "bullets", "table"}));
  // The link resolves to the table's id although the CSV comes after the note in the batch.
  EXPECT_EQ(blocksOf("Meeting notes")[2].links[1],
            "Tell " + BlockLink::token("Roadmap", titled("Roadmap").id));
  EXPECT_EQ(rowTitles("Roadmap"), QStringList({"Search", "Sync"}));
}

TEST_F(RealNoteExports, AVaultOfLinkedNotes) {
  import({
      {"Garden.md",
       "---\naliases:\n  - Yard\ntags:\n  - home\n  - \"#outdoor\"\n---\n"
       "Plans for the #projects/garden beds. See [[Seeds|seed list]] and ![[bed.jpg]].\n\n"
       "> [!note] Water\n> every morning\n"},
      {"Seeds.md", "---\ntags: [home]\n---\n- [x] tomatoes\n- [ ] basil\n\nBack to [[Garden]]\n"},
  });
  const TaskBlock garden = titled("Garden");
  const TaskBlock seeds = titled("Seeds");
  // Front matter tags come first with any leading # removed, then the tag found in the text; the
  // alias is not a tag.
  EXPECT_EQ(garden.tagsJson, R"(["home","outdoor","projects/garden"])");
  const QList<PageBlock> blocks = blocksOf("Garden");
  ASSERT_EQ(kinds(blocks), QStringList({"text", "quote"}));
  // The link keeps its alias as the label, while the inline tag and the image embed stay in the
  // text as written.
  EXPECT_EQ(blocks[0].body, "Plans for the #projects/garden beds. See " +
                                BlockLink::token("seed list", seeds.id) + " and ![[bed.jpg]].");
  EXPECT_EQ(blocks[1].body, "[!note] Water\nevery morning");
  EXPECT_EQ(blocksOf("Seeds").last().body, "Back to " + BlockLink::token("Garden", garden.id));
}

TEST_F(RealNoteExports, AnOutlinersBulletsAndANoteAppsTitle) {
  import({
      {"Daily 2025-03-03.md", "- Morning\n  - run\n- Work\n\t- review PRs\n- Evening\n"},
      {"note-7.md", "---\ntitle: \"Groceries\"\ncreated: 2025-03-01\n---\nMilk and eggs\n"},
  });
  const QList<PageBlock> outline = blocksOf("Daily 2025-03-03");
  ASSERT_EQ(kinds(outline), QStringList({"bullets"}));
  // Sub-bullets indented by spaces or by a tab join one flat list in document order.
  EXPECT_EQ(outline[0].links, QStringList({"Morning", "run", "Work", "review PRs", "Evening"}));
  // The front matter title wins over the file name note-7.
  EXPECT_EQ(blocksOf("Groceries")[0].body, "Milk and eggs");
}

TEST_F(RealNoteExports, ASpreadsheetsCsvWithMultiLineCells) {
  const ImportTally tally = import({{"Budget.csv",
                                     "Item,Notes,Amount\r\n"
                                     "Rent,\"Paid on the 1st,\r\nby transfer\",900\r\n"
                                     "\"Food \"\"weekly\"\"\",,120\r\n"}});
  EXPECT_EQ(tally, (ImportTally{0, 1, 2, 0, 0}));
  // A quoted line break or comma does not split a cell, and doubled quotes become one, so four
  // lines of text yield two rows.
  EXPECT_EQ(rowTitles("Budget"), QStringList({"Rent", "Food \"weekly\""}));
}

}  // namespace
}  // namespace nolvex::testing
