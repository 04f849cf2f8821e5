/*
 * Draws the connections between board items as ropes with an arrowhead and an optional label, and
 * the dashed line of a connection still being pulled. Rope geometry is worked out in board units
 * from the item rectangles and mapped to the screen through the viewport; stroke widths,
 * arrowheads and labels are in screen units and do not grow with zoom. For each rope, paint picks
 * the colour and style, the rope is dropped if out of reach, and then cord, arrowhead and label
 * are drawn in that order.
 */
#include "widgets/board/ConnectionPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "models/board/BoardConnectionStyle.h"
#include "models/board/BoardItemX.h"
#include "models/board/ConnectionGeometry.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {

namespace {

using CM = ConnectionPainterMetrics;

QFont connectionLabelFont() {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(CM::kLabelPx));
  font.setWeight(QFont::DemiBold);
  return font;
}

QPen cordPen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The part of the device a rope must reach to be drawn, grown by what may stand out of its
// control points: the halo, the arrowhead and half a label pill.
QRectF connectionRopeReach(const QPainter& painter) {
  const QRectF area = painter.hasClipping()
                          ? painter.clipBoundingRect()
                          : QRectF(0, 0, painter.device()->width(), painter.device()->height());
  // A pill is its text plus padding on both sides, so half of one is half the text and a single
  // padding.
  const double grow = CM::kLabelMaxWidth / 2 + CM::kPillPadX + CM::kArrowLength + CM::kHaloExtra;
  return area.adjusted(-grow, -grow, grow, grow);
}

// Compared edge to edge, so a straight level or upright rope (a rectangle without height or
// width) still counts.
bool connectionInReach(const QPainterPath& path, const QRectF& reach) {
  // A Bezier curve stays within the hull of its control points, so this cheap rectangle cannot
  // miss a part of the rope.
  const QRectF hull = path.controlPointRect();
  return hull.right() >= reach.left() && hull.left() <= reach.right() &&
         hull.bottom() >= reach.top() && hull.top() <= reach.bottom();
}

// The runs of a rope's flattened line that come within reach: a rope crossing the canvas from far
// off is stroked only where it can be seen, which keeps the cost of a frame to what it shows.
QPainterPath connectionPartInReach(const QPainterPath& path, const QRectF& reach) {
  // A rope wholly within reach keeps its true curve and skips the flattening.
  if (reach.contains(path.controlPointRect())) return path;
  QPainterPath kept;
  for (const QPolygonF& line : path.toSubpathPolygons()) {
    bool running = false;
    for (qsizetype i = 1; i < line.size(); ++i) {
      const QPointF a = line[i - 1];
      const QPointF b = line[i];
      // Compares the segment's bounding box, so it may keep a segment that only passes a corner
      // but does not lose a visible one. With a reach from (0, 0) to (100, 100), the segment from
      // (-30, 20) to (20, -30) is kept though it misses the area.
      const bool near = std::max(a.x(), b.x()) >= reach.left() &&
                        std::min(a.x(), b.x()) <= reach.right() &&
                        std::max(a.y(), b.y()) >= reach.top() &&
                        std::min(a.y(), b.y()) <= reach.bottom();
      if (!near) {
        running = false;
        continue;
      }
      // Only a new run starts with a move, so neighbouring segments stay joined. Segments near,
      // near, far, near give two runs.
      if (!running) kept.moveTo(a);
      kept.lineTo(b);
      running = true;
    }
  }
  return kept;
}

}  // namespace

// Gives the one-line text and its pill around the centre, or nothing for a blank label. Line
// breaks become spaces and long text is elided. Text 60 wide with a padding of 8 gives a pill of
// 76, which around x 200 starts at 162.
std::optional<ConnectionLabelBox> connectionLabelBox(const QString& label, QPointF centre) {
  const QString trimmed = label.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QFontMetricsF metrics(connectionLabelFont());
  QString line = trimmed;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  line = metrics.elidedText(line, Qt::ElideRight, CM::kLabelMaxWidth);
  const double width = std::min(metrics.horizontalAdvance(line), CM::kLabelMaxWidth);
  const double height = CM::kLabelPx * CM::kLabelLineHeight;
  const QSizeF pill(width + 2 * CM::kPillPadX, height + 2 * CM::kPillPadY);
  return ConnectionLabelBox{
      line, QRectF(centre.x() - pill.width() / 2, centre.y() - pill.height() / 2, pill.width(),
                   pill.height())};
}

