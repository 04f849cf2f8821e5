#pragma once
// What a laid-out page holds: text runs, filled and stroked shapes, pictures, form fields and
// clipped groups, in page points with the origin at the top-left and y downward, in the order
// they are drawn.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "utils/export/pdf/layout/PdfElements.h"
#include "utils/export/pdf/layout/PdfGlyphRun.h"
#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

// One run of text in one style on one line. Without glyphs the text holds only characters the
// standard face draws; with them it is what the shaped glyphs stand for, and they are drawn.
struct PdfTextItem {
  QRectF box;  // the run's part of the line box
  double baseline = 0;
  QString text;
  PdfTextStyle style;
  std::shared_ptr<const PdfGlyphRun> glyphs;
};

struct PdfPathSegment {
  enum class Kind { move, line, curve, close };
  Kind kind = Kind::move;
  QPointF to;
  QPointF control1;  // of a curve
  QPointF control2;
};
using PdfPath = std::vector<PdfPathSegment>;

// A path filled, stroked or both. A cuttable shape (a background or a frame) may be cut where a
// page ends; every other item stays whole on one page.
struct PdfShapeItem {
  PdfPath path;
  std::optional<PdfRgb> fill;
  double fillOpacity = 1;
  PdfStroke stroke;
  double strokeOpacity = 1;
  PdfLineCap cap = PdfLineCap::butt;
  PdfLineJoin join = PdfLineJoin::miter;
  bool evenOdd = false;
  bool cuttable = false;
  const char* tag = "shape";  // what the shape is, for the layout dump
};

struct PdfImageItem {
  std::shared_ptr<const PdfImageData> image;
  QRectF box;  // where the whole picture is drawn
};

struct PdfPageItem;

struct PdfFieldItem {
  PdfFormField field;
  QRectF box;  // the widget's rectangle
  // What the field shows until a reader redraws it, from the widget's top-left corner.
  std::vector<PdfPageItem> appearance;
};

// Items drawn inside a clip, and cut at its edges.
struct PdfClipItem {
  QRectF clip;
  double radius = 0;
  std::vector<PdfPageItem> items;
};

// A laid-out box that draws nothing (a table cell, a bullet, a box); seen in the layout dump.
struct PdfMarkItem {
  const char* tag = "box";
  QRectF box;
};

struct PdfPageItem {
  std::variant<PdfTextItem, PdfShapeItem, PdfImageItem, PdfFieldItem, PdfClipItem, PdfMarkItem>
      value;
};
using PdfPageItems = std::vector<PdfPageItem>;

// An entry of the document's outline at a height of its page.
struct PdfOutlineMark {
  QString title;
  int level = 0;
  double y = 0;
};

struct PdfLaidOutPage {
  double width = kPdfA4Width;
  double height = kPdfA4Height;
  PdfPageItems items;
  std::vector<PdfOutlineMark> outline;
};

struct PdfLaidOutDocument {
  std::vector<PdfLaidOutPage> pages;
};

// The rectangle that holds everything the item draws (a shape's control points included).
QRectF pdfItemBounds(const PdfPageItem& item);
// Whether the item may be cut where a page ends.
bool pdfItemCuttable(const PdfPageItem& item);
void translatePdfItems(PdfPageItems& items, double dx, double dy);
// Scales about the origin: positions, sizes, text sizes and line widths.
void scalePdfItems(PdfPageItems& items, double factor);

// A path filled with one colour.
PdfPageItem pdfFilledShape(PdfPath path, PdfRgb color, const char* tag, bool cuttable = false,
                           double opacity = 1);

// Paths of common shapes.
PdfPath pdfRectPath(const QRectF& rect);
PdfPath pdfRoundedRectPath(const QRectF& rect, double radius);
PdfPath pdfEllipsePath(const QRectF& rect);

}  // namespace nolvex
