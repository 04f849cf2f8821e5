// The canvas of a task page in the task document: its figure in the page flow, and the pages of
// its artboards.
#include <algorithm>
#include <cmath>

#include "data/tables/TaskBlocks.h"
#include "models/canvas/CanvasContent.h"
#include "models/export/PdfExport.h"
#include "models/task/TaskBlockX.h"
#include "state/export/taskpdf/TaskPdfFigures.h"
#include "state/export/taskpdf/TaskPdfLook.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfVectorPainter.h"

namespace nolvex {
namespace {

using Look = TaskPdfLook;

// The canvas JSON of a page of the task; nothing for a page that does not exist.
std::optional<std::optional<QString>> canvasTextOf(const TaskBlock& task, int page) {
  // The first page's canvas is stored on the task itself, and page numbers below 1 are treated as
  // the first page too.
  if (page <= 1) return task.canvasStrokesJson;
  const Result<QList<BlockPage>> pages = TaskBlockX::additionalPages(task);
  // An empty outer optional means there is no such page, or that the additional pages could not be
  // read. A page that exists without canvas text gives a filled outer optional around an empty
  // inner one, and pageCanvas still decodes that.
  if (!pages || page - 2 >= pages->size()) return std::nullopt;
  // Additional pages start at number 2, so page 3 is found at index 1.
  return (*pages)[page - 2].canvasStrokesJson;
}

}  // namespace

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from 0
// to 100 and one from 100 to 200 are apart.
bool figureRectsOverlap(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
         b.top() < a.bottom();
}

// The left and top edges belong to the rectangle and the right and bottom edges do not. A point on
// the border between two adjoining artboards is therefore held by one of them, not both.
bool figureRectHolds(const QRectF& rect, const QPointF& point) {
  return rect.left() <= point.x() && point.x() < rect.right() && rect.top() <= point.y() &&
         point.y() < rect.bottom();
}

// Gives the scale that fits a crop into the figure width and the given height, never enlarging it
// past 1. The crop must have a width and height above zero, which boardFigure and canvasFigure
// check before they call.
double figureScale(const QRectF& crop, double boxHeight) {
  const double fitted =
      std::clamp(std::min(Look::kFigureWidth / crop.width(), boxHeight / crop.height()),
                 Look::kLeastFigureScale, 1.0);
  // At the least scale a wide crop may still be wider than the page's content: only then is
  // it brought down further.
  const double width = crop.width() * fitted;
  // Bringing the scale down by content width over drawn width makes the figure exactly as wide as
  // the content. If that width were 500, a crop 2000 wide fitted at 0.5 would draw 1000 wide, so
  // the scale becomes 0.25.
  return width > Look::kContentWidth ? fitted * Look::kContentWidth / width : fitted;
}

PdfPlacement pageMarkPlacement(double pageHeight) {
  PdfTextStyle style{PdfFace::helveticaBold, Look::kPageMarkSize, Look::kPageMark};
  style.opacity = Look::kPageMarkOpacity;
  // The placement counts from the top of the page, so the bottom margin and the height of one line
  // are both taken off the page height. The width is left open.
  return PdfPlacement{Look::kPageMarkLeft,
                      pageHeight - Look::kPageMarkBottom - pdfLineHeight(Look::kPageMarkSize),
                      std::nullopt, PdfParagraph::of(QStringLiteral("Nolvex"), style)};
}

// Gives nothing when the page does not exist, when its layout leaves the canvas out, or when the
// canvas text cannot be decoded. Callers cannot tell these cases apart.
std::optional<CanvasContent> TaskPdfCanvases::pageCanvas(const TaskBlock& task, int page) {
  const std::optional<std::optional<QString>> text = canvasTextOf(task, page);
  if (!text) return std::nullopt;
  const Result<PageLayout> layout = TaskBlockX::pageLayoutFor(task, page);
  // Only a layout that was read and leaves the canvas out hides it. If the layout itself fails to
  // read, the canvas is still used.
  if (layout && !layout->shows(PageSection::canvas)) return std::nullopt;
  Result<CanvasContent> canvas = CanvasContent::decode(*text);
  if (!canvas) return std::nullopt;
  return *canvas;
}

std::optional<QRectF> TaskPdf::canvasBounds(const CanvasContent& canvas) {
  // Starting from inverted infinities lets the first reach() set all four sides. If nothing is
  // reached, the maximum stays below the minimum, and that is how an empty canvas is recognised
  // below.
  double minX = INFINITY;
  double minY = INFINITY;
  double maxX = -INFINITY;
  double maxY = -INFINITY;
  const auto reach = [&](double left, double top, double right, double bottom) {
    minX = std::min(minX, left);
    minY = std::min(minY, top);
    maxX = std::max(maxX, right);
    maxY = std::max(maxY, bottom);
  };
  for (const CanvasStroke& stroke : canvas.strokes) {
    for (const QPointF& point : stroke.points) reach(point.x(), point.y(), point.x(), point.y());
  }
  for (const CanvasTextItem& item : canvas.texts) {
    // Text is not measured here. A fixed width of 140 and a height of two font sizes stand for it,
    // so a text at (20, 30) in size 12 reaches to (160, 54).
    reach(item.position.x(), item.position.y(), item.position.x() + 140,
          item.position.y() + 2 * item.fontSize);
  }
  for (const CanvasImageItem& item : canvas.images) {
    reach(item.position.x(), item.position.y(), item.position.x() + item.size.width(),
          item.position.y() + item.size.height());
  }
  if (maxX < minX || maxY < minY) return std::nullopt;
  // Adds 10 on each side and keeps both sides at least 40 long. A lone point at (50, 50) gives a
  // rectangle from (40, 40) to (80, 80), so the extra length goes to the right and bottom.
  return QRectF(minX - 10, minY - 10, std::max(maxX - minX + 20, 40.0),
                std::max(maxY - minY + 20, 40.0));
}

// Paints strokes relative to the crop's top left corner, for both the figure in the page flow and
// the artboard pages, which pass their own rectangle and scale 1. The height must be that of the
// drawing, since y is counted back from it.
void TaskPdf::paintStrokesFitted(PdfVectorPainter& painter, double height,
                                 const QList<CanvasStroke>& strokes, const QRectF& crop,
                                 double scale) {
  for (const CanvasStroke& stroke : strokes) {
    // A stroke without points would reach stroke() with no path begun.
    if (stroke.points.isEmpty()) continue;
    // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in the lowest 8;
    // anything above is ignored. 0xFF336699 gives 51, 102, 153.
    painter.setStrokeColor(PdfRgb{static_cast<int>((stroke.color >> 16) & 0xFF),
                                  static_cast<int>((stroke.color >> 8) & 0xFF),
                                  static_cast<int>(stroke.color & 0xFF)});
    // The line width shrinks with the figure, and the lower limit keeps thin ink from fading out
    // at small scales.
    painter.setLineWidth(std::max(stroke.width * scale, Look::kLeastInkWidth));
    for (qsizetype index = 0; index < stroke.points.size(); ++index) {
      const double x = (stroke.points[index].x() - crop.left()) * scale;
      const double y = height - (stroke.points[index].y() - crop.top()) * scale;
      if (index == 0) {
        painter.moveTo(x, y);
      } else {
        painter.lineTo(x, y);
      }
    }
    painter.stroke();
  }
}

PdfElements TaskPdf::canvasFigure(const CanvasContent& canvas, PdfPictureCache& pictures) {
  if (canvas.frame.hidden) return {};
  // The frame's own crop wins. Otherwise the bounds of the content are used, and these are missing
  // when the canvas is empty.
  const std::optional<QRectF> crop = canvas.frame.crop
                                         ? std::optional<QRectF>(canvas.frame.crop->toRectF())
                                         : canvasBounds(canvas);
  if (!crop || crop->width() <= 0 || crop->height() <= 0) return {};
  const double scale = figureScale(*crop, Look::kCanvasFigureHeight);
  PdfStack figure;
  figure.width = crop->width() * scale;
  figure.height = crop->height() * scale;
  // The drawing's lambda outlives this call, so it captures copies of the strokes and the crop
  // rather than references to the canvas.
  const QList<CanvasStroke> strokes = canvas.strokes;
  const QRectF cropRect = *crop;
  figure.children.push_back(PdfPlacement{
      0, 0, figure.width,
      PdfDrawing{figure.width, figure.height,
                 [strokes, cropRect, scale](PdfVectorPainter& painter, double, double height) {
                   paintStrokesFitted(painter, height, strokes, cropRect, scale);
                 }}});
  for (const CanvasImageItem& item : canvas.images) {
    const QSizeF size = item.size * scale;
    // An image whose picture cannot be had is left out and the rest of the figure is still built.
    // The size is scaled before the call, so the picture is asked for at its drawn size.
    if (std::optional<PdfElement> picture = pictureElement(pictures, item.path, size)) {
      figure.children.push_back(PdfPlacement{(item.position.x() - crop->left()) * scale,
                                             (item.position.y() - crop->top()) * scale,
                                             size.width(), std::move(*picture)});
    }
  }
  for (const CanvasTextItem& item : canvas.texts) {
    if (item.text.trimmed().isEmpty()) continue;
    // Text shrinks with the figure down to 6 points, while its position always follows the scale.
    // No width is given to the placement.
    figure.children.push_back(PdfPlacement{(item.position.x() - crop->left()) * scale,
                                           (item.position.y() - crop->top()) * scale, std::nullopt,
                                           text(item.text, std::max(item.fontSize * scale, 6.0))});
  }
  return {std::move(figure), PdfSpace{12}};
}

// Returns no artboards when the page has no usable canvas or its frame is hidden, so hiding the
// canvas figure drops its artboard pages as well.
QList<Artboard> TaskPdf::artboardsFor(const TaskBlock& task, int page) {
  const std::optional<CanvasContent> canvas = TaskPdfCanvases::pageCanvas(task, page);
  if (!canvas || canvas->frame.hidden) return {};
  return canvas->artboards;
}

PdfFixedPage TaskPdf::artboardPage(const TaskBlock& task, const Artboard& artboard, int page,
                                   PdfPictureCache& pictures) {
  const QRectF rect = artboard.rect();
  PdfFixedPage sheet;
  sheet.width = rect.width();
  sheet.height = rect.height();
  // The canvas is decoded again from the task for each artboard page. Should that give nothing, an
  // empty canvas stands in and the sheet carries just the page mark.
  const CanvasContent canvas = TaskPdfCanvases::pageCanvas(task, page).value_or(CanvasContent{});
  const QList<CanvasStroke> strokes = canvas.strokes;
  sheet.children.push_back(
      PdfPlacement{0, 0, sheet.width,
                   PdfDrawing{sheet.width, sheet.height,
                              [strokes, rect](PdfVectorPainter& painter, double, double height) {
                                paintStrokesFitted(painter, height, strokes, rect, 1);
                              }}});
  for (const CanvasImageItem& item : canvas.images) {
    const QRectF itemRect(item.position, item.size);
    // The test uses the whole image rectangle, so an image that crosses the artboard's edge is
    // still placed, at a negative offset if it begins before it.
    if (!figureRectsOverlap(itemRect, rect)) continue;
    if (std::optional<PdfElement> picture = pictureElement(pictures, item.path, item.size)) {
      sheet.children.push_back(PdfPlacement{item.position.x() - rect.left(),
                                            item.position.y() - rect.top(), item.size.width(),
                                            std::move(*picture)});
    }
  }
  for (const CanvasTextItem& item : canvas.texts) {
    // Text is judged by its top left position alone, as its drawn size is not known here. A text
    // that starts outside the artboard is left out even if its words would reach into it.
    if (item.text.trimmed().isEmpty() || !figureRectHolds(rect, item.position)) continue;
    sheet.children.push_back(PdfPlacement{item.position.x() - rect.left(),
                                          item.position.y() - rect.top(), std::nullopt,
                                          text(item.text, std::max(item.fontSize, 6.0))});
  }
  sheet.children.push_back(pageMarkPlacement(sheet.height));
  return sheet;
}

}  // namespace nolvex
