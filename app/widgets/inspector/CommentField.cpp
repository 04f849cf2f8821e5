/*
 * Turns Enter into a submit callback and keeps the widget exactly as high as its wrapped text.
 * Text changes and resizes both run fitHeight(), since a new width can wrap the same text into
 * more or fewer lines.
 */
#include "widgets/inspector/CommentField.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace nolvex {

CommentField::CommentField(int px, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent), maxLines_(maxLines) {
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont font = this->font();
  font.setPixelSize(px);
  setFont(font);
  document()->setDocumentMargin(2);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { fitHeight(); });
  fitHeight();
}

void CommentField::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter is accepted even with no callback set, so it never puts a line break into the text.
  if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
    if (submit_) submit_();
    event->accept();
    return;
  }
  if (enter) {
    // Shift+Enter: a line break inside the comment, not a new paragraph of markup.
    insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CommentField::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  fitHeight();
}

void CommentField::fitHeight() {
  int lines = 0;
  // Counts wrapped lines, not paragraphs; a block with no laid-out lines yet counts as one.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
  }
  lines = std::max(1, lines);
  if (maxLines_ > 0) lines = std::min(lines, maxLines_);
  lines_ = lines;
  // With a line spacing of 16 px, three lines need 48 + 4 for both document margins + 2 = 54 px.
  const int height = lines * fontMetrics().lineSpacing() +
                     static_cast<int>(std::ceil(2 * document()->documentMargin())) + 2;
  // Setting the height causes another resize event, which comes back here; skipping an unchanged
  // height ends that loop.
  if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
  setVerticalScrollBarPolicy(maxLines_ > 0 && lines >= maxLines_ ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
}

}  // namespace nolvex
