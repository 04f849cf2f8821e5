/*
 * Text is split into runs of other characters, drawn whole, and single digits, each given a cell
 * of fixed width. TabularFigures::advance() and draw() walk the text by the same steps, so the
 * measured width matches the painted one; a change to one belongs in the other. TabularLabel sizes
 * and paints itself through one TabularFigures, which it replaces when its font changes.
 */
#include "widgets/common/TabularFigures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nolvex {
namespace {

double widestDigitAdvance(const QFontMetricsF& metrics) {
  double widest = 0;
  for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
    widest = std::max(widest, metrics.horizontalAdvance(digit));
  }
  return widest;
}

bool isAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

TabularFigures::TabularFigures(const QFont& font)
    : font_(font), digitCell_(widestDigitAdvance(QFontMetricsF(font))) {}

// With cells 8 wide and a colon 3 wide, "12:30" and "11:11" both measure 8 + 8 + 3 + 8 + 8 = 35.
double TabularFigures::advance(const QString& text) const {
  const QFontMetricsF metrics(font_);
  double width = 0;
  qsizetype runStart = 0;
  // The index goes one past the end so that a trailing run is counted too; the size checks keep
  // that last pass from reading a character or adding a cell.
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isAsciiDigit(text[i])) continue;
    // A run of other characters keeps its own kerning.
    if (i > runStart) width += metrics.horizontalAdvance(text.mid(runStart, i - runStart));
    if (i < text.size()) width += digitCell_;
    runStart = i + 1;
  }
  return width;
}

void TabularFigures::draw(QPainter& painter, QPointF origin, const QString& text) const {
  const QFontMetricsF metrics(font_);
  painter.save();
  painter.setFont(font_);
  double x = origin.x();
  qsizetype runStart = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isAsciiDigit(text[i])) continue;
    if (i > runStart) {
      const QString run = text.mid(runStart, i - runStart);
      painter.drawText(QPointF(x, origin.y()), run);
      x += metrics.horizontalAdvance(run);
    }
    if (i < text.size()) {
      // A digit 6 wide in a cell of 8 starts 1 to the right of the cell's edge.
      const double own = metrics.horizontalAdvance(text[i]);
      painter.drawText(QPointF(x + (digitCell_ - own) / 2, origin.y()), QString(text[i]));
      x += digitCell_;
    }
    runStart = i + 1;
  }
  painter.restore();
}

TabularLabel::TabularLabel(QWidget* parent) : QWidget(parent), figures_(font()) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TabularLabel::setText(const QString& text) {
  if (text == text_) return;
  // True for a narrower text as well. Widths are compared rounded up, as sizeHint() reports them:
  // going from 35.2 to 35.8 stays at 36 and needs no new layout. Must run before text_ is
  // replaced.
  const bool wider = std::ceil(figures_.advance(text)) != std::ceil(figures_.advance(text_));
  text_ = text;
  if (wider) updateGeometry();
  update();
}

void TabularLabel::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void TabularLabel::setLabelFont(const QFont& font) {
  // A real change of font arrives in changeEvent(), which rebuilds the figures.
  setFont(font);
}

void TabularLabel::changeEvent(QEvent* event) {
  // The font may also come from the parent or from the lift of small text: the figures follow it.
  if (event->type() == QEvent::FontChange) {
    figures_ = TabularFigures(font());
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

QSize TabularLabel::sizeHint() const {
  const QFontMetricsF metrics(figures_.font());
  const QMargins margins = contentsMargins();
  return {static_cast<int>(std::ceil(figures_.advance(text_))) + margins.left() + margins.right(),
          static_cast<int>(std::ceil(metrics.height())) + margins.top() + margins.bottom()};
}

void TabularLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(color_);
  const QFontMetricsF metrics(figures_.font());
  const QRect box = contentsRect();
  const double baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
  figures_.draw(painter, QPointF(box.left(), baseline), text_);
}

}  // namespace nolvex
