/*
 * Reads table sizes and cell numbers, and builds, evens out, sorts and sums grids of text. Row 0
 * is the header: sorting keeps it in place and the totals skip it. Both rely on cellNumber() to
 * decide what counts as a number, and both accept rows shorter than the header. The table passed
 * in is left unchanged; results are new values.
 */
#include "models/page/PageTable.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace nolvex {

namespace {

// Written without decimals when whole, else with two decimals and one trailing "0" dropped.
QString sumText(double sum) {
  // The bound guards the cast, because converting a double beyond the range of qint64 is
  // undefined; an infinite sum fails it too and goes on to the decimals.
  if (sum == std::trunc(sum) && std::fabs(sum) < 1e15) {
    return QString::number(static_cast<qint64>(sum));
  }
  QString text = QString::number(sum, 'f', 2);
  if (text.endsWith(QLatin1Char('0'))) text.chop(1);
  return text;
}

struct SortKey {
  QString text;
  std::optional<double> number;
};

}  // namespace

std::optional<TableSize> parseTableSize(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*(\\d{1,3})\\s*[xX×*]\\s*(\\d{1,3})\\s*$"));
  const auto match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const int columns = match.captured(1).toInt();
  const int rows = match.captured(2).toInt();
  // Zero is refused rather than clamped: "0x4" gives nothing, while "99x99" becomes 12 columns by
  // 60 rows.
  if (columns <= 0 || rows <= 0) return std::nullopt;
  return TableSize{std::clamp(columns, 1, 12), std::clamp(rows, 1, 60)};
}

PageTable emptyGrid(int columns, int rows) {
  return PageTable(std::max(rows, 0), QStringList(std::max(columns, 0), QString()));
}

PageTable normalizeTable(const PageTable& table) {
  if (table.isEmpty()) return table;
  const qsizetype width = table.first().size();
  PageTable rows;
  rows.reserve(table.size());
  for (const QStringList& row : table) {
    QStringList cells = row.mid(0, width);
    while (cells.size() < width) cells.append(QString());
    rows.append(cells);
  }
  return rows;
}

PageTable PageBlock::normalizedCells() const {
  return normalizeTable(cells);
}

// "$1,200.50" reads as 1200.5 and "1e3" as 1000; "1-2" keeps its inner minus, fails to parse and
// gives nothing.
std::optional<double> cellNumber(const QString& cell) {
  QString digits;
  for (const QChar c : cell) {
    if ((c >= u'0' && c <= u'9') || c == u'e' || c == u'E' || c == u'.' || c == u'+' || c == u'-')
      digits.append(c);
  }
  if (digits.isEmpty()) return std::nullopt;
  bool ok = false;
  const double number = digits.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

PageTable sortTableRows(const PageTable& table, int column, bool ascending) {
  if (table.size() < 3 || column < 0 || column >= table.first().size()) return table;
  QList<std::pair<SortKey, QStringList>> body;
  bool numeric = true;
  for (qsizetype i = 1; i < table.size(); ++i) {
    const QStringList& row = table[i];
    SortKey key;
    key.text = column < row.size() ? row[column].trimmed() : QString();
    key.number = cellNumber(key.text);
    // One filled cell without a number switches the whole column to text order; empty cells have
    // no say.
    if (!key.text.isEmpty() && !key.number) numeric = false;
    body.append({key, row});
  }
  const auto before = [&](const auto& a, const auto& b) {
    const SortKey& x = a.first;
    const SortKey& y = b.first;
    // Decided before the direction is looked at, so empty cells stay last when descending. The
    // dereferences below depend on it: when numeric holds, only empty cells can lack a number.
    if (x.text.isEmpty() || y.text.isEmpty()) return !x.text.isEmpty() && y.text.isEmpty();
    const int order = numeric ? (*x.number < *y.number ? -1 : (*y.number < *x.number ? 1 : 0))
                              : x.text.toLower().compare(y.text.toLower(), Qt::CaseSensitive);
    return ascending ? order < 0 : order > 0;
  };
  std::stable_sort(body.begin(), body.end(), before);
  PageTable sorted{table.first()};
  for (const auto& entry : body) sorted.append(entry.second);
  return sorted;
}

std::optional<QStringList> tableTotalsRow(const PageTable& table) {
  if (table.size() < 2 || table.first().isEmpty()) return std::nullopt;
  const qsizetype width = table.first().size();
  QList<std::optional<double>> sums(width);
  for (qsizetype r = 1; r < table.size(); ++r) {
    for (qsizetype c = 0; c < width && c < table[r].size(); ++c) {
      // An unset sum differs from 0: a column of "5" and "-5" shows 0, while one without numbers
      // stays unset.
      if (const auto number = cellNumber(table[r][c])) sums[c] = sums[c].value_or(0) + *number;
    }
  }
  if (std::none_of(sums.begin(), sums.end(), [](const auto& sum) { return sum.has_value(); })) {
    return std::nullopt;
  }
  QStringList row;
  for (qsizetype c = 0; c < width; ++c) {
    if (sums[c]) {
      row.append(sumText(*sums[c]));
    } else {
      row.append(c == 0 ? QStringLiteral("Total") : QString());
    }
  }
  return row;
}

}  // namespace nolvex
