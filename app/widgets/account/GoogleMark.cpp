/*
 * Draws a G from four coloured ring arcs and a bar in fixed design units, which the static paint()
 * scales to the wanted side, for this widget or for another painter.
 */
#include "widgets/account/GoogleMark.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace nolvex {

namespace {

// The mark is drawn in a 40 by 40 design square, with angles measured clockwise from the
// positive x axis.
constexpr double kMarkDesignSide = 40;
constexpr double kMarkRingRadius = 16;
// Centred on a radius of 16, the stroke covers radii 12 to 20 and so just touches the edges of the
// 40-unit square.
constexpr double kMarkRingStroke = 8;
constexpr QPointF kMarkCentre{20, 20};
constexpr QRgb kMarkBlue = 0xFF4285F4;

struct MarkArc {
  QRgb colour;
  double fromDegrees;
  double sweepDegrees;
};

// Clockwise, the arcs run -152 to -44, 152 to 208 (the same direction as -152), 48 to 152 and 0 to
// 48. They meet end to end and leave -44 to 0 open as the gap of the G.
constexpr std::array<MarkArc, 4> kMarkArcs{{
    {0xFFEA4335, -152, 108},
    {0xFFFBBC05, 152, 56},
    {0xFF34A853, 48, 104},
    {kMarkBlue, 0, 48},
}};

const QRectF kMarkBar{QPointF(20, 16), QPointF(39.8, 24)};

}  // namespace

GoogleMark::GoogleMark(double size, QWidget* parent) : QWidget(parent), size_(size) {
  setAttribute(Qt::WA_TranslucentBackground);
  const int side = static_cast<int>(std::ceil(size));
  setFixedSize(side, side);
}

QSize GoogleMark::sizeHint() const {
  const int side = static_cast<int>(std::ceil(size_));
  return {side, side};
}

void GoogleMark::paint(QPainter& painter, double side) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(side / kMarkDesignSide, side / kMarkDesignSide);
  const QRectF ring(kMarkCentre.x() - kMarkRingRadius, kMarkCentre.y() - kMarkRingRadius,
                    2 * kMarkRingRadius, 2 * kMarkRingRadius);
  for (const MarkArc& arc : kMarkArcs) {
    QPen pen(QColor::fromRgba(arc.colour), kMarkRingStroke);
    // Qt's default square cap would lengthen each end by half the stroke, 4 units, into the
    // neighbouring colour or the gap.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The painter's angles run counter-clockwise in sixteenths of a degree.
    painter.drawArc(ring, static_cast<int>(std::lround(-arc.fromDegrees * 16)),
                    static_cast<int>(std::lround(-arc.sweepDegrees * 16)));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kMarkBlue));
  painter.drawRect(kMarkBar);
  painter.restore();
}

void GoogleMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, size_);
}

}  // namespace nolvex
