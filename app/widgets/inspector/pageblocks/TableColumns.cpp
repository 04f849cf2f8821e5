/*
 * Turns cell texts into column widths with a measure handed in by the caller, so the sizing rule
 * itself depends on no font.
 */
#include "widgets/inspector/pageblocks/TableColumns.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <memory>

namespace nolvex {

QList<double> measureColumnWidths(const PageTable& cells, const TextWidth& measure) {
  const int columns = cells.isEmpty() ? 0 : static_cast<int>(cells.first().size());
  QList<double> widths(columns, kTableColumnMinWidth);
  for (const QStringList& row : cells) {
    const int shown = std::min(columns, static_cast<int>(row.size()));
    for (int col = 0; col < shown; ++col) {
      const QString& text = row.at(col);
      if (text.isEmpty()) continue;
      // A text 100 wide asks for 122; one 40 wide asks for 62 and is raised to 84; one 300 wide is
      // held at 260.
      const double wanted = std::clamp(measure(text) + kTableCellTextRoom, kTableColumnMinWidth,
                                       kTableColumnMaxWidth);
      widths[col] = std::max(widths.at(col), wanted);
    }
  }
  return widths;
}

TextWidth tableCellTextWidth() {
  QFont font;
  font.setPointSizeF(kTableCellFontSize);
  // Copies of the returned function share this one metrics object.
  auto metrics = std::make_shared<QFontMetricsF>(font);
  return [metrics](const QString& text) { return metrics->horizontalAdvance(text); };
}

}  // namespace nolvex
