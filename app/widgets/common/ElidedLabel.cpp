/*
 * Keeps the full text apart from the text QLabel shows, and works the shown one out again with
 * elidedLines when the text, width or font changes. heightForWidth wraps by the same rule for a
 * width the layout is still trying out.
 */
#include "widgets/common/ElidedLabel.h"

#include <QEvent>

#include "widgets/common/ElidedLines.h"

namespace nolvex {

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(parent), full_(text), maxLines_(maxLines) {
  setTextFormat(Qt::PlainText);
  // Ignored lets a layout make the label narrower than its hint, which spans the whole text on one
  // line.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  elide();
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  elide();
}

void ElidedLabel::setFullTextTip(bool on) {
  fullTextTip_ = on;
  if (on) {
    elide();
  } else {
    setToolTip(QString());
  }
}

QSize ElidedLabel::minimumSizeHint() const {
  return QSize(0, fontMetrics().lineSpacing());
}

QSize ElidedLabel::sizeHint() const {
  const int lines = static_cast<int>(text().count(u'\n')) + 1;
  return QSize(fontMetrics().horizontalAdvance(full_), lines * fontMetrics().lineSpacing());
}

int ElidedLabel::heightForWidth(int width) const {
  const QString shown = elidedLines(full_, font(), textRoom(width), maxLines_);
  return (static_cast<int>(shown.count(u'\n')) + 1) * fontMetrics().lineSpacing();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A new font (the small-text lift among others) fits another part of the text.
  if (event->type() == QEvent::FontChange) elide();
}

int ElidedLabel::textRoom(int width) const {
  const QMargins margins = contentsMargins();
  // An unset indent is negative and must not widen the room; the floor of 1 covers a label without
  // width.
  return std::max(1, width - margins.left() - margins.right() - std::max(0, indent()));
}

void ElidedLabel::elide() {
  const QString shown = elidedLines(full_, font(), textRoom(width()), maxLines_);
  if (fullTextTip_) {
    const QString tip = shown != full_ ? full_ : QString();
    if (toolTip() != tip) setToolTip(tip);
  }
  // Stopping here on an unchanged text keeps updateGeometry from starting another round of layout
  // and resize.
  if (shown == text()) return;
  setText(shown);
  updateGeometry();
}

}  // namespace nolvex
