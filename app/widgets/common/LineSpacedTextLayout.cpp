#include "widgets/common/LineSpacedTextLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace nolvex {

LineSpacedTextLayout::LineSpacedTextLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document) {}

void LineSpacedTextLayout::setLineHeight(double factor) {
  if (factor == factor_) return;
  factor_ = factor;
  // Every block is laid out afresh, from the font's own line heights.
  document()->markContentsDirty(0, document()->characterCount());
}

QRectF LineSpacedTextLayout::blockBoundingRect(const QTextBlock& block) const {
  // Lays the block out when it has no lines yet; the base places its lines from 0 down.
  const QRectF natural = QPlainTextDocumentLayout::blockBoundingRect(block);
  if (factor_ <= 0 || !block.isValid()) return natural;
  QTextLayout* layout = block.layout();
  const int lines = layout->lineCount();
  if (lines == 0) return natural;
  // Placed from the line heights alone, so placing the lines again gives the same places.
  const double extra = factor_ - 1;
  qreal top = 0;
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout->lineAt(i);
    const qreal height = line.height();
    line.setPosition(QPointF(line.x(), top + extra * height / 2));
    top += factor_ * height;
  }
  QRectF spaced = QPlainTextDocumentLayout::blockBoundingRect(block);
  spaced.setHeight(spaced.height() + extra * layout->lineAt(lines - 1).height() / 2);
  return spaced;
}

}  // namespace nolvex
