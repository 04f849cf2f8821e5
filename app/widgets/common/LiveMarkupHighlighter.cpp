#include "widgets/common/LiveMarkupHighlighter.h"

#include <QTextBlock>
#include <QTextLayout>

#include "utils/markup/LiveMarkup.h"
#include "widgets/common/MarkupCharFormat.h"

namespace nolvex {

LiveMarkupHighlighter::LiveMarkupHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {}

void LiveMarkupHighlighter::setLook(std::optional<MarkupLook> look) {
  if (look == look_) return;
  look_ = std::move(look);
  rehighlight();
}

void LiveMarkupHighlighter::highlightBlock(const QString& text) {
  if (!look_) return;
  // While an input method composes in this line, the line stays plain so the composition is
  // never restyled under the user.
  const QTextLayout* layout = currentBlock().layout();
  if (layout && !layout->preeditAreaText().isEmpty()) return;
  // With markers shown the runs spell the line exactly, so their lengths are positions.
  int position = 0;
  for (const StyledRun& run : renderMarkupLine(text, *look_, true)) {
    const int length = static_cast<int>(run.text.size());
    setFormat(position, length, charFormatOf(run.style));
    position += length;
  }
}

}  // namespace nolvex
