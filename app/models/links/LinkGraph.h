#pragma once
// The graph of tasks joined by links, filtered by a title or tag query and laid out on two rings
// in the unit square: linked tasks inside, unlinked ones around them.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nolvex {

struct TaskBlock;

struct GraphNode {
  QString id;
  // Trimmed, "Untitled" when blank.
  QString title;
  // Edges (before filtering) that start or end at the task; 0 for an unlinked node.
  int links = 0;
  double x = 0.5;
  double y = 0.5;
  // 32-bit ARGB.
  quint32 color = 0;
  QStringList tags;

  bool operator==(const GraphNode&) const = default;
};

struct GraphEdge {
  // The task whose text holds the link.
  QString from;
  // The linked task.
  QString to;

  bool operator==(const GraphEdge&) const = default;
};

struct LinkGraph {
  QList<GraphNode> nodes;
  QList<GraphEdge> edges;

  bool isEmpty() const { return nodes.isEmpty(); }
  // The first node with that id.
  std::optional<GraphNode> nodeFor(const QString& id) const;
};

// What the graph needs of one task.
struct GraphTask {
  QString id;
  QString title;
  QDateTime updatedAt;
  quint32 color = 0;
  QStringList tags;
  // The texts that may hold links, in order.
  QStringList texts;
};

// At most this many unlinked tasks are shown, the most recently updated.
inline constexpr int kMaxUnlinkedNodes = 48;

// A query starting with "#" filters by tag ("#" alone keeps tagged tasks); any other query
// keeps tasks whose title or a tag holds it, ignoring case.
LinkGraph buildLinkGraph(const QList<GraphTask>& tasks, bool includeUnlinked = false,
                         const QString& query = {});

// The graph's view of a task row: its colour, tags and linkable texts.
GraphTask graphTaskOf(const TaskBlock& task);
LinkGraph buildLinkGraph(const QList<TaskBlock>& tasks, bool includeUnlinked = false,
                         const QString& query = {});

}  // namespace nolvex
