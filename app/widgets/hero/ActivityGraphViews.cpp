/*
 * Paints two small graphs straight from stored numbers. Each setter compares, stores and asks for
 * a repaint; each paint handler then has a layout function turn the numbers and the widget's
 * current size into shapes. No shapes are stored, so a resize needs no extra handling here.
 */
#include "widgets/hero/ActivityGraphViews.h"

#include <QPainter>
#include <QPainterPath>

#include "models/dashboard/ActivityGraphs.h"
#include "widgets/hero/FrostedSurface.h"

namespace nolvex {

namespace {
// Only a preferred width: the Expanding policy lets a layout make either graph wider or narrower.
constexpr int kGraphHintWidth = 280;
}  // namespace

Sparkline::Sparkline(QWidget* parent) : QWidget(parent) {
  setFixedHeight(static_cast<int>(ActivityGraphStyle::kSparkHeight));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool Sparkline::setValues(std::vector<double> values, QRgb color) {
  // The comparison is exact, so a list holding a NaN never equals itself and asks for a repaint
  // each time.
  if (values == values_ && color == color_) return false;
  values_ = std::move(values);
  color_ = color;
  update();
  return true;
}

QSize Sparkline::sizeHint() const {
  return {kGraphHintWidth, static_cast<int>(ActivityGraphStyle::kSparkHeight)};
}

void Sparkline::paintEvent(QPaintEvent*) {
  const SparkGeometry geometry = sparkGeometry(values_, QSizeF(size()));
  if (geometry.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A baseline replaces the whole graph: one faint line, with no area or dot.
  if (geometry.baseline) {
    painter.setPen(QPen(heroAlpha(color_, ActivityGraphStyle::kSparkBaseOpacity),
                        ActivityGraphStyle::kSparkBaseWidth));
    painter.drawLine(*geometry.baseline);
    return;
  }
  QPainterPath line;
  line.moveTo(geometry.points.front());
  for (std::size_t i = 1; i < geometry.points.size(); ++i) line.lineTo(geometry.points[i]);
  // The area starts as a copy and gets the bottom corners added, so the stroke below follows only
  // the values and not the sides of the filled shape.
  QPainterPath area = line;
  area.lineTo(width(), height());
  area.lineTo(0, height());
  area.closeSubpath();
  painter.fillPath(area, heroAlpha(color_, ActivityGraphStyle::kSparkAreaOpacity));
  QPen pen(QColor::fromRgba(color_), ActivityGraphStyle::kSparkLineWidth);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.strokePath(line, pen);
  // Without this the dot would get an outline and grow past its radius. It is drawn last, over the
  // line's end, and marks the newest value.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(color_));
  painter.drawEllipse(geometry.points.back(), ActivityGraphStyle::kSparkDotRadius,
                      ActivityGraphStyle::kSparkDotRadius);
}

ActivityGrid::ActivityGrid(QWidget* parent) : QWidget(parent) {
  setFixedHeight(static_cast<int>(ActivityGraphStyle::kGridHeight));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool ActivityGrid::setCounts(std::vector<int> counts, QRgb color) {
  // Returning early leaves the list untouched and tells the caller that no repaint is coming.
  if (counts == counts_ && color == color_) return false;
  counts_ = std::move(counts);
  color_ = color;
  update();
  return true;
}

QSize ActivityGrid::sizeHint() const {
  return {kGraphHintWidth, static_cast<int>(ActivityGraphStyle::kGridHeight)};
}

void ActivityGrid::paintEvent(QPaintEvent*) {
  const auto squares = activityGridSquares(counts_, QSizeF(size()));
  if (squares.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Leaves the squares without outlines, so the opacity each one carries is the only thing that
  // sets its shade.
  painter.setPen(Qt::NoPen);
  for (const GridSquare& square : squares) {
    painter.setBrush(heroAlpha(color_, square.opacity));
    painter.drawRoundedRect(square.square, ActivityGraphStyle::kGridRadius,
                            ActivityGraphStyle::kGridRadius);
  }
}

}  // namespace nolvex
