/*
 * Draws the note graph from cached images and turns pointer input into hover, click, pan and zoom.
 * GraphGeometry places notes in content coordinates, and pan_ and zoom_ map those to widget
 * pixels. paintEvent compares keys, rebuilds stale layers, stamps them and then draws the traced
 * or easing notes on top. A hover found here only goes out as hoverChanged; the traced look
 * appears when setView receives a view with that note hovered. The edge keys must be refreshed
 * before edges are drawn, since edgePath reads its index pairs from them.
 */
#include "widgets/palette/LinkGraphCanvas.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStaticText>
#include <QTextOption>
#include <QWheelEvent>
#include <QLineF>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/cells/Container.h"
#include "widgets/common/EasedValue.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/LiftedText.h"
#include "widgets/palette/GraphSheetStyle.h"

namespace nolvex {
namespace {

// Scales the colour's own alpha instead of replacing it: a colour at 0.5 asked for 0.60 comes out
// at 0.30.
QColor graphColorAt(QRgb rgb, double alpha) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
  return color;
}

QFont graphLabelFont(bool hovered) {
  QFont font;
  setLiftedPixelSize(font, GraphSheetStyle::kLabelPx);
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
  // Room for the full number of lines is taken, 10 × 1.2 × 2 = 24 pixels, so a one-line title can
  // also be hit in the blank line below it.
  const double labelHeight =
      GraphSheetStyle::kLabelPx * GraphSheetStyle::kLabelLineHeight * GraphSheetStyle::kLabelLines;
  return QRectF(column.left(), labelTop, column.width(), labelHeight).contains(point);
}

}  // namespace

LinkGraphCanvas::LinkGraphCanvas(Container& container, const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), container_(container), colors_(colors) {
  setObjectName(QStringLiteral("LinkGraphCanvas"));
  // Without tracking, move events come only while a button is held, and hover would not work.
  setMouseTracking(true);
  setFixedHeight(GraphSheetStyle::kAreaHeight);
}

LinkGraphCanvas::~LinkGraphCanvas() = default;

