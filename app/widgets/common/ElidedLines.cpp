#include "widgets/common/ElidedLines.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

namespace nolvex {

QString elidedLines(const QString& text, const QFont& font, int width, int maxLines) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const bool last = lines.size() == maxLines - 1;
    // A word longer than the width stays whole on its line: on the last one it is cut too.
    const bool over =
        line.textStart() + line.textLength() < text.size() || line.naturalTextWidth() > width;
    if (last && over) {
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
    } else {
      lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace nolvex
