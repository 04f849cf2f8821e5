/*
 * Renders the markup without its markers and rebuilds the document from the runs, one text block
 * per line.
 */
#include "widgets/common/MarkupPreview.h"

#include <QTextBlockFormat>
#include <QTextCursor>

#include "utils/markup/LiveMarkup.h"
#include "widgets/common/MarkupCharFormat.h"

namespace nolvex {

void buildMarkupPreview(QTextDocument& document, const QString& text, const MarkupLook& look) {
  const StyledText styled = renderMarkup(text, look, false);
  const double baseLineHeight = styled.style.lineHeight.value_or(1.0);
  document.clear();
  QTextCursor cursor(&document);
  // A line's spacing is that of its last run: a heading's body, else the base style's.
  double lineHeight = baseLineHeight;
  const auto finishLine = [&] {
    QTextBlockFormat format;
    // The height is a percentage: a factor of 1.5 becomes 150.
    format.setLineHeight(lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(format);
    lineHeight = baseLineHeight;
  };
  for (const StyledRun& run : styled.runs) {
    // Relies on a line break being a run of its own; the finished block gets its spacing before
    // the next one opens.
    if (run.text == u"\n") {
      finishLine();
      cursor.insertBlock(QTextBlockFormat(), charFormatOf(styled.style));
      continue;
    }
    cursor.insertText(run.text, charFormatOf(run.style));
    lineHeight = run.style.lineHeight.value_or(baseLineHeight);
  }
  // No break follows the last line, so it is finished here.
  finishLine();
}

}  // namespace nolvex