void LinkGraphCanvas::setView(const GraphSheetView& view) {
  // Must run before view_ is overwritten. A view that differs only in its hover keeps the layer,
  // so hovering does not repaint every note.
  if (view.graph.nodes != view_.graph.nodes) nodeLayer_ = QImage();
  view_ = view;
  const QString hovered = view_.hovered ? view_.hovered->id : QString();
  // Sends every other dot back to its resting size, including the one hovered before.
  for (auto it = growth_.begin(); it != growth_.end(); ++it) {
    it.value()->setTarget(it.key() == hovered ? GraphGeometry::kHoverGrowth : 0);
  }
  // Done apart from the loop because a note hovered for the first time has no entry yet; growthOf
  // creates it at 0.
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

// Only looks the growth up and never creates an entry; a note that has not been hovered counts as
// not grown.
double LinkGraphCanvas::shownDiameter(const GraphNode& node) const {
  const auto found = growth_.constFind(node.id);
  const double growth = found == growth_.cend() ? 0 : found.value()->value();
  return GraphGeometry::dotDiameter(node) + growth;
}

// The inverse of the painter's translate and scale. With a pan of 20 and a zoom of 2, widget x 120
// is content x (120 - 20) / 2 = 50.
QPointF LinkGraphCanvas::toContent(QPointF point) const {
  return (point - pan_) / zoom_;
}

std::optional<GraphNode> LinkGraphCanvas::nodeAt(QPointF point) const {
  const QPointF at = toContent(point);
  const QSizeF area = size();
  // Notes are painted in list order, so searching backwards meets the upper one first where two
  // overlap.
  for (auto it = view_.graph.nodes.crbegin(); it != view_.graph.nodes.crend(); ++it) {
    if (graphColumnHolds(*it, area, at)) return *it;
  }
  return std::nullopt;
}

// Stays quiet while the pointer moves within one note. hoveredId_ is what was last announced,
// while view_.hovered is what is painted; the two may differ until the next setView.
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
    next.edges = view_.graph.edges.size();
    next.nodes = view_.graph.nodes.size();
    // Maps ids to positions once, so resolving the edges needs no search through the notes for
    // each end.
    QHash<QString, int> indexOf;
    indexOf.reserve(view_.graph.nodes.size());
    for (int i = 0; i < view_.graph.nodes.size(); ++i) indexOf.insert(view_.graph.nodes[i].id, i);
    next.ends.reserve(view_.graph.edges.size());
    for (const GraphEdge& edge : view_.graph.edges) {
      // An end whose note is not in the list becomes -1, and edgePath leaves that edge out.
      next.ends.emplace_back(indexOf.value(edge.from, -1), indexOf.value(edge.to, -1));
    }
    next.size = size();
    next.zoom = zoom_;
    next.pan = pan_;
    return next;
  }();
  // Both layers follow the same curves and transform, so both are dropped together. The key is
  // stored first because edgePath reads its ends while a layer is painted.
  if (!(key == edgeKey_)) {
    edgeKey_ = key;
    litEdges_ = QImage();
    faintEdges_ = QImage();
  }
  // Every edge lit, or every edge faint with the traced note's own edges stroked over them.
  const bool tracing = view_.hovered.has_value();
  QImage& edges = tracing ? faintEdges_ : litEdges_;
  // Only the layer needed now is built; the other stays null until tracing starts or stops.
  if (edges.isNull()) edges = paintEdgeLayer(!tracing);
  painter.drawImage(QPoint(0, 0), edges);
  if (tracing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The layers already contain the pan and zoom and are stamped at the origin; strokes made
    // directly on the widget need the transform set here.
    painter.translate(pan_);
    painter.scale(zoom_, zoom_);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(litEdgePen());
    painter.drawPath(edgePath(view_.hovered->id));
    painter.restore();
  }

  // Every note at rest comes from one layer, drawn faint while another note is traced; the traced
  // note, its neighbours and any dot still easing are drawn over it as they are now.
  const NodeLayerKey layerKey{size(), zoom_, pan_, smallTextLifted()};
  if (nodeLayer_.isNull() || !(layerKey == nodeLayerKey_)) {
    nodeLayerKey_ = layerKey;
    paintNodeLayer();
  }
  // Dims the finished layer in one stamp, so tracing a note needs no repaint of the others.
  if (view_.hovered) painter.setOpacity(GraphSheetStyle::kDimmedOpacity);
  painter.drawImage(QPoint(0, 0), nodeLayer_);
  painter.setOpacity(1);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(pan_);
  painter.scale(zoom_, zoom_);
  for (const GraphNode& node : view_.graph.nodes) {
    const auto growth = growth_.constFind(node.id);
    // Holds until the growth is back at 0, so a dot just left is drawn while it shrinks; after
    // that the copy in the layer is enough.
    const bool easing = growth != growth_.cend() && growth.value()->value() > 0;
    if (easing || (view_.hovered && view_.lit.contains(node.id))) paintNode(painter, node);
  }
}

