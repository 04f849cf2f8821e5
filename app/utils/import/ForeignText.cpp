/*
 * Splits CSV text in one pass, where a quoted flag decides whether a comma or line break ends a
 * cell or belongs to it, and makes titles from file names. Characters gather in a cell, cells in a
 * row and rows in the result. The first limit passed ends the walk, leaving only the rows finished
 * by then.
 */
#include "utils/import/ForeignText.h"

#include <QRegularExpression>

namespace nolvex::ForeignImport {

QList<QStringList> splitCsv(const QString& text) {
  return splitCsvWithin(text, CsvLimits{}).rows;
}

CsvSplit splitCsvWithin(const QString& text, const CsvLimits& limits, const WorkWatch& watch) {
  using Over = CsvSplit::Over;
  CsvSplit split;
  QStringList row;
  QString cell;
  bool quoted = false;
  // Done before the walk, so a CRLF inside quotes also becomes a single LF in the cell.
  const QString source = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const auto endCell = [&] {
    // Tested before adding: with columns at 2, the third cell is refused.
    if (row.size() >= limits.columns) return Over::columns;
    row << cell;
    cell.clear();
    return Over::nothing;
  };
  const auto endRow = [&] {
    if (split.rows.size() >= limits.rows) return Over::rows;
    split.rows << row;
    row.clear();
    return Over::nothing;
  };
  for (qsizetype i = 0; i < source.size(); ++i) {
    // A cell is checked as it grows, so that one huge cell is never held whole.
    if (cell.size() > limits.cellChars) split.over = Over::cell;
    if (split.over != Over::nothing) return split;
    const QChar c = source[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < source.size() && source[i + 1] == u'"') {
          cell += u'"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
      continue;
    }
    if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      split.over = endCell();
    } else if (c == u'\n') {
      split.over = endCell();
      if (split.over == Over::nothing) split.over = endRow();
      // The watch is asked once per finished row, not within a long quoted cell.
      if (split.over == Over::nothing && watch.cancelled()) split.over = Over::cancelled;
      watch.progress(i, source.size());
    } else if (c != u'\r') {
      cell += c;
    }
  }
  // The loop checks before it adds, so the last character's growth is checked here.
  if (cell.size() > limits.cellChars) split.over = Over::cell;
  // Adds the last row of text that has no final line break.
  if (split.over == Over::nothing && (!cell.isEmpty() || !row.isEmpty())) {
    split.over = endCell();
    if (split.over == Over::nothing) split.over = endRow();
  }
  return split;
}

QString titleFromFilename(const QString& fileName) {
  QString name = QString(fileName).replace(u'\\', u'/');
  name = name.mid(name.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0) name.truncate(dot);
  // Matches only at the end of the name, so the extension must be gone first.
  static const QRegularExpression exportSuffix(QStringLiteral("\\s+[0-9A-Fa-f]{32}$"));
  name.remove(exportSuffix);
  return name.trimmed();
}

}  // namespace nolvex::ForeignImport
