/*
 * Builds a graph with positions from tasks whose texts link to each other. Tasks sharing an id are
 * merged, edges are read from the texts, and links are counted over the whole list before the
 * query filters anything. The remaining tasks are split into linked and unlinked, sorted and
 * placed on two rings. Linked nodes have to come first in graph.nodes, because placeOnRing reaches
 * each group by its index range.
 */
#include "models/links/LinkGraph.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "models/links/BlockLink.h"
#include "models/links/LinkableTexts.h"
#include "models/task/TaskBlockX.h"

namespace nolvex {

namespace {

// Holds the query trimmed and lower-cased, so matching ignores case. A leading "#" limits the
// search to tags; otherwise a hit in the title or in a tag is enough.
struct GraphFilter {
  QString query;
  std::optional<QString> tag;

  explicit GraphFilter(const QString& text) : query(text.trimmed().toLower()) {
    if (query.startsWith(u'#')) tag = query.mid(1).trimmed();
  }

  bool matches(const GraphTask& task) const {
    if (query.isEmpty()) return true;
    const auto tagHolds = [&](const QString& part) {
      return std::any_of(task.tags.cbegin(), task.tags.cend(),
                         [&](const QString& t) { return t.toLower().contains(part); });
    };
    // "#" alone keeps every task that has a tag, and "#wo" keeps one tagged "Work".
    if (tag) return tag->isEmpty() ? !task.tags.isEmpty() : tagHolds(*tag);
    return task.title.toLower().contains(query) || tagHolds(query);
  }
};

// Every link of the task to another given task, once per ordered pair across all its texts.
QList<GraphEdge> edgesOf(const QList<GraphTask>& tasks, const QHash<QString, qsizetype>& byId) {
  QList<GraphEdge> edges;
  QSet<std::pair<QString, QString>> seen;
  for (const GraphTask& task : tasks) {
    for (const QString& text : task.texts) {
      for (const BlockLink& link : BlockLink::parseAll(text)) {
        // Links to the task itself or to an id outside the list are dropped, so both ends of an
        // edge are known tasks.
        if (link.id == task.id || !byId.contains(link.id)) continue;
        // The pair is ordered: A to B and B to A remain two edges, and together they give each
        // task a degree of 2.
        if (seen.contains({task.id, link.id})) continue;
        seen.insert({task.id, link.id});
        edges.append(GraphEdge{task.id, link.id});
      }
    }
  }
  return edges;
}

// The 0.5, 0.5 is the centre of the area and holds until placeOnRing moves the node.
GraphNode nodeOf(const GraphTask& task, int links) {
  const QString title = task.title.trimmed();
  return GraphNode{
      task.id,  title.isEmpty() ? QStringLiteral("Untitled") : title, links, 0.5, 0.5, task.color,
      task.tags};
}

// Node i of n at angle i/n·2π − π/2 (a single node at angle 0), so the first sits straight above
// the centre.
void placeOnRing(QList<GraphNode>& nodes, qsizetype from, qsizetype count, double radius) {
  for (qsizetype i = 0; i < count; ++i) {
    // Four nodes land at the top, right, bottom and left, as y grows downwards. The single node's
    // angle matters only when the radius is above 0, where it sits to the right.
    const double angle =
        count == 1 ? 0.0
                   : static_cast<double>(i) / static_cast<double>(count) * 2 * std::numbers::pi -
                         std::numbers::pi / 2;
    nodes[from + i].x = 0.5 + radius * std::cos(angle);
    nodes[from + i].y = 0.5 + radius * std::sin(angle);
  }
}

}  // namespace

std::optional<GraphNode> LinkGraph::nodeFor(const QString& id) const {
  for (const GraphNode& node : nodes) {
    if (node.id == id) return node;
  }
  return std::nullopt;
}

LinkGraph buildLinkGraph(const QList<GraphTask>& givenTasks, bool includeUnlinked,
                         const QString& query) {
  // A later task with the same id replaces the earlier one, in the earlier one's place.
  QList<GraphTask> tasks;
  // Maps an id to its index in tasks; replacing in place below keeps those indexes valid.
  QHash<QString, qsizetype> byId;
  for (const GraphTask& task : givenTasks) {
    if (const auto known = byId.constFind(task.id); known != byId.cend()) {
      tasks[*known] = task;
    } else {
      byId.insert(task.id, tasks.size());
      tasks.append(task);
    }
  }

  const QList<GraphEdge> edges = edgesOf(tasks, byId);
  // Counting before the filter keeps a node's size and group independent of the query. A note
  // whose neighbours are all filtered out still counts as linked and is shown without edges.
  QHash<QString, int> degree;
  for (const GraphEdge& edge : edges) {
    ++degree[edge.from];
    ++degree[edge.to];
  }

  const GraphFilter filter(query);
  // These lists point into tasks, which must not be changed from here on.
  QList<const GraphTask*> linked;
  QList<const GraphTask*> unlinked;
  for (const GraphTask& task : tasks) {
    if (!filter.matches(task)) continue;
    if (degree.value(task.id) > 0) {
      linked.append(&task);
    } else if (includeUnlinked) {
      unlinked.append(&task);
    }
  }
  // Most links first, then by id. Ids are unique after the merge, so the order, and with it the
  // layout, is the same for the same tasks.
  std::sort(linked.begin(), linked.end(), [&](const GraphTask* a, const GraphTask* b) {
    const int da = degree.value(a->id);
    const int db = degree.value(b->id);
    return da != db ? da > db : a->id < b->id;
  });
  std::stable_sort(unlinked.begin(), unlinked.end(), [](const GraphTask* a, const GraphTask* b) {
    return a->updatedAt > b->updatedAt;
  });
  // Cutting after the sort drops the notes updated longest ago. The size check keeps resize from
  // adding null pointers, which the loops below would dereference.
  if (unlinked.size() > kMaxUnlinkedNodes) unlinked.resize(kMaxUnlinkedNodes);
  if (linked.isEmpty() && unlinked.isEmpty()) return {};

  LinkGraph graph;
  QSet<QString> shown;
  for (const GraphTask* task : linked) {
    graph.nodes.append(nodeOf(*task, degree.value(task->id)));
    shown.insert(task->id);
  }
  for (const GraphTask* task : unlinked) {
    graph.nodes.append(nodeOf(*task, 0));
    shown.insert(task->id);
  }
  for (const GraphEdge& edge : edges) {
    // An edge needs both ends on show, since the query may have removed one of them.
    if (shown.contains(edge.from) && shown.contains(edge.to)) graph.edges.append(edge);
  }

  const qsizetype linkedCount = linked.size();
  const qsizetype unlinkedCount = unlinked.size();
  // A lone linked node takes the centre. Several use radius 0.35, or 0.25 when unlinked notes need
  // the outer ring at 0.42. With no linked nodes, two or more unlinked ones use 0.34 and a single
  // one takes the centre.
  const double inner = linkedCount == 1 ? 0.0 : (unlinkedCount == 0 ? 0.35 : 0.25);
  const double outer = linkedCount > 0 ? 0.42 : (unlinkedCount >= 2 ? 0.34 : 0.0);
  placeOnRing(graph.nodes, 0, linkedCount, inner);
  placeOnRing(graph.nodes, linkedCount, unlinkedCount, outer);
  return graph;
}

// Gathers what the graph needs from a task, so the building above works without TaskBlock.
GraphTask graphTaskOf(const TaskBlock& task) {
  return GraphTask{task.id,
                   task.title,
                   task.updatedAt,
                   static_cast<quint32>(TaskBlockX::color(task).rgba()),
                   TaskBlockX::tags(task),
                   linkableTextsOf(task)};
}

LinkGraph buildLinkGraph(const QList<TaskBlock>& tasks, bool includeUnlinked,
                         const QString& query) {
  QList<GraphTask> graphTasks;
  graphTasks.reserve(tasks.size());
  for (const TaskBlock& task : tasks) graphTasks.append(graphTaskOf(task));
  // The converted list selects the GraphTask overload, which does the actual building.
  return buildLinkGraph(graphTasks, includeUnlinked, query);
}

}  // namespace nolvex
