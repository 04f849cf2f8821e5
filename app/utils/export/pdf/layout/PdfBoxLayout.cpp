// The blocks of boxes and bullet items.
#include <algorithm>

#include "utils/export/pdf/layout/PdfElementLayouts.h"

namespace nolvex {

// Lays out the children in what the borders and padding leave, then adds items in painting order:
// the fill, the box mark, the content, the left bar and the frame on top.
PdfBlock layoutPdfBox(const PdfBox& box, double width, const PdfLayoutLimits& limits) {
  const double outerWidth = box.width.value_or(width);
  const double border = box.border.visible() ? box.border.width : 0;
  const double leftBar = box.leftBorder.visible() ? box.leftBorder.width : 0;
  const double innerX = border + leftBar + box.padding.left;
  const double innerY = border + box.padding.top;
  // A width of 200 with a border of 1, a left bar of 4 and padding of 10 on each side leaves 174,
  // starting at x 15.
  const double innerWidth =
      std::max(0.0, outerWidth - 2 * border - leftBar - box.padding.horizontal());
  PdfBlock content = layoutPdfElements(box.children, innerWidth, limits);
  const double height = box.height.value_or(content.height + box.padding.vertical() + 2 * border);
  const QRectF rect(0, 0, outerWidth, height);

  PdfBlock block;
  block.height = height;
  if (box.fill) {
    block.items.push_back(pdfFilledShape(pdfRoundedRectPath(rect, box.cornerRadius), *box.fill,
                                         "fill", true, box.fillOpacity));
  }
  block.items.push_back(PdfPageItem{PdfMarkItem{"box", rect}});
  // Without breaks the page cannot end between the children; forced breaks inside are discarded
  // too.
  const bool staysWhole = box.clip || box.height.has_value();
  if (staysWhole) content.breaks.clear();
  // The items have to move before they are wrapped, so this branch shifts items and outline marks
  // itself instead of calling appendPdfBlock.
  if (box.clip) {
    translatePdfItems(content.items, innerX, innerY);
    PdfClipItem clip{rect, box.cornerRadius, std::move(content.items)};
    content.items.clear();
    block.items.push_back(PdfPageItem{std::move(clip)});
    for (PdfOutlineMark& mark : content.outline) {
      mark.y += innerY;
      block.outline.push_back(std::move(mark));
    }
  } else {
    appendPdfBlock(block, std::move(content), innerX, innerY);
  }
  if (leftBar > 0) {
    block.items.push_back(
        pdfFilledShape(pdfRectPath(QRectF(border, border, leftBar, height - 2 * border)),
                       box.leftBorder.color, "border", true));
  }
  if (border > 0) {
    PdfShapeItem frame;
    // A stroke is centred on its path: inset by half its width, a border of 2 covers exactly the
    // outer 2 units of the box. The radius shrinks by the same half to keep the corners parallel.
    frame.path = pdfRoundedRectPath(rect.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                                    std::max(0.0, box.cornerRadius - border / 2));
    frame.stroke = box.border;
    frame.cuttable = true;
    frame.tag = "border";
    block.items.push_back(PdfPageItem{std::move(frame)});
  }
  return block;
}

PdfBlock layoutPdfBullet(const PdfBullet& bullet, double width, const PdfLayoutLimits& limits) {
  const double contentX = bullet.dotLeft + bullet.dotDiameter + bullet.gap;
  PdfBlock content = layoutPdfElements(bullet.content, std::max(0.0, width - contentX), limits);
  // The dot may reach lower than short content, and the item must hold both.
  const double contentBottom = std::max(content.height, bullet.dotTop + bullet.dotDiameter);

  PdfBlock block;
  block.height = contentBottom + bullet.spaceAfter;
  block.items.push_back(PdfPageItem{PdfMarkItem{"bullet", QRectF(0, 0, width, block.height)}});
  block.items.push_back(pdfFilledShape(
      pdfEllipsePath(QRectF(bullet.dotLeft, bullet.dotTop, bullet.dotDiameter, bullet.dotDiameter)),
      bullet.dotColor, "dot"));
  // At this point block.items holds just the mark and the dot, so this removes breaks that would
  // cut through the dot. The content sits at y 0, so its breaks need no shift first.
  const std::vector<PdfBreak> contentBreaks = pdfBreaksClearOf(content.breaks, block.items);
  content.breaks = contentBreaks;
  appendPdfBlock(block, std::move(content), contentX, 0);
  // A page that ends after the item drops the space below it.
  block.breaks.push_back({contentBottom, block.height});
  return block;
}

}  // namespace nolvex
