/*
 * Works out what the graph sheet shows and where. buildGraphSheetView settles whether unlinked
 * notes appear, builds the graph and finishes through hoverGraphSheetView, which can be called
 * again on the same view as the pointer moves. hovered and lit belong together: graphNodeDimmed
 * reads both. The geometry functions scale node positions, which are fractions, to the size of the
 * area.
 */
#include "models/links/GraphSheetModel.h"

#include <algorithm>

namespace nolvex {

GraphSheetView buildGraphSheetView(const QList<GraphTask>& tasks, UnlinkedChoice choice,
                                   const QString& query, const QString& hoveredId) {
  GraphSheetView view;
  // This first graph ignores the query, so typing a search can't flip hasLinks and, with it, the
  // default for unlinked notes.
  view.hasLinks = !buildLinkGraph(tasks, false, QString()).edges.isEmpty();
  // Until the user chooses, unlinked notes appear only when there are no links, as the graph would
  // otherwise have no nodes.
  view.showUnlinked = choice == UnlinkedChoice::notChosen ? !view.hasLinks
                                                          : choice == UnlinkedChoice::on;
  view.graph = buildLinkGraph(tasks, view.showUnlinked, query);
  hoverGraphSheetView(view, hoveredId);
  return view;
}

void hoverGraphSheetView(GraphSheetView& view, const QString& hoveredId) {
  // Both are cleared first, so an empty id or one that the graph no longer holds leaves nothing
  // dimmed.
  view.hovered.reset();
  view.lit.clear();
  if (!hoveredId.isEmpty()) view.hovered = view.graph.nodeFor(hoveredId);
  if (view.hovered) {
    // One pass over the edges, so dimming stays linear however many notes there are.
    view.lit.insert(hoveredId);
    for (const GraphEdge& edge : view.graph.edges) {
      if (edge.from == hoveredId) view.lit.insert(edge.to);
      if (edge.to == hoveredId) view.lit.insert(edge.from);
    }
  }
}

UnlinkedChoice toggledUnlinked(bool showUnlinked) {
  return showUnlinked ? UnlinkedChoice::off : UnlinkedChoice::on;
}

QString graphCountLine(const LinkGraph& graph) {
  const qsizetype notes = graph.nodes.size();
  const qsizetype links = graph.edges.size();
  return QStringLiteral("%1 %2 · %3 %4")
      .arg(notes)
      .arg(notes == 1 ? QStringLiteral("note") : QStringLiteral("notes"))
      .arg(links)
      .arg(links == 1 ? QStringLiteral("link") : QStringLiteral("links"));
}

QString graphFooterText(const std::optional<GraphNode>& hovered) {
  // Tags a and b on "Trip" read "Trip  ·  #a #b"; a hovered note without tags still gets the hint.
  if (hovered && !hovered->tags.isEmpty()) {
    QStringList marked;
    for (const QString& tag : hovered->tags) marked.append(QStringLiteral("#") + tag);
    return hovered->title + QStringLiteral("  ·  ") + marked.join(u' ');
  }
  return QStringLiteral("Scroll to zoom · drag to pan · hover to trace links · click to open");
}

QString graphEmptyText(const QString& query) {
  if (!query.isEmpty()) return QStringLiteral("No notes match \"%1\".").arg(query);
  return QStringLiteral(
      "No notes yet.\n\nType [[ or @ inside any note to link blocks together, and their "
      "connections will appear here.");
}

bool graphTouches(const LinkGraph& graph, const QString& a, const QString& b) {
  // Walks the edges on each call, whereas lit answers the same question for the hovered note with
  // a lookup.
  return std::any_of(graph.edges.cbegin(), graph.edges.cend(), [&](const GraphEdge& edge) {
    return (edge.from == a && edge.to == b) || (edge.from == b && edge.to == a);
  });
}

bool graphNodeDimmed(const GraphSheetView& view, const QString& id) {
  // The hovered id is in lit itself, so the hovered node stays bright.
  return view.hovered && !view.lit.contains(id);
}

namespace GraphGeometry {

double dotDiameter(const GraphNode& node) {
  if (node.links <= 0) return kUnlinkedDot;
  // One link gives 13.5 and six reach the cap of 26, after which more links no longer widen the
  // dot.
  return std::clamp(node.links * kDotPerLink + kMinDot, kMinDot, kMaxDot);
}

QPointF centreOf(const GraphNode& node, QSizeF area) {
  return {node.x * area.width(), node.y * area.height()};
}

QRectF columnOf(const GraphNode& node, QSizeF area) {
  const QPointF centre = centreOf(node, area);
  const double d = dotDiameter(node);
  return {centre.x() - kColumnWidth / 2, centre.y() - d / 2, kColumnWidth, d};
}

QPointF edgeControlPoint(QPointF from, QPointF to, QSizeF area) {
  const QPointF mid = (from + to) / 2;
  const QPointF centre(area.width() / 2, area.height() / 2);
  // In a 400 by 400 area, ends at (100, 100) and (300, 100) have their midpoint at (200, 100), and
  // the control point moves 35 down to (200, 135). An edge whose midpoint is the centre stays
  // straight.
  return mid + kEdgeBow * (centre - mid);
}

}  // namespace GraphGeometry

}  // namespace nolvex
