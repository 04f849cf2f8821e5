#include "widgets/palette/LinkGraphCanvas.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>
#include <QWheelEvent>
#include <QLineF>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/cells/Container.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/inspector/pageblocks/EasedValue.h"
#include "widgets/palette/GraphSheetStyle.h"

namespace nolvex {
namespace {

QColor graphColorAt(QRgb rgb, double alpha) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
  return color;
}

QFont graphLabelFont(bool hovered) {
  QFont font;
  font.setPixelSize(GraphSheetStyle::kLabelPx);
  if (hovered) font.setWeight(QFont::DemiBold);
  return font;
}

// The points of the area within reach of a node: its dot (grown a little for the pointer) and
// the label column under it.
bool graphColumnHolds(const GraphNode& node, QSizeF area, QPointF point) {
  const QRectF column = GraphGeometry::columnOf(node, area);
  const QPointF centre = GraphGeometry::centreOf(node, area);
  const double reach = GraphGeometry::dotDiameter(node) / 2 + GraphGeometry::kHoverGrowth;
  if (QLineF(centre, point).length() <= reach) return true;
  const double labelTop = column.bottom() + GraphGeometry::kLabelGap;
  const double labelHeight =
      GraphSheetStyle::kLabelPx * GraphSheetStyle::kLabelLineHeight * GraphSheetStyle::kLabelLines;
  return QRectF(column.left(), labelTop, column.width(), labelHeight).contains(point);
}

}  // namespace

LinkGraphCanvas::LinkGraphCanvas(Container& container, const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), container_(container), colors_(colors) {
  setObjectName(QStringLiteral("LinkGraphCanvas"));
  setMouseTracking(true);
  setFixedHeight(GraphSheetStyle::kAreaHeight);
}

LinkGraphCanvas::~LinkGraphCanvas() = default;

