/*
 * Measures, moves and scales the items of a laid-out page and builds the paths of simple shapes.
 * Each visit names one lambda for each alternative of the variant, so a new alternative does not
 * compile until it is handled here. The list functions work item by item, and the per-item
 * functions call them again for nested items, so a clipped group changes together with what it
 * holds. Paths built here are closed, and pdfFilledShape can wrap a path as an item.
 */
#include "utils/export/pdf/layout/PdfPageItems.h"

#include <algorithm>

#include "utils/export/pdf/layout/PdfOverloaded.h"

namespace nolvex {
namespace {

// The distance of a cubic Bézier's control points from the corner for a quarter circle.
constexpr double kPdfQuarterCircleKappa = 0.5522847498;

// Takes the box of all end points and control points. A Bézier curve stays inside the hull of
// those points, so the box can be larger than the curve but not smaller. A path without points
// gives an empty rectangle at the origin.
QRectF pdfPathBounds(const PdfPath& path) {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  const auto include = [&](const QPointF& point) {
    // The first point sets all four edges. Starting from the zeros instead would pull the origin
    // in: a path from (50, 50) to (80, 90) would get a left edge of 0.
    if (first) {
      left = right = point.x();
      top = bottom = point.y();
      first = false;
      return;
    }
    left = std::min(left, point.x());
    right = std::max(right, point.x());
    top = std::min(top, point.y());
    bottom = std::max(bottom, point.y());
  };
  for (const PdfPathSegment& segment : path) {
    // A close has no point of its own; its default (0, 0) would stretch the box to the origin.
    if (segment.kind == PdfPathSegment::Kind::close) continue;
    include(segment.to);
    if (segment.kind == PdfPathSegment::Kind::curve) {
      include(segment.control1);
      include(segment.control2);
    }
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF pdfScaledRect(const QRectF& rect, double factor) {
  return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor,
                rect.height() * factor);
}

void scaleOnePdfItem(PdfPageItem& item, double factor) {
  std::visit(PdfOverloaded{
                 [&](PdfTextItem& text) {
                   text.box = pdfScaledRect(text.box, factor);
                   text.baseline *= factor;
                   // The shaped glyphs need no change, because their positions are stored divided
                   // by the text size and so follow it.
                   text.style.size *= factor;
                   text.style.letterSpacing *= factor;
                 },
                 [&](PdfShapeItem& shape) {
                   for (PdfPathSegment& segment : shape.path) {
                     segment.to *= factor;
                     segment.control1 *= factor;
                     segment.control2 *= factor;
                   }
                   shape.stroke.width *= factor;
                 },
                 [&](PdfImageItem& image) { image.box = pdfScaledRect(image.box, factor); },
                 [&](PdfFieldItem& field) {
                   field.box = pdfScaledRect(field.box, factor);
                   field.field.textSize *= factor;
                   // The appearance is placed from the widget's corner, so scaling it about its
                   // own origin keeps it in step with the box.
                   scalePdfItems(field.appearance, factor);
                 },
                 [&](PdfClipItem& clip) {
                   clip.clip = pdfScaledRect(clip.clip, factor);
                   clip.radius *= factor;
                   scalePdfItems(clip.items, factor);
                 },
                 [&](PdfMarkItem& mark) { mark.box = pdfScaledRect(mark.box, factor); },
             },
             item.value);
}

// Moves only what is in the coordinates of the list. A field's appearance stays as it is because
// it is relative to the box and follows it, while a clip's items share the clip's coordinates and
// have to move with it.
void translateOnePdfItem(PdfPageItem& item, const QPointF& offset) {
  std::visit(PdfOverloaded{
                 [&](PdfTextItem& text) {
                   text.box.translate(offset);
                   text.baseline += offset.y();
                 },
                 [&](PdfShapeItem& shape) {
                   for (PdfPathSegment& segment : shape.path) {
                     segment.to += offset;
                     segment.control1 += offset;
                     segment.control2 += offset;
                   }
                 },
                 [&](PdfImageItem& image) { image.box.translate(offset); },
                 [&](PdfFieldItem& field) { field.box.translate(offset); },
                 [&](PdfClipItem& clip) {
                   clip.clip.translate(offset);
                   translatePdfItems(clip.items, offset.x(), offset.y());
                 },
                 [&](PdfMarkItem& mark) { mark.box.translate(offset); },
             },
             item.value);
}

}  // namespace

QRectF pdfItemBounds(const PdfPageItem& item) {
  return std::visit(PdfOverloaded{
                        [](const PdfTextItem& text) { return text.box; },
                        [](const PdfShapeItem& shape) {
                          // A stroke is centred on its path, so half its width lies outside: a
                          // width of 3 adds 1.5 on each side. A stroke that is not visible adds
                          // nothing.
                          const double half = shape.stroke.visible() ? shape.stroke.width / 2 : 0;
                          return pdfPathBounds(shape.path).adjusted(-half, -half, half, half);
                        },
                        [](const PdfImageItem& image) { return image.box; },
                        [](const PdfFieldItem& field) { return field.box; },
                        [](const PdfClipItem& clip) { return clip.clip; },
                        [](const PdfMarkItem& mark) { return mark.box; },
                    },
                    item.value);
}

bool pdfItemCuttable(const PdfPageItem& item) {
  if (const auto* shape = std::get_if<PdfShapeItem>(&item.value)) return shape->cuttable;
  // A mark draws nothing, so a cut through it shows nowhere. A clipped group stays whole even when
  // the shapes inside it are cuttable.
  return std::holds_alternative<PdfMarkItem>(item.value);
}

void translatePdfItems(PdfPageItems& items, double dx, double dy) {
  if (dx == 0 && dy == 0) return;
  const QPointF offset(dx, dy);
  for (PdfPageItem& item : items) translateOnePdfItem(item, offset);
}

void scalePdfItems(PdfPageItems& items, double factor) {
  for (PdfPageItem& item : items) scaleOnePdfItem(item, factor);
}

// The stroke keeps its default. The tag is stored as a bare pointer, so its text must outlive the
// item, as a string literal does.
PdfPageItem pdfFilledShape(PdfPath path, PdfRgb color, const char* tag, bool cuttable,
                           double opacity) {
  PdfShapeItem shape;
  shape.path = std::move(path);
  shape.fill = color;
  shape.fillOpacity = opacity;
  shape.cuttable = cuttable;
  shape.tag = tag;
  return PdfPageItem{std::move(shape)};
}

PdfPath pdfRectPath(const QRectF& rect) {
  using Kind = PdfPathSegment::Kind;
  return {{Kind::move, rect.topLeft()},
          {Kind::line, rect.topRight()},
          {Kind::line, rect.bottomRight()},
          {Kind::line, rect.bottomLeft()},
          {Kind::close, {}}};
}

PdfPath pdfRoundedRectPath(const QRectF& rect, double radius) {
  // Half the shorter side is the most a corner can take before two arcs overlap: a radius of 50 on
  // a 100 by 20 rectangle becomes 10. A radius of zero or less gives the plain rectangle.
  const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
  if (r <= 0) return pdfRectPath(rect);
  using Kind = PdfPathSegment::Kind;
  // This is the distance from the corner to a control point, the rest of the radius after kappa's
  // share from the arc's end. With r = 10 it is about 4.48, which puts the control points about
  // 5.52 from the arc's ends.
  const double k = r * (1 - kPdfQuarterCircleKappa);
  const double left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
  return {
      {Kind::move, {left + r, top}},
      {Kind::line, {right - r, top}},
      {Kind::curve, {right, top + r}, {right - k, top}, {right, top + k}},
      {Kind::line, {right, bottom - r}},
      {Kind::curve, {right - r, bottom}, {right, bottom - k}, {right - k, bottom}},
      {Kind::line, {left + r, bottom}},
      {Kind::curve, {left, bottom - r}, {left + k, bottom}, {left, bottom - k}},
      {Kind::line, {left, top + r}},
      {Kind::curve, {left + r, top}, {left, top + k}, {left + k, top}},
      {Kind::close, {}},
  };
}

// Starts at the rightmost point and goes through the bottom, left and top in four quarter curves,
// each ending where the next begins. Each axis has its own control distance: a 40 by 20 rectangle
// has radii 20 and 10 and distances of about 11.05 and 5.52.
PdfPath pdfEllipsePath(const QRectF& rect) {
  using Kind = PdfPathSegment::Kind;
  const double rx = rect.width() / 2, ry = rect.height() / 2;
  const double cx = rect.center().x(), cy = rect.center().y();
  const double kx = rx * kPdfQuarterCircleKappa, ky = ry * kPdfQuarterCircleKappa;
  return {
      {Kind::move, {cx + rx, cy}},
      {Kind::curve, {cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry}},
      {Kind::curve, {cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky}},
      {Kind::curve, {cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry}},
      {Kind::curve, {cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky}},
      {Kind::close, {}},
  };
}

}  // namespace nolvex
