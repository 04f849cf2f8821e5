/*
 * Turns an element tree into blocks by recursion: one dispatcher picks the layout for an element's
 * kind, and the column layout calls it for each child that is neither space nor page break. Every
 * block measures from its own top-left corner, so a parent shifts a child's items, breaks and
 * outline marks together when it takes them in. The column layout also gathers the places where a
 * page may end and removes those that would part a child from what it must stay with.
 */
#include "utils/export/pdf/layout/PdfBlockLayout.h"

#include <algorithm>
#include <cmath>

#include "utils/export/pdf/layout/PdfElementLayouts.h"
#include "utils/export/pdf/layout/PdfOverloaded.h"

namespace nolvex {
namespace {

constexpr double kPdfBreakTolerance = 1e-6;

// Drops the breaks from index `from` on that a page break may not take.
void dropUnforcedBreaksFrom(std::vector<PdfBreak>& breaks, size_t from) {
  breaks.erase(std::remove_if(breaks.begin() + static_cast<std::ptrdiff_t>(from), breaks.end(),
                              [](const PdfBreak& pageBreak) { return !pageBreak.forced; }),
               breaks.end());
}

}  // namespace

// Every kind in the variant needs a handler here, or the visit does not compile. A page break that
// arrives here is an empty block and forces nothing; only as a direct child in layoutPdfElements
// does it become a forced break.
PdfBlock layoutPdfElement(const PdfElement& element, double width, const PdfLayoutLimits& limits) {
  return std::visit(
      PdfOverloaded{
          [&](const PdfParagraph& paragraph) { return layoutPdfParagraph(paragraph, width); },
          [&](const PdfHeading& heading) { return layoutPdfHeading(heading, width); },
          [&](const PdfSpace& space) { return PdfBlock{space.height}; },
          [&](const PdfPageBreak&) { return PdfBlock{}; },
          [&](const PdfRule& rule) { return layoutPdfRule(rule, width); },
          [&](const PdfTable& table) { return layoutPdfTable(table, width, limits); },
          [&](const PdfBullet& bullet) { return layoutPdfBullet(bullet, width, limits); },
          [&](const PdfBox& box) { return layoutPdfBox(box, width, limits); },
          [&](const PdfRow& row) { return layoutPdfRow(row, width, limits); },
          [&](const PdfColumn& column) {
            return layoutPdfElements(column.children, width, limits, column.gap, column.align);
          },
          [&](const PdfWrap& wrap) { return layoutPdfWrap(wrap, width, limits); },
          [&](const PdfDrawing& drawing) { return layoutPdfDrawing(drawing, width, limits); },
          [&](const PdfPicture& picture) { return layoutPdfPicture(picture, width, limits); },
          [&](const PdfFormField& field) { return layoutPdfFormField(field, width); },
          [&](const PdfStack& stack) { return layoutPdfStack(stack, limits); },
      },
      element.kind().value);
}

PdfBlock layoutPdfElements(const PdfElements& elements, double width, const PdfLayoutLimits& limits,
                           double gap, PdfAlign align) {
  PdfBlock block;
  double y = 0;
  // A child that keeps with the next: the breaks from this index on go until the next child
  // that is not space has been placed.
  std::optional<size_t> keepFrom;
  for (size_t index = 0; index < elements.size(); ++index) {
    const PdfElement& element = elements[index];
    // With a gap of 10 after a child that ends at 50, the break is {50, 60}: a page ending there
    // drops the gap.
    if (index > 0) {
      block.breaks.push_back({y, y + gap});
      y += gap;
    }
    const auto& kind = element.kind().value;
    // Spaces and page breaks continue before the keepFrom check, so a keep reaches across them to
    // the next real child.
    if (const auto* space = std::get_if<PdfSpace>(&kind)) {
      block.breaks.push_back({y, y + space->height});
      y += space->height;
      continue;
    }
    if (std::holds_alternative<PdfPageBreak>(kind)) {
      block.breaks.push_back({y, y, true});
      continue;
    }
    // This runs before the child is appended, so breaks inside the child survive and only those
    // leading up to it go.
    if (keepFrom) {
      dropUnforcedBreaksFrom(block.breaks, *keepFrom);
      keepFrom.reset();
    }
    double childWidth = width;
    double dx = 0;
    // In a width of 300, a child 100 wide gets dx 100 when centred and 200 at the end. An infinite
    // natural width is capped to the whole width, which leaves dx at 0.
    if (align != PdfAlign::stretch) {
      childWidth = std::min(width, pdfNaturalWidth(element));
      if (align == PdfAlign::center) dx = (width - childWidth) / 2;
      if (align == PdfAlign::end) dx = width - childWidth;
    }
    PdfBlock child = layoutPdfElement(element, childWidth, limits);
    const double height = child.height;
    // The index is taken before the child's own breaks are added, so they are dropped along with
    // those after it.
    if (child.keepWithNext) keepFrom = block.breaks.size();
    appendPdfBlock(block, std::move(child), dx, y);
    y += height;
  }
  // Nothing followed the kept child in this column, so the duty passes to the parent through the
  // block's own flag.
  if (keepFrom) {
    dropUnforcedBreaksFrom(block.breaks, *keepFrom);
    block.keepWithNext = true;
  }
  block.height = y;
  // The first and the last boundary are the parent's.
  std::erase_if(block.breaks, [&](const PdfBreak& pageBreak) {
    // Forced breaks stay even on an edge, or a page break that opens or closes the column would be
    // lost.
    return !pageBreak.forced && (pageBreak.at <= kPdfBreakTolerance ||
                                 pageBreak.at >= block.height - kPdfBreakTolerance);
  });
  return block;
}

// Leaves block.height and block.keepWithNext alone; the caller sets them.
void appendPdfBlock(PdfBlock& block, PdfBlock part, double dx, double dy) {
  translatePdfItems(part.items, dx, dy);
  block.items.insert(block.items.end(), std::make_move_iterator(part.items.begin()),
                     std::make_move_iterator(part.items.end()));
  for (PdfBreak pageBreak : part.breaks) {
    pageBreak.at += dy;
    pageBreak.resume += dy;
    block.breaks.push_back(pageBreak);
  }
  for (PdfOutlineMark mark : part.outline) {
    mark.y += dy;
    block.outline.push_back(std::move(mark));
  }
}

// An item from 10 to 20 rules out a break at 15 but not one at 20, since touching an edge is no
// crossing.
std::vector<PdfBreak> pdfBreaksClearOf(const std::vector<PdfBreak>& breaks,
                                       const PdfPageItems& items) {
  std::vector<PdfBreak> clear;
  for (const PdfBreak& pageBreak : breaks) {
    const bool crosses = std::any_of(items.begin(), items.end(), [&](const PdfPageItem& item) {
      if (pdfItemCuttable(item)) return false;
      const QRectF bounds = pdfItemBounds(item);
      return bounds.top() < pageBreak.at - kPdfBreakTolerance &&
             bounds.bottom() > pageBreak.at + kPdfBreakTolerance;
    });
    if (!crosses) clear.push_back(pageBreak);
  }
  return clear;
}

}  // namespace nolvex
