#pragma once
// What a drawing's paint callback draws with: paths of lines and Béziers, filled or stroked, in
// the area's own points with the origin at its bottom-left corner and y upward.

#include <QPointF>

#include "utils/export/pdf/layout/PdfPageItems.h"
#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

class PdfVectorPainter {
 public:
  // Records into the items; a point (x, y) of the area lands at (left + x * scale,
  // bottom - y * scale) of the page.
  PdfVectorPainter(PdfPageItems& items, double left, double bottom, double scale);

  void setFillColor(PdfRgb color, double opacity = 1);
  void setStrokeColor(PdfRgb color, double opacity = 1);
  void setLineWidth(double width);
  void setLineCap(PdfLineCap cap);
  void setLineJoin(PdfLineJoin join);

  // The path being built.
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void closePath();
  void addRect(double x, double y, double width, double height);
  void addCircle(double centerX, double centerY, double radius);

  // Each draws the path built so far and starts a new one.
  void fill(bool evenOdd = false);
  void stroke();
  void fillAndStroke(bool evenOdd = false);

 private:
  QPointF mapped(double x, double y) const;
  void finish(bool filled, bool stroked, bool evenOdd);

  PdfPageItems& items_;
  double left_;
  double bottom_;
  double scale_;
  PdfPath path_;
  PdfRgb fillColor_ = kPdfBlack;
  double fillOpacity_ = 1;
  PdfRgb strokeColor_ = kPdfBlack;
  double strokeOpacity_ = 1;
  double lineWidth_ = 1;
  PdfLineCap cap_ = PdfLineCap::butt;
  PdfLineJoin join_ = PdfLineJoin::miter;
};

}  // namespace nolvex
