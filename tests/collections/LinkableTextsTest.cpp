/*
 * Checks which texts of a task are searched for links, and in what order. Page blocks are
 * flattened depth first, linkableTexts puts the description in front, and linkableTextsOf does the
 * same from the JSON stored on a task row. The last test carries such a row on into the link
 * graph.
 */
#include <gtest/gtest.h>

#include "data/tables/TaskBlocks.h"
#include "models/links/LinkGraph.h"
#include "models/links/LinkableTexts.h"

namespace nolvex {
namespace {

PageBlock block(const QString& id, const QString& title, const QString& body = {}) {
  PageBlock b;
  b.id = id;
  b.title = title;
  b.body = body;
  return b;
}

// A block gives its own texts before those of its children, and table cells are read row by row.
TEST(LinkableTexts, BlockTextsDepthFirstSkippingEmptyOnes) {
  PageBlock table = block("t", "Table");
  table.cells = {{"h1", ""}, {"", "c2"}};
  PageBlock parent = block("p", "", "parent body");
  parent.links = {"", "link"};
  parent.checks = {{"step", false}, {"", true}};
  parent.children = {block("c", "child"), table};
  EXPECT_EQ(pageBlockTexts({parent, block("n", "next")}),
            QStringList({"parent body", "link", "step", "child", "Table", "h1", "c2", "next"}));
}

// The description keeps its first place even when empty, while empty extra descriptions are
// skipped.
TEST(LinkableTexts, DescriptionAlwaysThenPagesThenExtraDescriptions) {
  EXPECT_EQ(linkableTexts("", {{block("a", "main")}, {}, {block("b", "extra")}}, {"", "notes"}),
            QStringList({"", "main", "extra", "notes"}));
}

// The blocks of the second extra page are cut short and add nothing, but the other pages are still
// read. The title is not among the texts.
TEST(LinkableTexts, TaskRowReadsEveryPageAndExtraDescription) {
  TaskBlock row;
  row.id = QStringLiteral("t1");
  row.title = QStringLiteral(" Plan ");
  row.description = QStringLiteral("desc @[B](b)");
  row.pageBlocksJson = QStringLiteral(R"([{"id":"m","k":"text","b":"main body"}])");
  row.additionalPagesJson = QStringLiteral(
      R"([{"i":"p1","t":"One","d":"extra notes","c":"[]","p":"[{\"id\":\"x\",\"t\":\"on page two\"}]"},)"
      R"({"i":"p2","t":"Two","d":"","c":"[]","p":"[{\"id\":"}])");
  row.tagsJson = QStringLiteral(R"(["Work","home"])");
  row.colorValue = 0xFF8B5CF6LL;
  EXPECT_EQ(linkableTextsOf(row),
            QStringList({"desc @[B](b)", "main body", "on page two", "extra notes"}));

  TaskBlock other;
  other.id = QStringLiteral("b");
  const LinkGraph graph = buildLinkGraph(QList<TaskBlock>{row, other});
  // The token in the description is the only link, and its id part names the other task.
  EXPECT_EQ(graph.edges, QList<GraphEdge>({{"t1", "b"}}));
  const GraphNode node = graph.nodeFor("t1").value();
  EXPECT_EQ(node.title, "Plan");
  EXPECT_EQ(node.tags, QStringList({"home", "work"}));
  EXPECT_EQ(node.color, 0xFF8B5CF6u);
}

}  // namespace
}  // namespace nolvex
