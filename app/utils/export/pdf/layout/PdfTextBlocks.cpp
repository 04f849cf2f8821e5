// The blocks of paragraphs, headings and rules.
#include <algorithm>

#include "utils/export/pdf/layout/PdfElementLayouts.h"
#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfTextLayout.h"

namespace nolvex {
namespace {

// Where the line starts across the width; a paragraph that reads from the right starts at the
// right edge.
double pdfLineOffset(PdfAlign align, const PdfTextLine& line, double width) {
  // Start and end swap sides for a line that reads from the right: with a width of 200 and a line
  // of 150, start gives 0 normally and 50 from the right.
  const double room = width - line.width;
  switch (align) {
    case PdfAlign::center:
      return room / 2;
    case PdfAlign::end:
      return line.rightToLeft ? 0 : room;
    case PdfAlign::start:
    case PdfAlign::stretch:
      return line.rightToLeft ? room : 0;
  }
  return 0;
}

}  // namespace

// Stacks the lines downward from y = 0; the fragments of a line share one baseline, set by the
// line's ascent, so mixed sizes stand level.
PdfBlock layoutPdfParagraph(const PdfParagraph& paragraph, double width) {
  PdfBlock block;
  double y = 0;
  const std::vector<PdfTextLine> lines = breakPdfParagraph(paragraph, width);
  for (size_t index = 0; index < lines.size(); ++index) {
    const PdfTextLine& line = lines[index];
    if (index > 0) {
      block.breaks.push_back({y, y + paragraph.lineSpacing});
      y += paragraph.lineSpacing;
    }
    const double lineX = pdfLineOffset(paragraph.align, line, width);
    const double baseline = y + line.ascent;
    for (const PdfTextFragment& fragment : line.fragments) {
      const QRectF box(lineX + fragment.x, y, fragment.width, line.height());
      block.items.push_back(
          PdfPageItem{PdfTextItem{box, baseline, fragment.text, fragment.style, fragment.glyphs}});
      if (fragment.style.strike) {
        const double thickness = pdfStrikeThickness(fragment.style.size);
        // y grows downward here, so rising above the baseline means subtracting; the strike is
        // then centred on that height.
        const double middle = baseline - pdfStrikeRise(fragment.style.size);
        block.items.push_back(pdfFilledShape(
            pdfRectPath(QRectF(box.left(), middle - thickness / 2, fragment.width, thickness)),
            fragment.style.color, "strike"));
      }
    }
    y += line.height();
  }
  block.height = y;
  return block;
}

// The text is laid out as a plain paragraph and the rule is added under it.
PdfBlock layoutPdfHeading(const PdfHeading& heading, double width) {
  PdfBlock block = layoutPdfParagraph(heading.text, width);
  if (heading.rule.visible()) {
    // Placed at the height of the text alone, so the height may grow only after this.
    block.items.push_back(
        pdfFilledShape(pdfRectPath(QRectF(0, block.height, width, heading.rule.width)),
                       heading.rule.color, "rule"));
    block.height += heading.rule.width;
  }
  if (!heading.outlineTitle.isEmpty()) {
    block.outline.push_back({heading.outlineTitle, heading.outlineLevel, 0});
  }
  block.keepWithNext = true;
  return block;
}

// A rule without a width of its own spans the whole width offered.
PdfBlock layoutPdfRule(const PdfRule& rule, double width) {
  PdfBlock block;
  block.height = rule.thickness;
  block.items.push_back(pdfFilledShape(
      pdfRectPath(QRectF(0, 0, rule.width.value_or(width), rule.thickness)), rule.color, "rule"));
  return block;
}

}  // namespace nolvex
