#include "widgets/common/ElidedLabel.h"

#include "widgets/common/ElidedLines.h"

namespace nolvex {

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(parent), full_(text), maxLines_(maxLines) {
  setTextFormat(Qt::PlainText);
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  elide();
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  elide();
}

QSize ElidedLabel::minimumSizeHint() const {
  return QSize(0, fontMetrics().lineSpacing());
}

QSize ElidedLabel::sizeHint() const {
  const int lines = static_cast<int>(text().count(u'\n')) + 1;
  return QSize(fontMetrics().horizontalAdvance(full_), lines * fontMetrics().lineSpacing());
}

int ElidedLabel::heightForWidth(int width) const {
  const QString shown = elidedLines(full_, font(), std::max(1, width), maxLines_);
  return (static_cast<int>(shown.count(u'\n')) + 1) * fontMetrics().lineSpacing();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  const QString shown = elidedLines(full_, font(), std::max(1, width()), maxLines_);
  if (shown == text()) return;
  setText(shown);
  updateGeometry();
}

}  // namespace nolvex