void LinkGraphCanvas::paintNodeLayer() {
  ++nodeLayerPaints_;
  const qreal ratio = devicePixelRatioF();
  // The image is sized in device pixels and told its ratio, so the drawing code keeps using widget
  // units: 700 units at a ratio of 2 make 1400 pixels.
  nodeLayer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  nodeLayer_.setDevicePixelRatio(ratio);
  nodeLayer_.fill(Qt::transparent);
  QPainter painter(&nodeLayer_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(pan_);
  painter.scale(zoom_, zoom_);
  // The widget's rectangle in content coordinates, used to skip notes outside it. With no pan and
  // a zoom of 2, a width of 700 shows content 0 to 350.
  const QRectF visible = QRectF(toContent(QPointF(0, 0)), toContent(QPointF(width(), height())));
  const QSizeF area = size();
  for (const GraphNode& node : view_.graph.nodes) {
    // Widened for the grown dot and lengthened by 10 × 1.2 × 2 + 8 = 32 for the label, so a note
    // whose dot is out of view still paints a label that reaches in.
    const QRectF column = GraphGeometry::columnOf(node, area).adjusted(
        -GraphGeometry::kHoverGrowth, 0, GraphGeometry::kHoverGrowth,
        GraphSheetStyle::kLabelPx * GraphSheetStyle::kLabelLineHeight * 2 + 8);
    if (!visible.intersects(column)) continue;
    paintNode(painter, node, true);
  }
}

QPen LinkGraphCanvas::litEdgePen() const {
  return QPen(graphColorAt(colors_.accent2, GraphSheetStyle::kLitEdgeAlpha),
              GraphSheetStyle::kLitEdgeWidth);
}

// Walks the stored index pairs in step with view_.graph.edges, so it holds only after paintEvent
// has refreshed edgeKey_ for this view. An empty id selects every edge. Gathering the curves in
// one path lets the caller stroke them together, so a translucent pen does not darken where they
// cross.
QPainterPath LinkGraphCanvas::edgePath(const QString& touching) const {
  const QSizeF area = size();
  QPainterPath path;
  for (std::size_t i = 0; i < edgeKey_.ends.size(); ++i) {
    const auto [from, to] = edgeKey_.ends[i];
    if (from < 0 || to < 0) continue;
    if (!touching.isEmpty()) {
      const GraphEdge& edge = view_.graph.edges[static_cast<qsizetype>(i)];
      if (edge.from != touching && edge.to != touching) continue;
    }
    const QPointF a = GraphGeometry::centreOf(view_.graph.nodes[from], area);
    const QPointF b = GraphGeometry::centreOf(view_.graph.nodes[to], area);
    path.moveTo(a);
    path.quadTo(GraphGeometry::edgeControlPoint(a, b, area), b);
  }
  return path;
}

QImage LinkGraphCanvas::paintEdgeLayer(bool lit) {
  ++edgeLayerPaints_;
  const qreal ratio = devicePixelRatioF();
  QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(ratio);
  layer.fill(Qt::transparent);
  QPainter painter(&layer);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(pan_);
  painter.scale(zoom_, zoom_);
  painter.setBrush(Qt::NoBrush);
  // Pen widths scale with the painter: the lit width of 1.5 is 3 widget pixels at a zoom of 2.
  painter.setPen(lit ? litEdgePen()
                     : QPen(graphColorAt(colors_.border, GraphSheetStyle::kFaintEdgeAlpha),
                            GraphSheetStyle::kFaintEdgeWidth));
  // One stroke for every edge.
  painter.drawPath(edgePath(QString()));
  return layer;
}

// Returns a reference into sprites_, good only until the next insertion or clearing, so use it at
// once. The scale is part of the key, so a new zoom draws a sharp sprite instead of stretching an
// old one.
const QImage& LinkGraphCanvas::dotSprite(double diameter, QRgb fill, QRgb ring) {
  const double scale = zoom_ * devicePixelRatioF();
  const QString key = QStringLiteral("%1:%2:%3:%4").arg(diameter).arg(fill).arg(ring).arg(scale);
  const auto found = sprites_.constFind(key);
  if (found != sprites_.cend()) return *found;
  // Each zoom level and each size during easing adds entries; dropping them all now and then
  // bounds the memory, and those still needed are redrawn.
  if (sprites_.size() > 512) sprites_.clear();
  // Leaves a pixel on each side for the smoothed rim. paintNode stamps into a box of the same
  // size, so the two sums must stay equal.
  const double box = diameter + 2;
  const int pixels = static_cast<int>(std::ceil(box * scale));
  QImage sprite(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::Antialiasing);
  // Uses the rounded size, so the drawing fills the image exactly: a box of 12 at scale 1.3 needs
  // 15.6, gets 16 pixels and is drawn at 16 / 12.
  painter.scale(pixels / box, pixels / box);
  painter.setPen(QPen(QColor::fromRgba(ring), GraphSheetStyle::kRingWidth));
  painter.setBrush(QColor::fromRgba(fill));
  // A pen is centred on its outline, so half the ring is taken off: a diameter of 10 gives a
  // radius of 4, and the ring of 2 ends at 5.
  const double radius = diameter / 2 - GraphSheetStyle::kRingWidth / 2;
  painter.drawEllipse(QPointF(box / 2, box / 2), radius, radius);
  painter.end();
  return *sprites_.insert(key, sprite);
}

const LinkGraphCanvas::Label& LinkGraphCanvas::labelOf(const GraphNode& node) {
  auto found = labels_.find(node.id);
  // A changed title or text lift makes the entry stale, and the insertion below replaces it.
  if (found != labels_.end() && found->title == node.title && found->lifted == smallTextLifted()) {
    return *found;
  }
  // The semi-bold face of a hovered label is a touch wider; wrap for it so the lines never jump.
  Label label;
  label.title = node.title;
  label.lifted = smallTextLifted();
  const QFont plain = graphLabelFont(false);
  for (const QString& line :
       elidedLines(node.title, graphLabelFont(true), static_cast<int>(GraphGeometry::kColumnWidth),
                   GraphSheetStyle::kLabelLines)
           .split(u'\n')) {
    QStaticText text(line);
    // Titles are shown literally, even when they look like markup.
    text.setTextFormat(Qt::PlainText);
    // Prepared in the plain face because only labels not hovered are drawn as static text; a
    // hovered one goes through drawText.
    text.prepare(QTransform(), plain);
    label.lines.append(text);
  }
  return *labels_.insert(node.id, label);
}

void LinkGraphCanvas::paintNode(QPainter& painter, const GraphNode& node, bool atRest) {
  const QSizeF area = size();
  // At rest the hover is ignored, as are dimming and growth, so the node layer stays usable
  // whichever note is traced.
  const bool hovered = !atRest && view_.hovered && view_.hovered->id == node.id;
  const bool linked = node.links > 0;
  painter.save();
  if (!atRest && graphNodeDimmed(view_, node.id)) {
    painter.setOpacity(GraphSheetStyle::kDimmedOpacity);
  }
  const QPointF centre = GraphGeometry::centreOf(node, area);
  const double diameter = atRest ? GraphGeometry::dotDiameter(node) : shownDiameter(node);
  const double radius = diameter / 2;
  const QColor fill =
      graphColorAt(node.color, linked ? 1.0 : GraphSheetStyle::kUnlinkedFillAlpha);
  if (hovered) {
    QRadialGradient glow(centre, radius + GraphSheetStyle::kGlowBlur);
    QColor inner = fill;
    inner.setAlphaF(static_cast<float>(GraphSheetStyle::kGlowAlpha));
    // The same colour at zero alpha, so the glow fades without shifting in hue.
    QColor outer = inner;
    outer.setAlpha(0);
    // Keeps the glow at full strength up to the dot's edge and fades it beyond: a radius of 10
    // with a blur of 10 puts this stop at 0.5.
    glow.setColorAt(radius / (radius + GraphSheetStyle::kGlowBlur), inner);
    glow.setColorAt(1, outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius + GraphSheetStyle::kGlowBlur,
                        radius + GraphSheetStyle::kGlowBlur);
  }
  if (hovered) {
    painter.setPen(QPen(QColor::fromRgba(colors_.text), GraphSheetStyle::kRingWidth));
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius - GraphSheetStyle::kRingWidth / 2,
                        radius - GraphSheetStyle::kRingWidth / 2);
  } else {
    // Thousands of dots share a handful of looks: each look is drawn once and stamped.
    const double box = diameter + 2;
    painter.drawImage(QRectF(centre.x() - box / 2, centre.y() - box / 2, box, box),
                      dotSprite(diameter, fill.rgba(), colors_.raised));
  }

  const QRectF column = GraphGeometry::columnOf(node, area);
  // The label hangs under the dot as laid out before the growth, 3 pixels below it.
  const double labelTop = column.top() + diameter + GraphGeometry::kLabelGap;
  const QRgb textColor = hovered ? colors_.text : linked ? colors_.textSecondary : colors_.textMuted;
  const QFont face = graphLabelFont(hovered);
  painter.setFont(face);
  painter.setPen(QColor::fromRgba(textColor));
  const double lineHeight = GraphSheetStyle::kLabelPx * GraphSheetStyle::kLabelLineHeight;
  const Label& label = labelOf(node);
  for (int i = 0; i < label.lines.size(); ++i) {
    const QRectF line(column.left(), labelTop + i * lineHeight, column.width(), lineHeight);
    if (hovered) {
      painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, label.lines[i].text());
      continue;
    }
    // Laid out once per title: thousands of labels repaint on every hover.
    const QSizeF size = label.lines[i].size();
    painter.drawStaticText(QPointF(line.center().x() - size.width() / 2,
                                   line.center().y() - size.height() / 2),
                           label.lines[i]);
  }
  painter.restore();
}

void LinkGraphCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_) {
    const QPointF moved = event->position() - *dragFrom_;
    // A small tremble still counts as a click: a move of (2, 1) sums to 3 and is ignored, (2, 2)
    // sums to 4 and starts a drag. Once started, it stays a drag even if the pointer returns.
    if (moved.manhattanLength() > 3) dragged_ = true;
    if (dragged_) {
      // Reckoned from the pan at the press, not from the last move, so distance lost to clamping
      // does not build up and the content follows again when the pointer comes back. Hover stays
      // as it was during the drag.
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
  // Remembered before the state is reset; the reset precedes the signal, so a slot that runs at
  // once finds no drag in progress. A release after a drag opens nothing.
  const bool wasDrag = dragged_;
  dragFrom_.reset();
  dragged_ = false;
  if (wasDrag) return;
  if (const auto node = nodeAt(event->position())) emit nodeClicked(node->id);
}

void LinkGraphCanvas::wheelEvent(QWheelEvent* event) {
  // A notch is 120 units. Finer devices send parts of one: 60 gives half a step, a factor of about
  // 1.07.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const double next = std::clamp(zoom_ * std::pow(GraphSheetStyle::kWheelStep, steps),
                                 GraphSheetStyle::kMinZoom, GraphSheetStyle::kMaxZoom);
  // The point under the pointer stays where it is.
  const QPointF at = event->position();
  // Must be read while the old zoom still holds. With the pointer at 100, no pan and a zoom going
  // from 1 to 1.15, the content point is 100 and the new pan is 100 - 115 = -15.
  const QPointF content = toContent(at);
  zoom_ = next;
  pan_ = at - content * zoom_;
  // The limits win over the fixed point, so near an edge the content may slip under the pointer.
  clampPan();
  update();
  event->accept();
}

void LinkGraphCanvas::clampPan() {
  const auto clampAxis = [](double value, double length, double scaled) {
    const double a = GraphSheetStyle::kPanSlack;
    const double b = length - GraphSheetStyle::kPanSlack - scaled;
    // The bounds can swap, and std::clamp needs them in order. A length of 400 at zoom 1 allows
    // -120 to 120; a length of 740 at 0.65 gives b = 740 - 120 - 481 = 139, above a, so the range
    // is 120 to 139.
    return std::clamp(value, std::min(a, b), std::max(a, b));
  };
  pan_ = QPointF(clampAxis(pan_.x(), width(), width() * zoom_),
                 clampAxis(pan_.y(), height(), height() * zoom_));
}

void LinkGraphCanvas::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // No move event follows once the pointer is outside, so the hover has to be cleared here.
  setHovered(QString());
}

void LinkGraphCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The pan limits depend on the widget's size, so a pan that was allowed before may now lie
  // outside them.
  clampPan();
}

}  // namespace nolvex
