#pragma once
// What the knowledge graph sheet shows for one rebuild, worked out without a screen: which graph,
// whether unlinked notes are in it, its texts, and where each dot and edge goes in the area.

#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <optional>

#include "models/links/LinkGraph.h"

namespace nolvex {

// The user's last answer to "Show unlinked"; none until the pill is tapped.
enum class UnlinkedChoice { notChosen, on, off };

struct GraphSheetView {
  // The graph shown: the query applied, unlinked notes included when showUnlinked.
  LinkGraph graph;
  // Whether the whole list, with no query and no unlinked notes, has at least one link.
  bool hasLinks = false;
  bool showUnlinked = false;
  // The node under the pointer; none when nothing is hovered or it is no longer shown.
  std::optional<GraphNode> hovered;
  // The ids joined to the hovered node by an edge either way, the hovered id included.
  QSet<QString> lit;
};

// Builds both graphs from the whole list, every time.
GraphSheetView buildGraphSheetView(const QList<GraphTask>& tasks, UnlinkedChoice choice,
                                   const QString& query, const QString& hoveredId);
// Points the view at another hovered note without building the graph again: a hover changes
// only which note is traced.
void hoverGraphSheetView(GraphSheetView& view, const QString& hoveredId);

// The choice a tap on the pill makes: always the opposite of what is shown.
UnlinkedChoice toggledUnlinked(bool showUnlinked);

// "2 notes · 1 link".
QString graphCountLine(const LinkGraph& graph);
// The hovered note's title and tags, or the usage hint.
QString graphFooterText(const std::optional<GraphNode>& hovered);
// The text in place of an empty graph, naming the query as typed.
QString graphEmptyText(const QString& query);

// Whether an edge joins the two ids, in either direction.
bool graphTouches(const LinkGraph& graph, const QString& a, const QString& b);
// Whether the node is drawn faint: another node is hovered and no edge joins them.
bool graphNodeDimmed(const GraphSheetView& view, const QString& id);

namespace GraphGeometry {

inline constexpr double kUnlinkedDot = 9;
inline constexpr double kMinDot = 11;
inline constexpr double kMaxDot = 26;
inline constexpr double kDotPerLink = 2.5;
inline constexpr double kHoverGrowth = 3;
inline constexpr double kColumnWidth = 104;
inline constexpr double kLabelGap = 3;
// How far an edge's control point moves from the ends' midpoint towards the area's centre.
inline constexpr double kEdgeBow = 0.35;

// The dot's diameter before any hover growth.
double dotDiameter(const GraphNode& node);
// The centre of the node's dot in an area of that size.
QPointF centreOf(const GraphNode& node, QSizeF area);
// The dot and label column: 104 wide, its top half a dot above the centre.
QRectF columnOf(const GraphNode& node, QSizeF area);
// The quadratic curve's control point between two centres.
QPointF edgeControlPoint(QPointF from, QPointF to, QSizeF area);

}  // namespace GraphGeometry

}  // namespace nolvex
