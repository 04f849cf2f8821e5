/*
 * Checks the state and the texts behind the sheet that draws notes and their links. Notes made by
 * the helper carry link tokens in their text, buildGraphSheetView turns them into a filtered graph
 * with a hover state, and the small functions derive lines of text, dimming and geometry from
 * that. Whether links exist is judged on the full list of notes, before the query filters it. The
 * hover can also move on an existing view, and the result must equal a fresh build.
 */
#include <gtest/gtest.h>

#include "models/links/BlockLink.h"
#include "models/links/GraphSheetModel.h"

namespace nolvex {
namespace {

const QDateTime kSheetBase(QDate(2025, 6, 1), QTime(9, 0), Qt::UTC);

// Each target is written into the text as a link token, with the target serving as both label and
// id, because the graph finds links by reading texts.
GraphTask note(const QString& id, const QStringList& linksTo = {}, const QStringList& tags = {}) {
  QString text;
  for (const QString& target : linksTo) text += BlockLink::token(target, target) + u' ';
  return GraphTask{id, id, kSheetBase, 0xFF445566u, tags, {text}};
}

// Sets the link count directly, so the geometry tests need no graph.
GraphNode nodeWithLinks(int links) {
  GraphNode node;
  node.id = QStringLiteral("n");
  node.links = links;
  return node;
}

// Only a count of one takes the singular. Links are directed, so two notes that link to each other
// count as two.
TEST(GraphSheetModel, CountLineNamesNotesAndLinksInTheirNumber) {
  struct Case {
    QList<GraphTask> tasks;
    bool unlinked;
    QString expected;
  };
  const std::vector<Case> cases = {
      {{note("a", {"b"}), note("b")}, false, "2 notes · 1 link"},
      {{note("a", {"b"}), note("b", {"a"})}, false, "2 notes · 2 links"},
      {{note("a")}, true, "1 note · 0 links"},
      {{}, true, "0 notes · 0 links"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graphCountLine(buildLinkGraph(c.tasks, c.unlinked)), c.expected)
        << c.expected.toStdString();
  }
}

// While no choice is made, unlinked notes show only if the list holds no link at all. In the
// second list a links to b, so c is hidden and two nodes remain.
TEST(GraphSheetModel, UnlinkedNotesShowByDefaultOnlyWhenNothingIsLinked) {
  const QList<GraphTask> loose = {note("a"), note("b")};
  GraphSheetView view = buildGraphSheetView(loose, UnlinkedChoice::notChosen, {}, {});
  EXPECT_FALSE(view.hasLinks);
  EXPECT_TRUE(view.showUnlinked);
  EXPECT_EQ(view.graph.nodes.size(), 2);

  // A tap sets the opposite of what is shown, made or not.
  view = buildGraphSheetView(loose, toggledUnlinked(view.showUnlinked), {}, {});
  EXPECT_FALSE(view.showUnlinked);
  EXPECT_TRUE(view.graph.isEmpty());

  const QList<GraphTask> linked = {note("a", {"b"}), note("b"), note("c")};
  view = buildGraphSheetView(linked, UnlinkedChoice::notChosen, {}, {});
  EXPECT_TRUE(view.hasLinks);
  EXPECT_FALSE(view.showUnlinked);
  EXPECT_EQ(view.graph.nodes.size(), 2);
  const UnlinkedChoice on = toggledUnlinked(view.showUnlinked);
  // The links are judged on the whole list, so a query that hides them keeps the choice.
  view = buildGraphSheetView(linked, on, QStringLiteral("c"), {});
  EXPECT_TRUE(view.hasLinks);
  EXPECT_TRUE(view.showUnlinked);
  EXPECT_EQ(view.graph.nodes.size(), 1);
}

// The query is quoted with its outer spaces, so the user sees exactly what was searched for.
TEST(GraphSheetModel, EmptyTextKeepsTheQueryAsTyped) {
  EXPECT_EQ(graphEmptyText(QStringLiteral(" qq ")), "No notes match \" qq \".");
  EXPECT_EQ(graphEmptyText({}),
            "No notes yet.\n\nType [[ or @ inside any note to link blocks together, and their "
            "connections will appear here.");
}

// A hovered note without tags falls back to the hint, the same as no hover.
TEST(GraphSheetModel, FooterNamesAHoveredTaggedNoteElseTheUsageHint) {
  const QString hint =
      QStringLiteral("Scroll to zoom · drag to pan · hover to trace links · click to open");
  GraphNode plan;
  plan.title = QStringLiteral("Plan");
  plan.tags = {QStringLiteral("a"), QStringLiteral("b")};
  EXPECT_EQ(graphFooterText(plan), "Plan  ·  #a #b");
  plan.tags.clear();
  EXPECT_EQ(graphFooterText(plan), hint);
  EXPECT_EQ(graphFooterText(std::nullopt), hint);
}

TEST(GraphSheetModel, HoverDimsEveryNoteNotJoinedToTheHoveredOne) {
  // a → b, c → a, d alone: hovering a keeps a, b and c; hovering d dims the rest.
  const QList<GraphTask> tasks = {note("a", {"b"}), note("b"), note("c", {"a"}), note("d")};
  GraphSheetView view = buildGraphSheetView(tasks, UnlinkedChoice::on, {}, {});
  for (const GraphNode& node : view.graph.nodes) EXPECT_FALSE(graphNodeDimmed(view, node.id));

  view = buildGraphSheetView(tasks, UnlinkedChoice::on, {}, QStringLiteral("a"));
  ASSERT_TRUE(view.hovered);
  EXPECT_FALSE(graphNodeDimmed(view, "a"));
  EXPECT_FALSE(graphNodeDimmed(view, "b"));
  EXPECT_FALSE(graphNodeDimmed(view, "c"));
  EXPECT_TRUE(graphNodeDimmed(view, "d"));
  // The edge runs from a to b, but asking in the other direction also succeeds. Notes b and c are
  // joined only through a, which does not count as touching.
  EXPECT_TRUE(graphTouches(view.graph, "b", "a"));
  EXPECT_FALSE(graphTouches(view.graph, "b", "c"));

  // A hovered id the filter hid gives no node and dims nothing.
  view = buildGraphSheetView(tasks, UnlinkedChoice::on, QStringLiteral("b"), QStringLiteral("a"));
  EXPECT_FALSE(view.hovered);
  EXPECT_FALSE(graphNodeDimmed(view, "b"));
}

// One view is reused through the whole loop, so a lit set left over from the previous hover would
// show up as a difference. The steps cover a note without links, a linked one, no hover and an
// unknown id.
TEST(GraphSheetModel, MovingTheHoverOnAKeptGraphMatchesAFullRebuild) {
  const QList<GraphTask> tasks = {note("a", {"b"}), note("b"), note("c", {"a"}), note("d")};
  GraphSheetView kept = buildGraphSheetView(tasks, UnlinkedChoice::on, {}, QStringLiteral("a"));
  for (const QString& id : {QStringLiteral("d"), QStringLiteral("b"), QString(),
                            QStringLiteral("gone")}) {
    hoverGraphSheetView(kept, id);
    const GraphSheetView fresh = buildGraphSheetView(tasks, UnlinkedChoice::on, {}, id);
    EXPECT_EQ(kept.hovered, fresh.hovered) << id.toStdString();
    EXPECT_EQ(kept.lit, fresh.lit) << id.toStdString();
  }
}

// Diameters start at 9 without links. Six links and ten links give the same 26, so the upper bound
// is reached by then.
TEST(GraphSheetModel, DotDiameterGrowsWithLinksWithinItsBounds) {
  const std::vector<std::pair<int, double>> cases = {{0, 9}, {1, 13.5}, {6, 26}, {10, 26}};
  for (const auto& [links, diameter] : cases) {
    EXPECT_DOUBLE_EQ(GraphGeometry::dotDiameter(nodeWithLinks(links)), diameter) << links;
  }
}

// The midpoint of the first edge is (150, 205) and the centre of the area is (250, 205). The
// control point at x 185 lies 35 of those 100 units towards the centre.
TEST(GraphSheetModel, EdgesBowTowardsTheCentreAndDotsSitOnTheirPoint) {
  const QSizeF area(500, 410);
  EXPECT_EQ(GraphGeometry::edgeControlPoint({100, 205}, {200, 205}, area), QPointF(185, 205));
  // Ends whose midpoint is the centre give a straight edge.
  EXPECT_EQ(GraphGeometry::edgeControlPoint({250, 60}, {250, 350}, area), QPointF(250, 205));

  GraphNode node = nodeWithLinks(6);
  node.x = 0.2;
  node.y = 0.5;
  // The node sits at 0.2 * 500 = 100 and 0.5 * 410 = 205. Its column is 104 wide and centred on
  // 100, so it starts at 48. Six links give a dot of 26, so the top lies one radius of 13 above
  // the centre of the dot.
  const QRectF column = GraphGeometry::columnOf(node, area);
  EXPECT_EQ(column.left(), 100 - 52);
  EXPECT_EQ(column.width(), 104);
  EXPECT_EQ(column.top(), 205 - 13);
  EXPECT_EQ(QPointF(column.center().x(), column.top() + 13), GraphGeometry::centreOf(node, area));
}

}  // namespace
}  // namespace nolvex
