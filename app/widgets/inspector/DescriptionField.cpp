/*
 * A plain text field that sizes itself to its content and paints its own blinking caret. Changes
 * of text, width, font, line height or least line count lead to fitHeight, which pins the widget
 * to the height fittingHeight works out, so no scroll bar is needed. Focus starts and stops the
 * blink timer, which flips caretShown_; paintEvent reads that flag once the base class has drawn
 * the text.
 */
#include "widgets/inspector/DescriptionField.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "widgets/common/LineSpacedTextLayout.h"

namespace nolvex {
namespace {

constexpr int kDescriptionCaretWidth = 2;
constexpr int kDescriptionFallbackFlashMs = 1000;

}  // namespace

DescriptionField::DescriptionField(QWidget* parent) : QPlainTextEdit(parent) {
  setAccessibleName(QStringLiteral("Notes"));
  // Tab moves on to the next control, as in every text field of the planner.
  setTabChangesFocus(true);
  // A document whose layout can space the lines; it keeps the font's line height until asked.
  auto* spaced = new QTextDocument(this);
  lines_ = new LineSpacedTextLayout(spaced);
  // QPlainTextEdit takes only a document that already has a plain-text layout, so the layout is
  // installed before setDocument.
  spaced->setDocumentLayout(lines_);
  setDocument(spaced);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  // The field's own caret stays invisible; paintEvent draws one in the caret colour.
  setCursorWidth(0);
  const int flash = QApplication::cursorFlashTime();
  // The flash time covers one full on-and-off cycle and the timer flips the caret once per tick,
  // hence half: 1000 ms gives a 500 ms interval.
  blink_.setInterval((flash > 0 ? flash : kDescriptionFallbackFlashMs) / 2);
  connect(&blink_, &QTimer::timeout, this, [this] {
    caretShown_ = !caretShown_;
    viewport()->update();
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    // Keeps the caret solid while it moves. Without the focus check, a caret moved by code would
    // start the timer in an unfocused field.
    if (hasFocus()) restartBlink();
  });
  // After the document has laid the changed lines out again.
  connect(document(), &QTextDocument::contentsChanged, this, &DescriptionField::fitHeight,
          Qt::QueuedConnection);
  fitHeight();
}

void DescriptionField::setCaretColor(QRgb color) {
  caret_ = color;
  viewport()->update();
}

void DescriptionField::setMinLines(int lines) {
  minLines_ = std::max(1, lines);
  fitHeight();
}

void DescriptionField::setLineHeight(double factor) {
  lines_->setLineHeight(factor);
  viewport()->update();
  fitHeight();
}

double DescriptionField::lineHeight() const {
  return lines_->lineHeight();
}

int DescriptionField::fittingHeight() const {
  qreal text = 0;
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
    text += blockBoundingRect(block).height();
  }
  const int chrome = 2 * int(document()->documentMargin()) + 2 * frameWidth();
  // A factor of 0 means the font's own spacing, so it counts as 1 here. With a line spacing of 16,
  // a factor of 1.5 and three lines the least is 72; a text 40 high still gets 72, plus the
  // margins and frame.
  const double lineShare = lines_->lineHeight() > 0 ? lines_->lineHeight() : 1.0;
  const int least = int(std::ceil(fontMetrics().lineSpacing() * lineShare * minLines_));
  return std::max(least, int(std::ceil(text))) + chrome;
}

QSize DescriptionField::sizeHint() const {
  return QSize(QPlainTextEdit::sizeHint().width(), fittingHeight());
}

QSize DescriptionField::minimumSizeHint() const {
  return QSize(QPlainTextEdit::minimumSizeHint().width(), fittingHeight());
}

void DescriptionField::fitHeight() {
  const int height = fittingHeight();
  // setFixedHeight triggers resizeEvent, which calls back here; the comparison ends that round
  // once the height has settled. The minimum is checked too, because a height that matches by
  // chance isn't pinned yet.
  if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

void DescriptionField::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  // A new width re-wraps the lines.
  fitHeight();
}

void DescriptionField::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) fitHeight();
}

void DescriptionField::restartBlink() {
  caretShown_ = true;
  blink_.start();
  viewport()->update();
}

void DescriptionField::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  restartBlink();
}

void DescriptionField::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  blink_.stop();
  caretShown_ = false;
  viewport()->update();
}

void DescriptionField::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!caretShown_ || !hasFocus() || isReadOnly()) return;
  QPainter painter(viewport());
  const QRect caret = cursorRect();
  painter.fillRect(QRect(caret.left(), caret.top(), kDescriptionCaretWidth, caret.height()),
                   QColor::fromRgba(caret_));
}

}  // namespace nolvex
