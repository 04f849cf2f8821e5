#pragma once
// The plain-text rules shared by the readers of other note tools' exports: splitting CSV text
// into cells and making a title of an exported file's name.

#include <QList>
#include <QString>
#include <QStringList>
#include <limits>

#include "utils/WorkWatch.h"

namespace nolvex::ForeignImport {

// The most a CSV text may hold: rows (the header row included), cells in a row, and characters
// in a cell.
struct CsvLimits {
  qsizetype rows = std::numeric_limits<qsizetype>::max();
  qsizetype columns = std::numeric_limits<qsizetype>::max();
  qsizetype cellChars = std::numeric_limits<qsizetype>::max();
};

// The rows split so far, and which limit the text went past (splitting stops there).
struct CsvSplit {
  enum class Over { nothing, rows, columns, cell, cancelled };
  QList<QStringList> rows;
  Over over = Over::nothing;
};

// Rows of cells: double quotes quote commas and line breaks ("" inside quotes is one quote), a
// lone CR outside quotes is dropped, and a final line break adds no row.
QList<QStringList> splitCsv(const QString& text);
// The same, stopping at the first limit passed or when the watch is cancelled.
CsvSplit splitCsvWithin(const QString& text, const CsvLimits& limits, const WorkWatch& watch = {});

// The base name without its extension and without the " <32 hex digits>" other tools append to
// exported names, trimmed ("C:\notes\a.b.md" gives "a.b"; ".hidden" stays).
QString titleFromFilename(const QString& fileName);

}  // namespace nolvex::ForeignImport
