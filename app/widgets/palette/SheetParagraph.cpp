/*
 * Wraps plain text and paints it with its own line spacing. wrapped() breaks the text into lines
 * and lineStep() gives the distance between them; heightForWidth() multiplies the two and
 * paintEvent() walks the same lines, so the height asked for matches what is drawn. Nothing is
 * cached: each call wraps the text again.
 */
#include "widgets/palette/SheetParagraph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

SheetParagraph::SheetParagraph(const QString& text, int pixelSize, double lineHeight, QRgb color,
                               QWidget* parent)
    : QWidget(parent), text_(text), lineHeight_(lineHeight), color_(color) {
  QFont face = font();
  face.setPixelSize(pixelSize);
  setFont(face);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

double SheetParagraph::lineStep() const {
  return QFontMetricsF(font()).height() * lineHeight_;
}

QStringList SheetParagraph::wrapped(int width) const {
  QStringList lines;
  QTextLayout layout(text_, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A line has no end until it is given a width. The floor of 1 covers margins wider than the
    // widget.
    line.setLineWidth(std::max(1, width));
    // A line's length counts the space it broke at, which would push the centred text off the
    // middle.
    lines.append(text_.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

int SheetParagraph::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  const int room = width - margins.left() - margins.right();
  // Rounded up so the last line is not clipped: 3 lines at a step of 19.5 take 59 px.
  return static_cast<int>(std::ceil(wrapped(room).size() * lineStep())) + margins.top() +
         margins.bottom();
}

QSize SheetParagraph::sizeHint() const {
  // Until it is laid out, the paragraph assumes the width of the card inside its border.
  const int width = PaletteMetrics::kCardMaxWidth - 2;
  return QSize(width, heightForWidth(width));
}

QSize SheetParagraph::minimumSizeHint() const {
  return QSize(0, heightForWidth(width() > 0 ? width() : sizeHint().width()));
}

void SheetParagraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(QColor::fromRgba(color_));
  const QRect area = contentsRect();
  const double step = lineStep();
  double top = area.top();
  for (const QString& line : wrapped(area.width())) {
    painter.drawText(QRectF(area.left(), top, area.width(), step), Qt::AlignCenter, line);
    top += step;
  }
}

}  // namespace nolvex
