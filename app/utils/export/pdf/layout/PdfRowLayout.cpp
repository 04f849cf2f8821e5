// The blocks of rows and wraps: children side by side.
#include <algorithm>

#include "utils/export/pdf/layout/PdfElementLayouts.h"

namespace nolvex {
namespace {

// Places children side by side, on one line for a row and on as many as needed for a wrap. Each
// child is laid out first, because the line's height is known only after its tallest child, and
// then appended to the parent block at its offset. A child's own breaks are cleared before that,
// since a page ending there could cut through its neighbours. Free height goes above the child by
// alignment: of 10 points, center puts 5 there, end all 10, and other alignments none.
double pdfCrossOffset(PdfAlign align, double free) {
  if (align == PdfAlign::center) return free / 2;
  if (align == PdfAlign::end) return free;
  return 0;
}

}  // namespace

PdfBlock layoutPdfRow(const PdfRow& row, double width, const PdfLayoutLimits& limits) {
  PdfBlock block;
  if (row.items.empty()) return block;
  std::vector<PdfExtent> extents;
  std::vector<double> naturals;
  for (const PdfRowItem& item : row.items) {
    extents.push_back(item.width);
    // Only natural widths are measured; the others hold a zero so that both lists keep the same
    // indexes.
    naturals.push_back(item.width.kind == PdfExtent::Kind::natural ? pdfNaturalWidth(item.element)
                                                                   : 0.0);
  }
  // The early return for an empty row also keeps this unsigned subtraction from wrapping around.
  const double gaps = row.gap * static_cast<double>(row.items.size() - 1);
  const std::vector<double> widths = pdfExtentWidths(extents, naturals, gaps, width, false);
  std::vector<PdfBlock> children;
  for (size_t index = 0; index < row.items.size(); ++index) {
    children.push_back(layoutPdfElement(row.items[index].element, widths[index], limits));
    block.height = std::max(block.height, children.back().height);
  }
  double x = 0;
  for (size_t index = 0; index < children.size(); ++index) {
    PdfBlock& child = children[index];
    child.breaks.clear();
    const double y = pdfCrossOffset(row.align, block.height - child.height);
    appendPdfBlock(block, std::move(child), x, y);
    x += widths[index] + row.gap;
  }
  return block;
}

PdfBlock layoutPdfWrap(const PdfWrap& wrap, double width, const PdfLayoutLimits& limits) {
  PdfBlock block;
  double y = 0;
  size_t index = 0;
  while (index < wrap.tiles.size()) {
    // One line: at least one tile, and as many more as fit.
    std::vector<PdfBlock> run;
    std::vector<double> runXs;
    double x = 0;
    double runHeight = 0;
    while (index < wrap.tiles.size()) {
      const double tileWidth = std::min(width, pdfNaturalWidth(wrap.tiles[index]));
      const double start = run.empty() ? 0 : x + wrap.spacing;
      // The tolerance keeps rounding errors from moving a tile that just fits: at width 100 and
      // spacing 10, a second tile of 45 starts at 55 and ends at exactly 100.
      if (!run.empty() && start + tileWidth > width + 1e-6) break;
      run.push_back(layoutPdfElement(wrap.tiles[index], tileWidth, limits));
      runXs.push_back(start);
      runHeight = std::max(runHeight, run.back().height);
      x = start + tileWidth;
      ++index;
    }
    // True from the second line on, when index also counts tiles of earlier lines. The gap between
    // lines is then offered as a place to end a page.
    if (index > run.size()) {
      block.breaks.push_back({y, y + wrap.runSpacing});
      y += wrap.runSpacing;
    }
    for (size_t tile = 0; tile < run.size(); ++tile) {
      run[tile].breaks.clear();
      appendPdfBlock(block, std::move(run[tile]), runXs[tile], y);
    }
    y += runHeight;
  }
  block.height = y;
  return block;
}

}  // namespace nolvex
