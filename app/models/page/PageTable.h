#pragma once
// Table block operations: the size prompt, empty grids, sorting by a column and the totals row.

#include <QStringList>
#include <optional>

#include "models/page/PageBlock.h"

namespace nolvex {

// Columns 1 … 12 and rows 1 … 60 (the header row included).
struct TableSize {
  int columns = 1;
  int rows = 1;
};

// Reads "3x4", " 2 * 3 ", "12×60": one to three digits each side of x, X, × or *; both above 0,
// then clamped. Anything else gives nothing.
std::optional<TableSize> parseTableSize(const QString& text);
// rows × columns empty texts.
PageTable emptyGrid(int columns, int rows);
// Rows cut or filled on the right to the first row's width.
PageTable normalizeTable(const PageTable& table);
// The header stays first and the body rows are sorted by that column, numerically when every
// non-empty cell holds a number; rows with an empty cell go last in both directions.
PageTable sortTableRows(const PageTable& table, int column, bool ascending);
// One row of column sums ("Total" in the first column when it has none), or nothing when no
// column holds a number.
std::optional<QStringList> tableTotalsRow(const PageTable& table);
// The number a cell spells once everything but digits, e, E, ., + and - is deleted.
std::optional<double> cellNumber(const QString& cell);

}  // namespace nolvex
