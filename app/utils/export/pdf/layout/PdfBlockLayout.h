#pragma once
// Laying out one element (and its children) in a width: the items it draws from its top-left
// corner, its height, and where a page may end inside it.

#include <limits>
#include <vector>

#include "utils/export/pdf/layout/PdfElements.h"
#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {

// A place where a page may end: the next page goes on from `resume`, which lies below `at` when
// the space between them is dropped. A forced break always ends the page.
struct PdfBreak {
  double at = 0;
  double resume = 0;
  bool forced = false;
};

struct PdfBlock {
  double height = 0;
  PdfPageItems items;
  std::vector<PdfBreak> breaks;  // inside the block, 0 < at < height
  std::vector<PdfOutlineMark> outline;
  bool keepWithNext = false;  // stays on one page with the start of what follows
};

struct PdfLayoutLimits {
  // The height of the content area of one page: a picture, a drawing or a stack that is taller
  // is scaled down to it.
  double pageHeight = std::numeric_limits<double>::infinity();
};

PdfBlock layoutPdfElement(const PdfElement& element, double width, const PdfLayoutLimits& limits);

// Elements one under the other, gap apart; aligned across the width (stretch gives each child
// the whole width, the other alignments its natural width).
PdfBlock layoutPdfElements(const PdfElements& elements, double width, const PdfLayoutLimits& limits,
                           double gap = 0, PdfAlign align = PdfAlign::stretch);

// How wide the element would be if nothing wrapped; infinite for what fills any width.
double pdfNaturalWidth(const PdfElement& element);
double pdfNaturalWidth(const PdfElements& elements);

// Adds the part's items, breaks and outline entries, moved by (dx, dy), to the block.
void appendPdfBlock(PdfBlock& block, PdfBlock part, double dx, double dy);

// The breaks that cross no item that must stay whole.
std::vector<PdfBreak> pdfBreaksClearOf(const std::vector<PdfBreak>& breaks,
                                       const PdfPageItems& items);

}  // namespace nolvex
