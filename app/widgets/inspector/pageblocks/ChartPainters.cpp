/*
 * Turns a chart block's bars into geometry, text and painted pictures. The free functions hold the
 * arithmetic, and each painter keeps its own bars and works out the geometry anew in paint(), so
 * the size may differ from call to call. The pie's total is passed in from outside: it has to
 * match pieTotal(), which counts the same bars that pieArcs() draws, or the sweeps don't add up to
 * 360 degrees.
 */
#include "widgets/inspector/pageblocks/ChartPainters.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "theme/ChartPalette.h"
#include "widgets/inspector/pageblocks/TableStyle.h"

namespace nolvex {

namespace TB = TableStyle;

namespace {

// Spans below this are drawn with a range of 1, so bars that are all 0 give a flat line instead of
// a division by zero.
constexpr double kLineChartLeastRange = 0.0001;

}  // namespace

double chartBarScale(PageBlockKind kind, const QList<PageBlockBar>& bars) {
  if (kind == PageBlockKind::progress) return 100;
  double largest = 0;
  for (const PageBlockBar& bar : bars) largest = std::max(largest, bar.value);
  return largest;
}

double chartBarFill(double value, double scale) {
  // The negated comparison also turns away a NaN scale, which a plain scale <= 0 would let
  // through.
  if (!(scale > 0) || !std::isfinite(value)) return 0;
  // Against a scale of 100, a value of 130 gives 1 and -5 gives 0.
  return std::clamp(value / scale, 0.0, 1.0);
}

QString chartNumberText(double value) {
  // Whole doubles below this bound fit a qint64 exactly, so 3.0 becomes "3"; 2.5, larger values,
  // infinities and NaN take the general form.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return QString::number(static_cast<qint64>(value));
  }
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double pieTotal(const QList<PageBlockBar>& bars) {
  double total = 0;
  for (const PageBlockBar& bar : bars) {
    if (bar.value > 0) total += bar.value;
  }
  return total;
}

QRgb chartSlotColor(int position, bool dark) {
  return ChartPalette::slot(std::clamp(position, 0, ChartPalette::kSlots - 1), dark);
}

QList<QPointF> lineChartPoints(const QList<PageBlockBar>& bars, QSizeF size) {
  if (bars.isEmpty() || !(size.width() > 0) || !(size.height() > 0)) return {};
  // Both ends start at 0 so that the zero level stays in the chart: bars of 5 and 10 span 0 to 10,
  // which puts 5 halfway up.
  double low = 0;
  double high = 0;
  for (const PageBlockBar& bar : bars) {
    low = std::min(low, bar.value);
    high = std::max(high, bar.value);
  }
  double range = high - low;
  if (range < kLineChartLeastRange) range = 1;
  const double inset = TB::kLineChartInset;
  const double innerWidth = size.width() - 2 * inset;
  const double innerHeight = size.height() - 2 * inset;
  const int count = int(bars.size());
  QList<QPointF> points;
  points.reserve(count);
  for (int i = 0; i < count; ++i) {
    // A lone bar sits in the middle, as count - 1 would make the divisor 0.
    const double x = count == 1 ? inset + innerWidth / 2 : inset + i * innerWidth / (count - 1);
    const double y = inset + innerHeight - (bars.at(i).value - low) / range * innerHeight;
    points.append(QPointF(x, y));
  }
  return points;
}

QList<PieArc> pieArcs(const QList<PageBlockBar>& bars, double total) {
  if (!(total > 0)) return {};
  QList<PieArc> arcs;
  double start = 0;
  for (int i = 0; i < bars.size(); ++i) {
    const double value = bars.at(i).value;
    // A bar of 0 or less draws nothing but keeps its position's colour.
    if (!(value > 0)) continue;
    // Bars of 1, 0 and 3 with a total of 4 give position 0 a sweep of 90 from 0, and position 2 a
    // sweep of 270 from 90.
    const double sweep = value / total * 360.0;
    arcs.append({start, sweep, i});
    start += sweep;
  }
  return arcs;
}

LineChartPainter::LineChartPainter(QList<PageBlockBar> bars, QRgb line, QRgb grid)
    : bars_(std::move(bars)), line_(line), grid_(grid) {}

void LineChartPainter::paint(QPainter& painter, QSizeF size) const {
  const QList<QPointF> points = lineChartPoints(bars_, size);
  if (points.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double inset = TB::kLineChartInset;
  const double innerWidth = size.width() - 2 * inset;
  const double innerHeight = size.height() - 2 * inset;
  const QColor grid = QColor::fromRgba(grid_);
  for (int i = 0; i < 3; ++i) {
    // On whole pixel rows, so that each line stays one crisp pixel.
    const double y = std::floor(inset + i * innerHeight / 2);
    painter.fillRect(QRectF(inset, y, innerWidth, TB::kLineChartGrid), grid);
  }
  const QColor ink = QColor::fromRgba(line_);
  QPainterPath path(points.first());
  for (int i = 1; i < points.size(); ++i) path.lineTo(points.at(i));
  painter.setPen(QPen(ink, TB::kLineChartStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  for (const QPointF& point : points) {
    painter.drawEllipse(point, TB::kLineChartDot, TB::kLineChartDot);
  }
  painter.restore();
}

PieChartPainter::PieChartPainter(QList<PageBlockBar> bars, double total, bool dark, QRgb ring)
    : bars_(std::move(bars)), total_(total), dark_(dark), ring_(ring) {}

void PieChartPainter::paint(QPainter& painter, QSizeF size) const {
  if (!(size.width() > 0) || !(size.height() > 0)) return;
  const double outer = std::min(size.width(), size.height()) / 2 - TB::kPieMargin;
  if (!(outer > 0)) return;
  // A pen straddles its path, so the circle runs through the middle of the ring and the stroke's
  // outer edge lands on outer.
  const double middle = outer - TB::kPieRing / 2;
  const QPointF centre(size.width() / 2, size.height() / 2);
  const QRectF circle(centre.x() - middle, centre.y() - middle, 2 * middle, 2 * middle);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const QList<PieArc> arcs = pieArcs(bars_, total_);
  if (arcs.isEmpty()) {
    painter.setPen(QPen(QColor::fromRgba(ring_), TB::kPieRing));
    painter.drawEllipse(circle);
    painter.restore();
    return;
  }
  for (const PieArc& arc : arcs) {
    // Qt counts from three o'clock, anticlockwise.
    QPainterPath path;
    // A start of 90 becomes Qt's angle 0, and the negated sweep turns clockwise. Without this
    // move, arcTo() would first draw a line from the path's origin.
    path.arcMoveTo(circle, 90 - arc.start);
    path.arcTo(circle, 90 - arc.start, -arc.sweep);
    // Round caps would spill over into the neighbouring arcs.
    painter.setPen(QPen(QColor::fromRgba(chartSlotColor(arc.position, dark_)), TB::kPieRing,
                        Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(path);
  }
  painter.restore();
}

}  // namespace nolvex