void LinkGraphCanvas::setView(const GraphSheetView& view) {
  view_ = view;
  const QString hovered = view_.hovered ? view_.hovered->id : QString();
  for (auto it = growth_.begin(); it != growth_.end(); ++it) {
    it.value()->setTarget(it.key() == hovered ? GraphGeometry::kHoverGrowth : 0);
  }
  if (view_.hovered) growthOf(hovered).setTarget(GraphGeometry::kHoverGrowth);
  setCursor(view_.hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

EasedValue& LinkGraphCanvas::growthOf(const QString& id) {
  auto found = growth_.find(id);
  if (found == growth_.end()) {
    found = growth_.insert(
        id, std::make_shared<EasedValue>(
                container_, this, 0.0,
                std::chrono::milliseconds(GraphSheetStyle::kHoverGrowMs)));
  }
  return *found.value();
}

double LinkGraphCanvas::shownDiameter(const GraphNode& node) const {
  const auto found = growth_.constFind(node.id);
  const double growth = found == growth_.cend() ? 0 : found.value()->value();
  return GraphGeometry::dotDiameter(node) + growth;
}

QPointF LinkGraphCanvas::toContent(QPointF point) const {
  return (point - pan_) / zoom_;
}

std::optional<GraphNode> LinkGraphCanvas::nodeAt(QPointF point) const {
  const QPointF at = toContent(point);
  const QSizeF area = size();
  for (auto it = view_.graph.nodes.crbegin(); it != view_.graph.nodes.crend(); ++it) {
    if (graphColumnHolds(*it, area, at)) return *it;
  }
  return std::nullopt;
}

void LinkGraphCanvas::setHovered(const QString& id) {
  if (id == hoveredId_) return;
  hoveredId_ = id;
  emit hoverChanged(id);
}

void LinkGraphCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setClipRect(rect());
  const EdgeLayerKey key = [&] {
    EdgeLayerKey next;
    next.hovered = view_.hovered ? view_.hovered->id : QString();
    next.edges = view_.graph.edges.size();
    next.nodes = view_.graph.nodes.size();
    QHash<QString, int> indexOf;
    indexOf.reserve(view_.graph.nodes.size());
    for (int i = 0; i < view_.graph.nodes.size(); ++i) indexOf.insert(view_.graph.nodes[i].id, i);
    next.ends.reserve(view_.graph.edges.size());
    for (const GraphEdge& edge : view_.graph.edges) {
      next.ends.emplace_back(indexOf.value(edge.from, -1), indexOf.value(edge.to, -1));
    }
    next.size = size();
    next.zoom = zoom_;
    next.pan = pan_;
    return next;
  }();
  if (!(key == edgeKey_) || edgeLayer_.isNull()) {
    edgeKey_ = key;
    paintEdgeLayer();
  }
  painter.drawImage(QPoint(0, 0), edgeLayer_);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(pan_);
  painter.scale(zoom_, zoom_);
  const QRectF visible = QRectF(toContent(QPointF(0, 0)), toContent(QPointF(width(), height())));
  const QSizeF area = size();
  for (const GraphNode& node : view_.graph.nodes) {
    const QRectF column = GraphGeometry::columnOf(node, area).adjusted(
        -GraphGeometry::kHoverGrowth - GraphSheetStyle::kGlowBlur, -GraphSheetStyle::kGlowBlur,
        GraphGeometry::kHoverGrowth + GraphSheetStyle::kGlowBlur,
        GraphSheetStyle::kLabelPx * GraphSheetStyle::kLabelLineHeight * 2 + 8);
    if (!visible.intersects(column)) continue;
    paintNode(painter, node);
  }
}

void LinkGraphCanvas::paintEdgeLayer() {
  ++edgeLayerPaints_;
  const qreal ratio = devicePixelRatioF();
  edgeLayer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  edgeLayer_.setDevicePixelRatio(ratio);
  edgeLayer_.fill(Qt::transparent);
  QPainter painter(&edgeLayer_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(pan_);
  painter.scale(zoom_, zoom_);
  const QSizeF area = size();
  const QPen lit(graphColorAt(colors_.accent2, GraphSheetStyle::kLitEdgeAlpha),
                 GraphSheetStyle::kLitEdgeWidth);
  const QPen faint(graphColorAt(colors_.border, GraphSheetStyle::kFaintEdgeAlpha),
                   GraphSheetStyle::kFaintEdgeWidth);
  const QString hovered = edgeKey_.hovered;
  painter.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < edgeKey_.ends.size(); ++i) {
    const auto [from, to] = edgeKey_.ends[i];
    if (from < 0 || to < 0) continue;
    const GraphEdge& edge = view_.graph.edges[static_cast<qsizetype>(i)];
    const bool isLit = hovered.isEmpty() || edge.from == hovered || edge.to == hovered;
    const QPointF a = GraphGeometry::centreOf(view_.graph.nodes[from], area);
    const QPointF b = GraphGeometry::centreOf(view_.graph.nodes[to], area);
    QPainterPath path(a);
    path.quadTo(GraphGeometry::edgeControlPoint(a, b, area), b);
    painter.setPen(isLit ? lit : faint);
    painter.drawPath(path);
  }
}

QString LinkGraphCanvas::labelOf(const GraphNode& node) {
  const QString key = node.id + QChar(u'\x1f') + node.title;
  auto found = labels_.constFind(key);
  if (found != labels_.cend()) return found.value();
  // The semi-bold face of a hovered label is a touch wider; wrap for it so the lines never jump.
  const QString lines = elidedLines(node.title, graphLabelFont(true),
                                    static_cast<int>(GraphGeometry::kColumnWidth),
                                    GraphSheetStyle::kLabelLines);
  labels_.insert(key, lines);
  return lines;
}

void LinkGraphCanvas::paintNode(QPainter& painter, const GraphNode& node) {
  const QSizeF area = size();
  const bool hovered = view_.hovered && view_.hovered->id == node.id;
  const bool linked = node.links > 0;
  painter.save();
  if (graphNodeDimmed(view_, node.id)) painter.setOpacity(GraphSheetStyle::kDimmedOpacity);
  const QPointF centre = GraphGeometry::centreOf(node, area);
  const double diameter = shownDiameter(node);
  const double radius = diameter / 2;
  const QColor fill =
      graphColorAt(node.color, linked ? 1.0 : GraphSheetStyle::kUnlinkedFillAlpha);
  if (hovered) {
    QRadialGradient glow(centre, radius + GraphSheetStyle::kGlowBlur);
    QColor inner = fill;
    inner.setAlphaF(static_cast<float>(GraphSheetStyle::kGlowAlpha));
    QColor outer = inner;
    outer.setAlpha(0);
    glow.setColorAt(radius / (radius + GraphSheetStyle::kGlowBlur), inner);
    glow.setColorAt(1, outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius + GraphSheetStyle::kGlowBlur,
                        radius + GraphSheetStyle::kGlowBlur);
  }
  painter.setPen(QPen(QColor::fromRgba(hovered ? colors_.text : colors_.raised),
                      GraphSheetStyle::kRingWidth));
  painter.setBrush(fill);
  painter.drawEllipse(centre, radius - GraphSheetStyle::kRingWidth / 2,
                      radius - GraphSheetStyle::kRingWidth / 2);

  const QRectF column = GraphGeometry::columnOf(node, area);
  // The label hangs under the dot as laid out before the growth, 3 pixels below it.
  const double labelTop = column.top() + diameter + GraphGeometry::kLabelGap;
  const QRgb textColor = hovered ? colors_.text : linked ? colors_.textSecondary : colors_.textMuted;
  painter.setFont(graphLabelFont(hovered));
  painter.setPen(QColor::fromRgba(textColor));
  const double lineHeight = GraphSheetStyle::kLabelPx * GraphSheetStyle::kLabelLineHeight;
  const QStringList lines = labelOf(node).split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QRectF line(column.left(), labelTop + i * lineHeight, column.width(), lineHeight);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
  }
  painter.restore();
}

void LinkGraphCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_) {
    const QPointF moved = event->position() - *dragFrom_;
    if (moved.manhattanLength() > 3) dragged_ = true;
    if (dragged_) {
      pan_ = panAtDrag_ + moved;
      clampPan();
      update();
      return;
    }
  }
  const auto node = nodeAt(event->position());
  setHovered(node ? node->id : QString());
}

void LinkGraphCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_ = event->position();
  panAtDrag_ = pan_;
  dragged_ = false;
}

void LinkGraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragFrom_) return;
  const bool wasDrag = dragged_;
  dragFrom_.reset();
  dragged_ = false;
  if (wasDrag) return;
  if (const auto node = nodeAt(event->position())) emit nodeClicked(node->id);
}

void LinkGraphCanvas::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const double next = std::clamp(zoom_ * std::pow(GraphSheetStyle::kWheelStep, steps),
                                 GraphSheetStyle::kMinZoom, GraphSheetStyle::kMaxZoom);
  // The point under the pointer stays where it is.
  const QPointF at = event->position();
  const QPointF content = toContent(at);
  zoom_ = next;
  pan_ = at - content * zoom_;
  clampPan();
  update();
  event->accept();
}

void LinkGraphCanvas::clampPan() {
  const auto clampAxis = [](double value, double length, double scaled) {
    const double a = GraphSheetStyle::kPanSlack;
    const double b = length - GraphSheetStyle::kPanSlack - scaled;
    return std::clamp(value, std::min(a, b), std::max(a, b));
  };
  pan_ = QPointF(clampAxis(pan_.x(), width(), width() * zoom_),
                 clampAxis(pan_.y(), height(), height() * zoom_));
}

void LinkGraphCanvas::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  setHovered(QString());
}

void LinkGraphCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  clampPan();
}

}  // namespace nolvex
