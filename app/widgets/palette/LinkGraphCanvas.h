#pragma once
// The knowledge graph's drawing area: edges and dots painted in one widget, hover found by
// hit-testing the dots, wheel zoom and drag to pan; a click on a dot asks to open its note.

#include <QHash>
#include <QImage>
#include <QPointF>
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

  // Takes the view of the present rebuild; the edge layer is redrawn only when the hovered id or
  // the number of edges or nodes differs from the last one (or the area moved).
  void setView(const GraphSheetView& view);
  const GraphSheetView& view() const { return view_; }

  double zoom() const { return zoom_; }
  QPointF pan() const { return pan_; }
  // The node whose dot or label is under the point (in widget pixels), the topmost one.
  std::optional<GraphNode> nodeAt(QPointF point) const;
  // The dot's present diameter, hover growth included.
  double shownDiameter(const GraphNode& node) const;
  // How often the edge layer was painted anew.
  int edgeLayerPaints() const { return edgeLayerPaints_; }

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
  // What the edge layer depends on: the hovered id, the counts, and where each edge runs (the
  // nodes' places follow from their count, so the index pairs fix every curve).
  struct EdgeLayerKey {
    QString hovered;
    qsizetype edges = -1;
    qsizetype nodes = -1;
    std::vector<std::pair<int, int>> ends;
    QSize size;
    double zoom = 0;
    QPointF pan;
    bool operator==(const EdgeLayerKey&) const = default;
  };

  void paintEdgeLayer();
  void paintNode(QPainter& painter, const GraphNode& node);
  QString labelOf(const GraphNode& node);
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
  QImage edgeLayer_;
  EdgeLayerKey edgeKey_;
  int edgeLayerPaints_ = 0;
  QHash<QString, QString> labels_;
  QHash<QString, std::shared_ptr<EasedValue>> growth_;
};

}  // namespace nolvex
