/*
 * Lays a table out as one block. Column widths are settled first for the whole table, then each
 * row is built as a block of its own, with its background, cells and lines in that order, and
 * stacked under the row before. Page breaks are offered between rows, and inside a row only when
 * it is taller than a page.
 */
#include <algorithm>

#include "utils/export/pdf/layout/PdfElementLayouts.h"

namespace nolvex {
namespace {

// A line of the table centred on its edge, cut where a page ends.
PdfPageItem pdfTableLine(const QRectF& along, const PdfStroke& stroke) {
  return pdfFilledShape(pdfRectPath(along), stroke.color, "line", true);
}

// The values in xs are the column edges, one more than there are columns, so the last one is the
// width of the table.
void addTableLines(PdfPageItems& items, const PdfTable& table, const std::vector<double>& xs,
                   double top, double height, bool firstRow, bool lastRow) {
  const double tableWidth = xs.back();
  const auto horizontal = [&](double y, const PdfStroke& stroke) {
    if (!stroke.visible()) return;
    const double half = stroke.width / 2;
    // Runs half a stroke past both sides so that the corners are filled: a table 100 wide with a
    // stroke of 2 gets a line from -1 to 101.
    items.push_back(
        pdfTableLine(QRectF(-half, y - half, tableWidth + stroke.width, stroke.width), stroke));
  };
  const auto vertical = [&](double x, const PdfStroke& stroke) {
    if (!stroke.visible()) return;
    items.push_back(pdfTableLine(QRectF(x - stroke.width / 2, top, stroke.width, height), stroke));
  };
  // Each row draws its top line and only the last row its bottom one, so the line between two rows
  // is not drawn twice.
  horizontal(top, firstRow ? table.outerLines : table.innerLines);
  if (lastRow) horizontal(top + height, table.outerLines);
  vertical(0, table.outerLines);
  // Skips the first and last edges, which take the outer stroke: with edges 0, 40 and 100 only 40
  // gets an inner line.
  for (size_t column = 1; column + 1 < xs.size(); ++column) vertical(xs[column], table.innerLines);
  vertical(tableWidth, table.outerLines);
}

}  // namespace

PdfBlock layoutPdfTable(const PdfTable& table, double width, const PdfLayoutLimits& limits) {
  size_t columnCount = table.columns.size();
  std::vector<PdfExtent> columns = table.columns;
  // Without declared columns the longest row sets their number; with them, cells past the last
  // column are left out.
  if (columns.empty()) {
    for (const PdfTableRow& row : table.rows) columnCount = std::max(columnCount, row.cells.size());
    columns.assign(columnCount, PdfExtent::natural());
  }
  PdfBlock block;
  if (columnCount == 0 || table.rows.empty()) return block;
  const PdfInsets& padding = table.cellPadding;
  std::vector<double> naturals(columnCount, 0.0);
  for (const PdfTableRow& row : table.rows) {
    for (size_t column = 0; column < std::min(columnCount, row.cells.size()); ++column) {
      if (columns[column].kind != PdfExtent::Kind::natural) continue;
      naturals[column] =
          std::max(naturals[column], pdfNaturalWidth(row.cells[column]) + padding.horizontal());
    }
  }
  const std::vector<double> widths = pdfExtentWidths(columns, naturals, 0, width, true);
  // Running sums of the widths: 40 and 60 give the edges 0, 40 and 100.
  std::vector<double> xs{0.0};
  for (const double columnWidth : widths) xs.push_back(xs.back() + columnWidth);

  double y = 0;
  for (size_t rowIndex = 0; rowIndex < table.rows.size(); ++rowIndex) {
    const PdfTableRow& row = table.rows[rowIndex];
    std::vector<PdfBlock> cells;
    double rowHeight = padding.vertical();
    for (size_t column = 0; column < columnCount; ++column) {
      const double inner = std::max(0.0, widths[column] - padding.horizontal());
      // A row with too few cells gets empty blocks, so that the index in cells stays the column
      // number.
      cells.push_back(column < row.cells.size()
                          ? layoutPdfElements(row.cells[column], inner, limits)
                          : PdfBlock{});
      rowHeight = std::max(rowHeight, cells.back().height + padding.vertical());
    }
    PdfBlock rowBlock;
    rowBlock.height = rowHeight;
    if (row.background) {
      rowBlock.items.push_back(pdfFilledShape(pdfRectPath(QRectF(0, 0, xs.back(), rowHeight)),
                                              *row.background, "background", true));
    }
    std::vector<PdfBreak> cellBreaks;
    for (size_t column = 0; column < columnCount; ++column) {
      rowBlock.items.push_back(
          PdfPageItem{PdfMarkItem{"cell", QRectF(xs[column], 0, widths[column], rowHeight)}});
      PdfBlock& cell = cells[column];
      // What the row has left for this cell: a row of 30 with padding of 4 above and below and a
      // cell of 10 leaves 12, so the cell starts at 4, at 10 when centred or at 16 at the end.
      const double free = rowHeight - padding.vertical() - cell.height;
      double offset = padding.top;
      if (table.cellAlign == PdfAlign::center) offset += free / 2;
      if (table.cellAlign == PdfAlign::end) offset += free;
      // The breaks are moved into the row's coordinates and taken off the cell before it is
      // appended, so that a row that fits on a page carries none.
      for (PdfBreak pageBreak : cell.breaks) {
        pageBreak.at += offset;
        pageBreak.resume += offset;
        cellBreaks.push_back(pageBreak);
      }
      cell.breaks.clear();
      appendPdfBlock(rowBlock, std::move(cell), xs[column] + padding.left, offset);
    }
    addTableLines(rowBlock.items, table, xs, 0, rowHeight, rowIndex == 0,
                  rowIndex + 1 == table.rows.size());
    // A row stays whole unless no page could hold it; then it breaks between its cells' lines.
    if (rowHeight > limits.pageHeight) {
      // The strip a break skips is blank in its own cell but may hold content of a neighbour, so
      // nothing is skipped here.
      for (PdfBreak& pageBreak : cellBreaks) pageBreak.resume = pageBreak.at;
      rowBlock.breaks = pdfBreaksClearOf(cellBreaks, rowBlock.items);
    }
    if (rowIndex > 0) block.breaks.push_back({y, y});
    appendPdfBlock(block, std::move(rowBlock), 0, y);
    y += rowHeight;
  }
  block.height = y;
  return block;
}

}  // namespace nolvex
