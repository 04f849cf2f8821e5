// The blocks of drawings, pictures, form fields and absolutely placed children.
#include <algorithm>
#include <cmath>

#include "utils/export/pdf/layout/PdfElementLayouts.h"
#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfImageData.h"
#include "utils/export/pdf/layout/PdfVectorPainter.h"

namespace nolvex {
namespace {

// The room a reader leaves between a field's edge and its text.
constexpr double kPdfFieldTextInset = 2;

// What a text or choice field shows until a reader redraws it: its value (a choice only when
// it is one of the options) in black Helvetica, on one line in the middle or wrapped from the
// top, from the widget's top-left corner.
PdfPageItems pdfFieldAppearance(const PdfFormField& field, const QSizeF& widget) {
  const bool shown = field.kind == PdfFormField::Kind::text ||
                     (field.kind == PdfFormField::Kind::comboBox &&
                      field.options.contains(field.value));
  // A check box, or a choice whose value is not among its options, gets no items here.
  if (!shown || field.value.isEmpty()) return {};
  PdfParagraph paragraph =
      PdfParagraph::of(field.value, PdfTextStyle{PdfFace::helvetica, field.textSize});
  if (!field.multiline) paragraph.maxLines = 1;
  // The baseline is measured down from the widget's top: a single line of size 10 in a widget 20
  // high sits at 13.6, while wrapped text starts one ascent below the inset.
  const double firstBaseline = field.multiline
                                   ? kPdfFieldTextInset + pdfLineAscent(field.textSize)
                                   : (widget.height() + field.textSize * 0.72) / 2;
  PdfBlock text =
      layoutPdfParagraph(paragraph, std::max(0.0, widget.width() - 2 * kPdfFieldTextInset));
  // The paragraph's first baseline already lies one ascent below its own top, so only the
  // difference is added. For wrapped text that leaves exactly the inset.
  translatePdfItems(text.items, kPdfFieldTextInset,
                    firstBaseline - pdfLineAscent(field.textSize));
  return std::move(text.items);
}

// The factor that brings a height down to what one page holds.
double pdfFitFactor(double height, const PdfLayoutLimits& limits) {
  // The factor is never above 1, so short content is not enlarged: a height of 1000 on a page of
  // 800 gives 0.8, a height of 500 gives 1.
  return height > limits.pageHeight && height > 0 ? limits.pageHeight / height : 1.0;
}

}  // namespace

PdfBlock layoutPdfDrawing(const PdfDrawing& drawing, double width, const PdfLayoutLimits& limits) {
  // The paint callback is told the unscaled size and the painter gets the factor, so a drawing
  // reduced to fit the page is still painted in its own coordinates.
  const double naturalWidth = drawing.width.value_or(width);
  const double factor = pdfFitFactor(drawing.height, limits);
  const QRectF area(0, 0, naturalWidth * factor, drawing.height * factor);
  PdfPageItems painted;
  if (drawing.paint) {
    PdfVectorPainter painter(painted, 0, area.height(), factor);
    drawing.paint(painter, naturalWidth, drawing.height);
  }
  PdfBlock block;
  block.height = area.height();
  block.items.push_back(PdfPageItem{PdfMarkItem{"drawing", area}});
  // The painted items go inside a clip, so nothing drawn beyond the area shows.
  block.items.push_back(PdfPageItem{PdfClipItem{area, 0, std::move(painted)}});
  return block;
}

PdfBlock layoutPdfPicture(const PdfPicture& picture, double width, const PdfLayoutLimits& limits) {
  const double factor = pdfFitFactor(picture.height, limits);
  const QRectF area(0, 0, picture.width.value_or(width) * factor, picture.height * factor);
  PdfBlock block;
  block.height = area.height();
  block.items.push_back(PdfPageItem{PdfMarkItem{"picture", area}});
  const PdfImageData* image = picture.image.get();
  // A picture without usable pixels still keeps its height and its mark, so the blocks after it do
  // not move. The check also keeps the divisions below from dividing by zero.
  if (image == nullptr || image->pixelWidth <= 0 || image->pixelHeight <= 0) return block;
  // The larger ratio makes the image cover the area with its proportions kept. An image of 200 by
  // 100 pixels in an area of 100 by 100 gets the factor 1, is drawn from x = -50, and the clip
  // cuts 50 off each side.
  const double cover =
      std::max(area.width() / image->pixelWidth, area.height() / image->pixelHeight);
  const double drawnWidth = image->pixelWidth * cover;
  const double drawnHeight = image->pixelHeight * cover;
  const QRectF drawn((area.width() - drawnWidth) / 2, (area.height() - drawnHeight) / 2, drawnWidth,
                     drawnHeight);
  block.items.push_back(
      PdfPageItem{PdfClipItem{area, 0, {PdfPageItem{PdfImageItem{picture.image, drawn}}}}});
  return block;
}

PdfBlock layoutPdfFormField(const PdfFormField& field, double width) {
  const QRectF frame(0, 0, field.width.value_or(width), field.height);
  PdfBlock block;
  block.height = frame.height();
  // The background comes first in the items, then the border, then the field itself.
  if (field.background) {
    block.items.push_back(
        pdfFilledShape(pdfRoundedRectPath(frame, field.cornerRadius), *field.background, "field"));
  }
  if (field.border.visible() && field.bottomBorderOnly) {
    block.items.push_back(pdfFilledShape(pdfRectPath(QRectF(0, frame.height() - field.border.width,
                                                            frame.width(), field.border.width)),
                                         field.border.color, "field"));
  } else if (field.border.visible()) {
    // A stroke runs centred on its path, so the path moves in by half the width to keep the border
    // inside the frame. A border of 2 on a corner radius of 4 gives a path inset by 1 with radius
    // 3.
    const double half = field.border.width / 2;
    PdfShapeItem border;
    border.path = pdfRoundedRectPath(frame.adjusted(half, half, -half, -half),
                                     std::max(0.0, field.cornerRadius - half));
    border.stroke = field.border;
    border.tag = "field";
    block.items.push_back(PdfPageItem{std::move(border)});
  }
  const PdfInsets& padding = field.padding;
  const QRectF widget = frame.adjusted(padding.left, padding.top, -padding.right, -padding.bottom);
  // The appearance is given only the widget's size, because its items count from the widget's own
  // top-left corner, not from the block's.
  block.items.push_back(
      PdfPageItem{PdfFieldItem{field, widget, pdfFieldAppearance(field, widget.size())}});
  return block;
}

PdfPageItems placePdfChildren(const std::vector<PdfPlacement>& children) {
  PdfPageItems items;
  for (const PdfPlacement& placement : children) {
    double width = placement.width.value_or(pdfNaturalWidth(placement.element));
    // Content that fills its width has an infinite natural width; without a width of its own in
    // the placement it is laid out at 0, as there is nothing here to fill.
    if (!std::isfinite(width)) width = 0;
    // Children get default limits, not the caller's: a stack that is too high is scaled as a whole
    // once its children are placed.
    PdfBlock child = layoutPdfElement(placement.element, width, PdfLayoutLimits{});
    translatePdfItems(child.items, placement.x, placement.y);
    items.insert(items.end(), std::make_move_iterator(child.items.begin()),
                 std::make_move_iterator(child.items.end()));
  }
  return items;
}

// Only the stack's own size counts for the block: children that reach beyond it add nothing to the
// height, and are cut off only when the stack clips.
PdfBlock layoutPdfStack(const PdfStack& stack, const PdfLayoutLimits& limits) {
  const QRectF area(0, 0, stack.width, stack.height);
  PdfPageItems items = placePdfChildren(stack.children);
  PdfBlock block;
  block.items.push_back(PdfPageItem{PdfMarkItem{"stack", area}});
  if (stack.clip) {
    block.items.push_back(PdfPageItem{PdfClipItem{area, 0, std::move(items)}});
  } else {
    block.items.insert(block.items.end(), std::make_move_iterator(items.begin()),
                       std::make_move_iterator(items.end()));
  }
  const double factor = pdfFitFactor(stack.height, limits);
  // Scaling waits until the mark and the children are all in the block, so they shrink together. A
  // stack 1600 high on a page of 800 is halved and reports a height of 800.
  if (factor != 1.0) scalePdfItems(block.items, factor);
  block.height = stack.height * factor;
  return block;
}

}  // namespace nolvex
