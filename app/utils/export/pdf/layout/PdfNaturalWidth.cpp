/*
 * Measures how wide an element would be if nothing limited it. A list of elements is as wide as
 * its widest member, a row adds its items up, and a container asks its contents by recursion.
 * Elements that take whatever width they are given answer with infinity.
 */
#include <algorithm>
#include <limits>

#include "utils/export/pdf/layout/PdfElementLayouts.h"
#include "utils/export/pdf/layout/PdfOverloaded.h"
#include "utils/export/pdf/layout/PdfTextLayout.h"

namespace nolvex {
namespace {

// Infinity passes unchanged through the sums and maxima below, so a container with filling content
// also fills. Callers must test for a finite value before using the result as a length.
constexpr double kPdfFillsWidth = std::numeric_limits<double>::infinity();

}  // namespace

double pdfNaturalWidth(const PdfElements& elements) {
  double widest = 0;
  for (const PdfElement& element : elements) widest = std::max(widest, pdfNaturalWidth(element));
  return widest;
}

double pdfNaturalWidth(const PdfElement& element) {
  // A rule without a width answers 0, not infinity, so it does not make its container fill.
  return std::visit(
      PdfOverloaded{
          [](const PdfParagraph& paragraph) { return pdfParagraphNaturalWidth(paragraph); },
          [](const PdfHeading& heading) { return pdfParagraphNaturalWidth(heading.text); },
          [](const PdfSpace& space) { return space.width; },
          [](const PdfPageBreak&) { return 0.0; },
          [](const PdfRule& rule) { return rule.width.value_or(0.0); },
          [](const PdfTable& table) {
            double sum = 0;
            for (const PdfExtent& column : table.columns) {
              // One column that is not fixed is enough to make the table fill its width.
              if (column.kind != PdfExtent::Kind::fixed) return kPdfFillsWidth;
              sum += column.value;
            }
            return table.columns.empty() ? kPdfFillsWidth : sum;
          },
          [](const PdfBullet& bullet) {
            return bullet.dotLeft + bullet.dotDiameter + bullet.gap +
                   pdfNaturalWidth(bullet.content);
          },
          [](const PdfBox& box) {
            // A box's own width is final: padding and borders are not added to it.
            if (box.width) return *box.width;
            const double border = box.border.visible() ? box.border.width : 0;
            const double leftBar = box.leftBorder.visible() ? box.leftBorder.width : 0;
            // The border counts on both sides, the left bar once: content 100, padding 20, border
            // 1 and bar 3 make 125.
            return pdfNaturalWidth(box.children) + box.padding.horizontal() + 2 * border + leftBar;
          },
          [](const PdfRow& row) {
            // The empty case is split off because the unsigned size minus one would wrap around.
            double sum =
                row.items.empty() ? 0 : row.gap * static_cast<double>(row.items.size() - 1);
            for (const PdfRowItem& item : row.items) {
              // Flex items are measured by their content too, as their weight is not a length.
              sum += item.width.kind == PdfExtent::Kind::fixed ? item.width.value
                                                               : pdfNaturalWidth(item.element);
            }
            return sum;
          },
          [](const PdfColumn& column) { return pdfNaturalWidth(column.children); },
          [](const PdfWrap&) { return kPdfFillsWidth; },
          [](const PdfDrawing& drawing) { return drawing.width.value_or(kPdfFillsWidth); },
          [](const PdfPicture& picture) { return picture.width.value_or(kPdfFillsWidth); },
          [](const PdfFormField& field) { return field.width.value_or(kPdfFillsWidth); },
          [](const PdfStack& stack) { return stack.width; },
      },
      element.kind().value);
}

}  // namespace nolvex
