#pragma once
// The knowledge graph's drawing area: edges and dots painted in one widget, hover found by
// hit-testing the dots, wheel zoom and drag to pan; a click on a dot asks to open its note.

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QStaticText>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "models/links/GraphSheetModel.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class EasedValue;

class LinkGraphCanvas final : public QWidget {
  Q_OBJECT

 public:
  LinkGraphCanvas(Container& container, const TarpinColors& colors, QWidget* parent = nullptr);
  ~LinkGraphCanvas() override;

  // Takes the view of the present rebuild. The two edge layers (all lit, all faint) are drawn
  // again only when the edges run elsewhere or the area moved; a traced note's own edges are
  // stroked over the faint layer.
  void setView(const GraphSheetView& view);
  const GraphSheetView& view() const { return view_; }

  double zoom() const { return zoom_; }
  QPointF pan() const { return pan_; }
  // The node whose dot or label is under the point (in widget pixels), the topmost one.
  std::optional<GraphNode> nodeAt(QPointF point) const;
  // The dot's present diameter, hover growth included.
  double shownDiameter(const GraphNode& node) const;
  // How often the edge layer, and the layer of notes at rest, were painted anew.
  int edgeLayerPaints() const { return edgeLayerPaints_; }
  int nodeLayerPaints() const { return nodeLayerPaints_; }

 signals:
  void hoverChanged(const QString& id);
  void nodeClicked(const QString& id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What the edge layers depend on: the counts, and where each edge runs (the nodes' places
  // follow from their count, so the index pairs fix every curve), and the view's transform.
  struct EdgeLayerKey {
    qsizetype edges = -1;
    qsizetype nodes = -1;
    std::vector<std::pair<int, int>> ends;
    QSize size;
    double zoom = 0;
    QPointF pan;
    bool operator==(const EdgeLayerKey&) const = default;
  };

  // A note's label as laid-out lines, kept while its title and the text lift stay the same.
  struct Label {
    QString title;
    bool lifted = false;
    QList<QStaticText> lines;
  };

  // Every edge stroked lit or faint.
  QImage paintEdgeLayer(bool lit);
  // The curves of every edge, or of those touching a note.
  QPainterPath edgePath(const QString& touching) const;
  QPen litEdgePen() const;
  // A note as it is now, or at rest (not traced, not dimmed, not grown) for the node layer.
  void paintNode(QPainter& painter, const GraphNode& node, bool atRest = false);
  void paintNodeLayer();
  const Label& labelOf(const GraphNode& node);
  // A dot with its ring, drawn for the present zoom.
  const QImage& dotSprite(double diameter, QRgb fill, QRgb ring);
  EasedValue& growthOf(const QString& id);
  void setHovered(const QString& id);
  void clampPan();
  QPointF toContent(QPointF point) const;

  Container& container_;
  TarpinColors colors_;
  GraphSheetView view_;
  QString hoveredId_;
  double zoom_ = 1;
  QPointF pan_;
  std::optional<QPointF> dragFrom_;
  QPointF panAtDrag_;
  bool dragged_ = false;
  struct NodeLayerKey {
    QSize size;
    double zoom = 0;
    QPointF pan;
    bool lifted = false;
    bool operator==(const NodeLayerKey&) const = default;
  };

  QImage litEdges_;
  QImage faintEdges_;
  QImage nodeLayer_;
  NodeLayerKey nodeLayerKey_;
  int nodeLayerPaints_ = 0;
  EdgeLayerKey edgeKey_;
  int edgeLayerPaints_ = 0;
  QHash<QString, Label> labels_;
  QHash<QString, QImage> sprites_;
  QHash<QString, std::shared_ptr<EasedValue>> growth_;
};

}  // namespace nolvex
