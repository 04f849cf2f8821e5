#pragma once
// How a chart block's numbers are drawn: the bar scale and fills, the number text, and the line
// and pie painters, which paint into any painter (a widget or an image).

#include <QList>
#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include "models/page/PageBlock.h"

class QPainter;

namespace nolvex {

// What a bar's fill is measured against: 100 for progress, else the largest value, at least 0.
double chartBarScale(PageBlockKind kind, const QList<PageBlockBar>& bars);
// The filled share of a bar's track, 0 … 1; empty when the scale is 0.
double chartBarFill(double value, double scale);
// A whole value without a decimal point, any other in its shortest round-trip decimal form.
QString chartNumberText(double value);
// The sum of the values above 0.
double pieTotal(const QList<PageBlockBar>& bars);
// The slot colour of a bar's position in its list; the ninth bar on shares the eighth colour.
QRgb chartSlotColor(int position, bool dark);

// The points of a line chart drawn into that size; none without bars or room.
QList<QPointF> lineChartPoints(const QList<PageBlockBar>& bars, QSizeF size);

// One arc of a pie: degrees clockwise from twelve o'clock, and the bar's position in the list.
struct PieArc {
  double start = 0;
  double sweep = 0;
  int position = 0;
};
// The arcs of the bars above 0; none when the total is not above 0.
QList<PieArc> pieArcs(const QList<PageBlockBar>& bars, double total);

class LineChartPainter {
 public:
  LineChartPainter(QList<PageBlockBar> bars, QRgb line, QRgb grid);
  void paint(QPainter& painter, QSizeF size) const;

 private:
  QList<PageBlockBar> bars_;
  QRgb line_;
  QRgb grid_;
};

class PieChartPainter {
 public:
  PieChartPainter(QList<PageBlockBar> bars, double total, bool dark, QRgb ring);
  void paint(QPainter& painter, QSizeF size) const;

 private:
  QList<PageBlockBar> bars_;
  double total_;
  bool dark_;
  QRgb ring_;
};

}  // namespace nolvex
