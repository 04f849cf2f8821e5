/*
 * Checks how tasks become a graph of nodes and directed edges, and where the nodes are placed in a
 * unit square. Links are read from the task texts, edges are made only between known tasks, and
 * linked and unlinked nodes get rings of their own. The query hides nodes after the degrees are
 * counted, so a visible node may report links to hidden ones. Positions are compared with a small
 * tolerance because they come from sines and cosines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "models/links/BlockLink.h"
#include "models/links/LinkGraph.h"

namespace nolvex {
namespace {

const QDateTime kBase(QDate(2025, 6, 1), QTime(9, 0), Qt::UTC);

// Tasks share one update time unless a test changes it, and an empty title falls back to the id.
GraphTask task(const QString& id, const QStringList& linksTo = {}, const QStringList& tags = {},
               const QString& title = {}) {
  QString text;
  for (const QString& target : linksTo) text += BlockLink::token(target, target) + u' ';
  return GraphTask{id, title.isEmpty() ? id : title, kBase, 0xFF112233u, tags, {text}};
}

QStringList nodeIds(const LinkGraph& graph) {
  QStringList ids;
  for (const GraphNode& node : graph.nodes) ids.append(node.id);
  return ids;
}

void expectAt(const LinkGraph& graph, const QString& id, double x, double y) {
  const auto node = graph.nodeFor(id);
  // A failed ASSERT in a helper leaves only the helper, so the calling test goes on with its next
  // check.
  ASSERT_TRUE(node.has_value()) << id.toStdString();
  EXPECT_NEAR(node->x, x, 1e-9) << id.toStdString();
  EXPECT_NEAR(node->y, y, 1e-9) << id.toStdString();
}

// A degree counts edges in both directions, so each node has one outgoing and one incoming link.
TEST(LinkGraph, MutualLinksGiveTwoEdgesAndDegreeTwo) {
  const LinkGraph graph = buildLinkGraph(QList<GraphTask>{task("a", {"b"}), task("b", {"a"})});
  EXPECT_EQ(graph.edges, QList<GraphEdge>({{"a", "b"}, {"b", "a"}}));
  ASSERT_EQ(graph.nodes.size(), 2);
  EXPECT_EQ(graph.nodes[0].links, 2);
  EXPECT_EQ(graph.nodes[1].links, 2);
  EXPECT_EQ(graph.nodes[0].color, 0xFF112233u);
}

TEST(LinkGraph, SelfUnknownAndRepeatedLinksAddNothing) {
  GraphTask a = task("a", {"a", "ghost", "b", "b"});
  // The label differs but the id is b again, in a second text, so repeats are dropped across texts
  // as well as within one.
  a.texts.append(BlockLink::token("again", "b"));
  const LinkGraph graph = buildLinkGraph(QList<GraphTask>{a, task("b")});
  EXPECT_EQ(graph.edges, QList<GraphEdge>({{"a", "b"}}));
  EXPECT_EQ(nodeIds(graph), QStringList({"a", "b"}));
  EXPECT_TRUE(buildLinkGraph(QList<GraphTask>{task("a", {"a", "ghost"})}).isEmpty());
  EXPECT_TRUE(buildLinkGraph(QList<GraphTask>{}).isEmpty());
}

// The later a has no links, so the edge of the earlier one is gone and nothing linked remains to
// be shown.
TEST(LinkGraph, LaterTaskWithTheSameIdReplacesTheEarlier) {
  const LinkGraph graph =
      buildLinkGraph(QList<GraphTask>{task("a", {"b"}), task("b"), task("a", {}, {}, "Renamed")});
  EXPECT_TRUE(graph.isEmpty());
}

// The three tasks form a cycle, all with degree 2, so the ids decide the order. The ring has
// radius 0.35 and starts at the top with y growing downwards: a lies at 0.5 - 0.35 = 0.15, and b
// follows clockwise by 120 degrees at y = 0.5 + 0.35 / 2 = 0.675.
TEST(LinkGraph, LinkedNodesByDegreeThenIdOnTheInnerRing) {
  const LinkGraph graph =
      buildLinkGraph(QList<GraphTask>{task("c", {"a"}), task("b", {"c"}), task("a", {"b"})});
  EXPECT_EQ(nodeIds(graph), QStringList({"a", "b", "c"}));
  const double offset = 0.35 * std::cos(std::numbers::pi / 6);
  expectAt(graph, "a", 0.5, 0.15);
  expectAt(graph, "b", 0.5 + offset, 0.675);
  expectAt(graph, "c", 0.5 - offset, 0.675);
  EXPECT_NEAR(0.5 + offset, 0.8031088913, 1e-9);

  const LinkGraph star =
      buildLinkGraph(QList<GraphTask>{task("z", {"hub"}), task("hub"), task("y", {"hub"})});
  EXPECT_EQ(nodeIds(star), QStringList({"hub", "y", "z"}));
  EXPECT_EQ(star.nodeFor("hub")->links, 2);
  EXPECT_EQ(star.nodeFor("y")->links, 1);
}

// Task t59 has the latest update and comes first. The cut keeps t59 down to t12, which is 48
// nodes, and drops the oldest twelve.
TEST(LinkGraph, UnlinkedTasksOnTheOuterRingNewestFirstAndCut) {
  QList<GraphTask> tasks;
  for (int i = 0; i < 60; ++i) {
    GraphTask t = task(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
    t.updatedAt = kBase.addSecs(i * 60);
    tasks.append(t);
  }
  EXPECT_TRUE(buildLinkGraph(tasks).isEmpty());
  const LinkGraph graph = buildLinkGraph(tasks, true);
  ASSERT_EQ(graph.nodes.size(), kMaxUnlinkedNodes);
  EXPECT_EQ(graph.nodes.first().id, "t59");
  EXPECT_EQ(graph.nodes.last().id, "t12");
  EXPECT_EQ(graph.nodes.first().links, 0);
  expectAt(graph, "t59", 0.5, 0.5 - 0.34);
  for (const GraphNode& node : graph.nodes) {
    EXPECT_NEAR(std::hypot(node.x - 0.5, node.y - 0.5), 0.34, 1e-9);
  }
}

// The filter leaves only b, which sits in the centre instead of on a ring. Its edge is hidden with
// a, yet its degree stays 1.
TEST(LinkGraph, SingleNodesAndRingRadii) {
  const LinkGraph lone =
      buildLinkGraph(QList<GraphTask>{task("a", {"b"}), task("b", {}, {"x"})}, false, "#x");
  ASSERT_EQ(nodeIds(lone), QStringList({"b"}));
  expectAt(lone, "b", 0.5, 0.5);
  EXPECT_TRUE(lone.edges.isEmpty());
  EXPECT_EQ(lone.nodes.first().links, 1);

  // With both kinds present the linked ring shrinks to radius 0.25 and the unlinked one grows to
  // 0.42. The outer ring starts at the right, not at the top, so u lies at 0.5 + 0.42 = 0.92.
  const LinkGraph mixed = buildLinkGraph(
      QList<GraphTask>{task("a", {"b"}), task("b"), task("c", {"a"}), task("u")}, true);
  EXPECT_EQ(nodeIds(mixed), QStringList({"a", "b", "c", "u"}));
  expectAt(mixed, "u", 0.92, 0.5);
  expectAt(mixed, "a", 0.5, 0.25);
  EXPECT_EQ(mixed.edges.size(), 2);

  const LinkGraph oneUnlinked = buildLinkGraph(QList<GraphTask>{task("u")}, true);
  expectAt(oneUnlinked, "u", 0.5, 0.5);
}

// A lone "#" matches tasks that have a tag, and text after it is looked for in tags only, ignoring
// case and position, so "#WOR" also finds "deep-work". Without "#" the query looks in titles and
// tags alike.
TEST(LinkGraph, QueryFiltersByTitleOrTag) {
  const QList<GraphTask> tasks{
      task("a", {"b"}, {"work"}, "Errands"), task("b", {"c"}, {}, "Weekly PLAN"),
      task("c", {"a"}, {"deep-work", "home"}, "Read"), task("d", {}, {}, "  ")};
  EXPECT_EQ(nodeIds(buildLinkGraph(tasks, true, " # ")), QStringList({"a", "c"}));
  EXPECT_EQ(nodeIds(buildLinkGraph(tasks, true, "#WOR")), QStringList({"a", "c"}));
  EXPECT_EQ(nodeIds(buildLinkGraph(tasks, true, "plan")), QStringList({"b"}));
  EXPECT_EQ(nodeIds(buildLinkGraph(tasks, true, "hom")), QStringList({"c"}));
  EXPECT_TRUE(buildLinkGraph(tasks, true, "#nothing").isEmpty());
  const LinkGraph all = buildLinkGraph(tasks, true);
  EXPECT_EQ(all.nodeFor("d")->title, "Untitled");
  // Degrees count every edge, also those to tasks the filter hides.
  EXPECT_EQ(buildLinkGraph(tasks, false, "plan").nodes.first().links, 2);
  EXPECT_TRUE(buildLinkGraph(tasks, false, "plan").edges.isEmpty());
}

}  // namespace
}  // namespace nolvex
