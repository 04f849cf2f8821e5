/*
 * Records drawing calls as shape items instead of painting at once. Path calls map their points to
 * the page and collect them in path_; fill, stroke or both then turn that path into one item with
 * the colours, width, cap and join set at that moment. Those settings last for later paths, while
 * the path starts empty again.
 */
#include "utils/export/pdf/layout/PdfVectorPainter.h"

#include <QRectF>

namespace nolvex {

PdfVectorPainter::PdfVectorPainter(PdfPageItems& items, double left, double bottom, double scale)
    : items_(items), left_(left), bottom_(bottom), scale_(scale) {}

void PdfVectorPainter::setFillColor(PdfRgb color, double opacity) {
  fillColor_ = color;
  fillOpacity_ = opacity;
}

void PdfVectorPainter::setStrokeColor(PdfRgb color, double opacity) {
  strokeColor_ = color;
  strokeOpacity_ = opacity;
}

void PdfVectorPainter::setLineWidth(double width) {
  lineWidth_ = width;
}

void PdfVectorPainter::setLineCap(PdfLineCap cap) {
  cap_ = cap;
}

void PdfVectorPainter::setLineJoin(PdfLineJoin join) {
  join_ = join;
}

// Flips the y axis: with left 10, bottom 200 and scale 2, the point (5, 30) lands at (20, 140).
QPointF PdfVectorPainter::mapped(double x, double y) const {
  return {left_ + x * scale_, bottom_ - y * scale_};
}

void PdfVectorPainter::moveTo(double x, double y) {
  path_.push_back({PdfPathSegment::Kind::move, mapped(x, y)});
}

void PdfVectorPainter::lineTo(double x, double y) {
  path_.push_back({PdfPathSegment::Kind::line, mapped(x, y)});
}

void PdfVectorPainter::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  // The segment takes its end point first and the two control points after it, unlike the order of
  // the parameters.
  path_.push_back({PdfPathSegment::Kind::curve, mapped(x3, y3), mapped(x1, y1), mapped(x2, y2)});
}

void PdfVectorPainter::closePath() {
  path_.push_back({PdfPathSegment::Kind::close, {}});
}

void PdfVectorPainter::addRect(double x, double y, double width, double height) {
  // With y upward, y + height is the upper edge, so it maps to the top-left corner that QRectF
  // expects first.
  const PdfPath rect = pdfRectPath(QRectF(mapped(x, y + height), mapped(x + width, y)));
  path_.insert(path_.end(), rect.begin(), rect.end());
}

void PdfVectorPainter::addCircle(double centerX, double centerY, double radius) {
  const PdfPath circle = pdfEllipsePath(QRectF(mapped(centerX - radius, centerY + radius),
                                               mapped(centerX + radius, centerY - radius)));
  path_.insert(path_.end(), circle.begin(), circle.end());
}

void PdfVectorPainter::fill(bool evenOdd) {
  finish(true, false, evenOdd);
}

void PdfVectorPainter::stroke() {
  finish(false, true, false);
}

void PdfVectorPainter::fillAndStroke(bool evenOdd) {
  finish(true, true, evenOdd);
}

void PdfVectorPainter::finish(bool filled, bool stroked, bool evenOdd) {
  // Without a path no item is added, so a second fill in a row draws nothing.
  if (path_.empty()) return;
  PdfShapeItem shape;
  shape.path = std::move(path_);
  // A moved-from vector has no promised content, so it is cleared before the next path.
  path_.clear();
  if (filled) {
    shape.fill = fillColor_;
    shape.fillOpacity = fillOpacity_;
  }
  if (stroked) {
    // The points are already scaled when mapped, but the width is not, so it is scaled here.
    shape.stroke = PdfStroke{lineWidth_ * scale_, strokeColor_};
    shape.strokeOpacity = strokeOpacity_;
  }
  shape.cap = cap_;
  shape.join = join_;
  shape.evenOdd = evenOdd;
  shape.tag = "drawing";
  items_.push_back(PdfPageItem{std::move(shape)});
}

}  // namespace nolvex