void ConnectionPainter::paint(QPainter& painter) const {
  const QRectF reach = connectionRopeReach(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (connections && itemsById) {
    for (const BoardConnection& connection : *connections) {
      const auto from = itemsById->constFind(connection.fromItemId);
      const auto to = itemsById->constFind(connection.toItemId);
      // A connection whose item is not in the map has no end to draw to and is skipped.
      if (from == itemsById->cend() || to == itemsById->cend()) continue;
      const bool selected = selectedConnectionId && *selectedConnectionId == connection.id;
      QColor colour = cordColour;
      // The accent of a selected rope wins over its own colour, which wins over the default.
      if (selected) {
        colour = accentColour;
      } else if (connection.colorValue) {
        colour = QColor::fromRgba(static_cast<QRgb>(*connection.colorValue));
      }
      const QRectF fromRect = BoardItemX::rect(*from);
      const QRectF toRect = BoardItemX::rect(*to);
      if (BoardConnectionStyleX::connectionStyle(connection) == BoardConnectionStyle::elbow) {
        paintElbowRope(painter, connection, fromRect, toRect, colour, selected, reach);
      } else {
        paintRope(painter, connection, fromRect, toRect, colour, selected, reach);
      }
    }
  }
  if (pendingFrom && pendingTo) paintPending(painter);
  painter.restore();
}

void ConnectionPainter::paintRope(QPainter& painter, const BoardConnection& connection,
                                  const QRectF& from, const QRectF& to, const QColor& colour,
                                  bool selected, const QRectF& reach) const {
  const ConnectionGeometry board =
      connectionGeometry(from, to, BoardConnectionStyleX::connectionStyle(connection));
  const ConnectionGeometry screen{viewport.boardToScreen(board.start),
                                  viewport.boardToScreen(board.end),
                                  viewport.boardToScreen(board.startControl),
                                  viewport.boardToScreen(board.endControl)};
  // Mapping the control points maps the whole curve, as long as the viewport mapping is affine.
  QPainterPath path(screen.start);
  path.cubicTo(screen.startControl, screen.endControl, screen.end);
  if (!connectionInReach(path, reach)) return;
  strokeCord(painter, connectionPartInReach(path, reach), colour, selected);
  // The line from the last control point to the end is the curve's tangent there, so the arrowhead
  // points along the rope.
  paintArrowhead(painter, screen.endControl, screen.end, colour);
  paintLabel(painter, connection.label, pointOnConnection(screen, 0.5));
}

void ConnectionPainter::paintElbowRope(QPainter& painter, const BoardConnection& connection,
                                       const QRectF& from, const QRectF& to,
                                       const QColor& colour, bool selected,
                                       const QRectF& reach) const {
  QList<QPointF> points = elbowPoints(from, to);
  // The arrowhead below needs the last two points.
  if (points.size() < 2) return;
  for (QPointF& point : points) point = viewport.boardToScreen(point);
  QPainterPath path(points.first());
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  if (!connectionInReach(path, reach)) return;
  strokeCord(painter, connectionPartInReach(path, reach), colour, selected);
  paintArrowhead(painter, points[points.size() - 2], points.last(), colour);
  paintLabel(painter, connection.label,
             viewport.boardToScreen(connectionLabelAnchor(from, to, BoardConnectionStyle::elbow)));
}

void ConnectionPainter::strokeCord(QPainter& painter, const QPainterPath& path,
                                   const QColor& colour, bool selected) const {
  // drawPath also fills with the current brush, and the arrowhead or label of the rope before has
  // left one set.
  painter.setBrush(Qt::NoBrush);
  if (selected) {
    QColor halo = accentColour;
    halo.setAlphaF(CM::kHaloOpacity);
    // Drawn first and wider than the cord, so half of kHaloExtra shows on either side of it.
    painter.setPen(cordPen(halo, CM::kHaloExtra + CM::kSelectedCordWidth));
    painter.drawPath(path);
  }
  painter.setPen(cordPen(colour, selected ? CM::kSelectedCordWidth : CM::kCordWidth));
  painter.drawPath(path);
}

void ConnectionPainter::paintArrowhead(QPainter& painter, QPointF from, QPointF tip,
                                       const QColor& colour) const {
  const QPointF d = tip - from;
  // Two points this close give no usable direction, so no arrowhead is drawn.
  if (std::hypot(d.x(), d.y()) < 0.001) return;
  // The wings lie kArrowLength back from the tip, turned by the spread to either side. With the
  // tip at (100, 50), a rope coming from the left, a length of 10 and a spread of 0.5 radians,
  // they fall at about (91.2, 54.8) and (91.2, 45.2).
  const double a = std::atan2(d.y(), d.x());
  const auto wing = [&](double angle) {
    return tip - CM::kArrowLength * QPointF(std::cos(angle), std::sin(angle));
  };
  const QPointF corners[3] = {tip, wing(a - CM::kArrowSpread), wing(a + CM::kArrowSpread)};
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(corners, 3);
}

void ConnectionPainter::paintLabel(QPainter& painter, const QString& label,
                                   QPointF centre) const {
  const std::optional<ConnectionLabelBox> box = connectionLabelBox(label, centre);
  if (!box) return;
  QColor border = cordColour;
  border.setAlphaF(CM::kPillBorderOpacity);
  painter.setPen(QPen(border, 1));
  painter.setBrush(labelFill);
  painter.drawRoundedRect(box->pill, CM::kPillRadius, CM::kPillRadius);
  painter.setFont(connectionLabelFont());
  painter.setPen(labelInk);
  // The box undoes the pill's padding; the extra 1 leaves room for rounding in the measured width.
  const QRectF textBox(box->pill.left() + CM::kPillPadX, box->pill.top() + CM::kPillPadY,
                       box->pill.width() - 2 * CM::kPillPadX + 1,
                       CM::kLabelPx * CM::kLabelLineHeight);
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, box->text);
}

void ConnectionPainter::paintPending(QPainter& painter) const {
  const QPointF a = viewport.boardToScreen(*pendingFrom);
  // pendingFrom is in board units and gets mapped, while pendingTo is used as a screen point
  // already.
  const QPointF d = *pendingTo - a;
  const double length = std::hypot(d.x(), d.y());
  // Also keeps the division below away from zero.
  if (length < 1) return;
  const QPointF u = d / length;
  painter.setPen(cordPen(accentColour, CM::kPendingWidth));
  // The last dash is cut at the end point. With dashes of 6 and gaps of 4, a length of 25 gives 0
  // to 6, 10 to 16 and 20 to 25.
  for (double s = 0; s < length; s += CM::kDash + CM::kDashGap) {
    painter.drawLine(a + u * s, a + u * std::min(s + CM::kDash, length));
  }
}

}  // namespace nolvex
