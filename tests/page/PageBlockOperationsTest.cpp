/*
 * Exercises the operations that create, copy, edit and summarise trees of page blocks. Most inputs
 * are small literal trees with readable ids, and results are compared as encoded JSON or as a flat
 * list of ids in tree order. A counting id generator replaces random ids wherever the order of id
 * allocation matters. The chart test follows bars from a table into linked charts for display,
 * then back to the charts' own bars for storage.
 */
#include <gtest/gtest.h>

#include "models/page/PageBlockFactory.h"
#include "models/page/PageCharts.h"
#include "models/page/PageHeadings.h"

namespace nolvex {
namespace {

// Returns a generator that yields "1", "2", "3" and so on. The count sits behind a shared pointer,
// so copies of the returned function continue one sequence instead of each restarting at "1".
// Every call to counter() begins a new sequence.
BlockIdGenerator counter() {
  auto next = std::make_shared<int>(0);
  return [next] { return QString::number(++*next); };
}

// Flattens the trees into ids, parents before their children. descendants() includes the block it
// is called on, so no separate append is needed for the root.
QStringList ids(const QList<PageBlock>& blocks) {
  QStringList all;
  for (const PageBlock& block : blocks) {
    for (const PageBlock& each : block.descendants()) all.append(each.id);
  }
  return all;
}

TEST(PageBlockOperations, DefaultPageTakesSixIdsInOrder) {
  // Ids are taken parent first: the frame gets 2 before its children get 3 and 4, and the
  // following sibling gets 5. Keys for empty fields are left out of the encoded text.
  EXPECT_EQ(encodePageBlocks(defaultPageBlocks(counter())),
            R"([{"id":"1","k":"pageTitle"},{"id":"2","k":"frame","ch":[{"id":"3","k":"pageNotes"},)"
            R"({"id":"4","k":"pageChecklist"}]},{"id":"5","k":"pageCanvas"},)"
            R"({"id":"6","k":"pageBoard"}])");
}

TEST(PageBlockOperations, BlankBlocksByKind) {
  const PageBlock table = blankPageBlock(PageBlockKind::table);
  // Without a generator argument the id has 36 characters, the length of a UUID written with
  // hyphens and no braces.
  EXPECT_EQ(table.id.size(), 36);
  EXPECT_TRUE(table.cells.isEmpty());
  EXPECT_EQ(blankPageBlock(PageBlockKind::stats).bars.size(), 1);
  // The list starts with one empty entry, not with no entries, and that difference decides
  // emptiness for some kinds below.
  EXPECT_EQ(blankPageBlock(PageBlockKind::numbered).links, QStringList({""}));
  EXPECT_EQ(blankPageBlock(PageBlockKind::checklist).checks.size(), 1);
  const PageBlock countdown = blankPageBlock(PageBlockKind::countdown);
  // A countdown without a target writes no "l" key at all, and it counts as empty. New stats and
  // checklist blocks do not, because each already holds one entry.
  EXPECT_EQ(dumpJsonUtf8(countdown.toJson()).find("\"l\""), std::string::npos);
  EXPECT_TRUE(countdown.isEmpty());
  EXPECT_FALSE(blankPageBlock(PageBlockKind::stats).isEmpty());
  EXPECT_FALSE(blankPageBlock(PageBlockKind::checklist).isEmpty());
  EXPECT_NE(blankPageBlock(PageBlockKind::text).id, blankPageBlock(PageBlockKind::text).id);
}

TEST(PageBlockOperations, EmptinessByKind) {
  struct Case {
    PageBlock block;
    bool empty;
  };
  // Which fields count depends on the kind. A divider is never empty here, while image paths, file
  // links and the synced source id are trimmed first, so blanks count as empty. A question stays
  // empty even with a body and a link. For text, a list holding one empty string already counts as
  // content, although a body of only whitespace does not.
  const Case cases[] = {
      {{.kind = PageBlockKind::divider}, false},
      {{.kind = PageBlockKind::image, .image = {.path = "  "}}, true},
      {{.kind = PageBlockKind::image, .image = {.path = "/a.png"}}, false},
      {{.kind = PageBlockKind::file, .links = {" "}}, true},
      {{.kind = PageBlockKind::embed, .links = {"https://x"}}, false},
      {{.kind = PageBlockKind::synced, .sourceId = " "}, true},
      {{.kind = PageBlockKind::question, .body = "b", .links = {"yes"}}, true},
      {{.kind = PageBlockKind::text, .body = "  \n"}, true},
      {{.kind = PageBlockKind::text, .links = {""}}, false},
      {{.kind = PageBlockKind::quote, .title = "q"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.block.isEmpty(), c.empty) << PageBlockKindX::name(c.block.kind).toStdString();
  }
}

TEST(PageBlockOperations, TemplatesInOrderWithFreshIds) {
  const auto& templates = pageTemplates();
  ASSERT_EQ(templates.size(), 3);
  EXPECT_EQ(templates[0].name, "Weekly planner");
  EXPECT_EQ(templates[1].blurb, "Overview, objectives, an owner/status table, and action items");
  EXPECT_EQ(templates[2].name, "Meeting notes");
  // Each build draws ids from the generator it is given, so a fresh counter makes the output
  // exact. The table is built with its header row and one row of three empty cells.
  EXPECT_EQ(encodePageBlocks(templates[1].build(counter())),
            R"([{"id":"1","k":"heading","t":"Overview"},{"id":"2","k":"bullets","l":[""]},)"
            R"({"id":"3","k":"table","g":[["Item","Owner","Status"],["","",""]]},)"
            R"({"id":"4","k":"checklist","c":[{"t":""}]}])");
  const auto weekly = templates[0].build(counter());
  EXPECT_EQ(weekly[1].links.size(), 3);
  EXPECT_EQ(weekly[2].cells[1].size(), 7);
  EXPECT_EQ(templates[2].build(counter()).size(), 5);
}

TEST(PageBlockOperations, DuplicatingRelinksChartsInsideTheCopy) {
  const PageBlock frame{
      .id = "f",
      .kind = PageBlockKind::frame,
      .children = {{.id = "t", .kind = PageBlockKind::table, .cells = {{"a", "b"}}},
                   {.id = "c", .kind = PageBlockKind::chart, .sourceId = "t"},
                   {.id = "o", .kind = PageBlockKind::chartPie, .sourceId = "outside"}}};
  // Ids are handed out as f to 1, t to 2, c to 3 and o to 4. The chart that pointed at t must now
  // point at 2, or the copy would still follow the original table. A source outside the copied
  // tree has no new id and is kept.
  const PageBlock copy = duplicateBlockTree(frame, counter());
  EXPECT_EQ(ids({copy}), QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(copy.children[1].sourceId, "2");
  EXPECT_EQ(copy.children[2].sourceId, "outside");
  EXPECT_EQ(copy.children[0].cells, frame.children[0].cells);

  const PageBlock twice{.id = "x",
                        .kind = PageBlockKind::frame,
                        .children = {{.id = "d", .kind = PageBlockKind::text},
                                     {.id = "d", .kind = PageBlockKind::quote}}};
  // New ids are looked up by old id. x takes 1, the first d takes 2 and the second d takes 3,
  // replacing the earlier entry, so both copies of d end up with 3.
  EXPECT_EQ(ids({duplicateBlockTree(twice, counter())}), QStringList({"1", "3", "3"}));
}

TEST(PageBlockOperations, ReplaceAndRemoveDescendants) {
  const PageBlock tree{.id = "r",
                       .kind = PageBlockKind::frame,
                       .children = {{.id = "a",
                                     .kind = PageBlockKind::toggle,
                                     .children = {{.id = "b", .kind = PageBlockKind::text}}},
                                    {.id = "b", .kind = PageBlockKind::quote}}};
  EXPECT_EQ(ids({tree}), QStringList({"r", "a", "b", "b"}));

  // The replacement applies to each descendant with the id, at whatever depth, so both the nested
  // b and the direct child b get the new title.
  const PageBlock replaced =
      tree.replaceDescendant("b", [](const PageBlock& b) { return b.copyWith({.title = "new"}); });
  EXPECT_EQ(replaced.children[0].children[0].title, "new");
  EXPECT_EQ(replaced.children[1].title, "new");
  // Passing an empty list clears the children, whereas a field left out of copyWith stays as it
  // was. The b inside a disappears and the b beside it remains.
  const PageBlock top = tree.replaceDescendant(
      "a", [](const PageBlock& b) { return b.copyWith({.children = QList<PageBlock>()}); });
  EXPECT_EQ(ids({top}), QStringList({"r", "a", "b"}));

  EXPECT_EQ(ids({tree.removeDescendant("b")}), QStringList({"r", "a"}));
  EXPECT_EQ(ids({tree.removeDescendant("a")}), QStringList({"r", "b"}));
  // Only descendants can be removed. Giving the root's own id leaves the tree unchanged.
  EXPECT_EQ(ids({tree.removeDescendant("r")}), ids({tree}));
}

TEST(PageBlockOperations, LinkedChartsShowTheirTableButStoreTheirOwnBars) {
  // Cells are trimmed, and a row gives a bar if its value is a number and it has either a label or
  // a non-zero value. So Q1 with 0 stays, the unlabelled 0 is dropped and the unlabelled 4 stays.
  // "1,200" reads as 1200, while "n/a" and the row without a value cell give nothing.
  const PageBlock table{.id = "t",
                        .kind = PageBlockKind::table,
                        .cells = {{"Label", "Value"},
                                  {" Q1 ", "0"},
                                  {"", "0"},
                                  {"", "4"},
                                  {"Big", "1,200"},
                                  {"Bad", "n/a"},
                                  {"Short"}}};
  const QList<PageBlockBar> bars = barsFromTable(table);
  ASSERT_EQ(bars.size(), 3);
  EXPECT_EQ(bars[0].label, "Q1");
  EXPECT_EQ(bars[1].value, 4);
  EXPECT_EQ(bars[2].value, 1200);

  const PageBlock chart{
      .id = "c", .kind = PageBlockKind::chart, .bars = {{"own", 1}}, .sourceId = "t"};
  // Its source table exists but has only a header row and yields no bars, so this chart must keep
  // showing its own.
  const PageBlock emptySource{
      .id = "e", .kind = PageBlockKind::chartLine, .bars = {{"kept", 2}}, .sourceId = "u"};
  const PageBlock emptyTable{.id = "u", .kind = PageBlockKind::table, .cells = {{"a", "b"}}};
  // The frame stands before the table its chart uses, so sources have to be found across the whole
  // page, whatever the order or nesting.
  const QList<PageBlock> page{
      emptyTable,
      {.id = "f", .kind = PageBlockKind::frame, .children = {chart, emptySource}},
      table};
  const QList<PageBlock> shown = resolveChartSources(page);
  EXPECT_EQ(shown[1].children[0].bars.size(), 3);
  EXPECT_EQ(shown[1].children[1].bars[0].label, "kept");

  // The unresolved page supplies the bars to put back. Without this step the three bars borrowed
  // from the table would be stored as the chart's own.
  const QList<PageBlock> stored = restoreLinkedBars(shown, page);
  EXPECT_EQ(stored[1].children[0].bars.size(), 1);
  EXPECT_EQ(stored[1].children[0].bars[0].label, "own");

  const QList<PageBlock> noTable{chart};
  // Equal data pointers show that the returned list still shares its storage with the input, so a
  // page with nothing to resolve is not copied. constData() is used because it does not detach a
  // shared list.
  EXPECT_EQ(resolveChartSources(noTable).constData(), noTable.constData());
}

TEST(PageBlockOperations, OutlineLevelsFollowNesting) {
  // A blank heading is skipped, but its children are still visited, so Inner appears at level 1.
  // The level is the nesting depth, plus one for a subtitle: Sub is one deep inside the frame and
  // therefore gets 2.
  const QList<PageBlock> page{
      {.id = "h", .kind = PageBlockKind::heading, .title = "  Plan "},
      {.id = "blank",
       .kind = PageBlockKind::heading,
       .title = " ",
       .children = {{.id = "n", .kind = PageBlockKind::heading, .title = "Inner"}}},
      {.id = "f",
       .kind = PageBlockKind::frame,
       .children = {{.id = "s", .kind = PageBlockKind::subtitle, .title = "Sub"}}},
      {.id = "q", .kind = PageBlockKind::quote, .title = "not a heading"}};
  const QList<PageHeading> outline = pageHeadings(page);
  ASSERT_EQ(outline.size(), 3);
  EXPECT_EQ(outline[0].text, "Plan");
  EXPECT_EQ(outline[0].level, 0);
  EXPECT_EQ(outline[1].blockId, "n");
  EXPECT_EQ(outline[1].level, 1);
  EXPECT_EQ(outline[2].blockId, "s");
  EXPECT_EQ(outline[2].level, 2);
}

}  // namespace
}  // namespace nolvex
