/*
 * Paints one focus template as a button: name and total share the first line, the caption lies
 * under them and a child session bar stands at the right. The two font helpers feed both sizeHint
 * and paintEvent, so the height asked for matches the lines drawn. resizeEvent places the bar, and
 * paintEvent then takes the bar's left edge as the limit for the text, so the bar must be in place
 * before the row paints.
 */
#include "widgets/palette/FocusTemplateRow.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "theme/ColorMath.h"
#include "utils/format/DurationFormat.h"
#include "widgets/common/LiftedText.h"
#include "widgets/palette/FocusPickerStyle.h"
#include "widgets/palette/FocusSessionBar.h"

namespace nolvex {

QString focusTotalText(const FocusTemplate& shape) {
  return formatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(shape.total()));
}

// The parameter is moved into shape_ first, and the bar is built from that member, so shape_ must
// stay declared before bar_. From here on the parameter holds nothing useful.
FocusTemplateRow::FocusTemplateRow(FocusTemplate shape, const TarpinColors& colors,
                                   QWidget* parent)
    : QAbstractButton(parent),
      shape_(std::move(shape)),
      colors_(colors),
      bar_(new FocusSessionBar(shape_, colors, this)) {
  setObjectName(QStringLiteral("FocusTemplateRow"));
  setCursor(Qt::PointingHandCursor);
  // Tab reaches the row but a click leaves the focus where it was, so the focus wash does not
  // linger after a click.
  setFocusPolicy(Qt::TabFocus);
  setText(shape_.name);
  // The painted caption may be cut short; the tooltip carries it whole.
  setToolTip(caption());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Makes entering and leaving trigger a repaint, which the underMouse() test in paintEvent relies
  // on.
  setAttribute(Qt::WA_Hover, true);
}

QString FocusTemplateRow::totalText() const {
  return focusTotalText(shape_);
}

QString FocusTemplateRow::caption() const {
  return shape_.blurb + QStringLiteral(" · ") + shape_.rhythm();
}

QFont FocusTemplateRow::nameFont() const {
  QFont face = font();
  setLiftedPixelSize(face, FocusPickerStyle::kRowNamePx);
  return face;
}

QFont FocusTemplateRow::captionFont() const {
  QFont face = font();
  setLiftedPixelSize(face, FocusPickerStyle::kRowCaptionPx);
  return face;
}

QSize FocusTemplateRow::sizeHint() const {
  using namespace FocusPickerStyle;
  const int lines = QFontMetrics(nameFont()).height() + kRowLineGap +
                    QFontMetrics(captionFont()).height();
  // The width covers only the padding and the bar. Text claims no width of its own, because it is
  // elided to whatever room the layout gives.
  return QSize(2 * kRowPadX + kBarWidth, 2 * kRowPadY + lines);
}

void FocusTemplateRow::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  using namespace FocusPickerStyle;
  bar_->move(width() - kRowPadX - bar_->width(), (height() - bar_->height()) / 2);
}

void FocusTemplateRow::paintEvent(QPaintEvent*) {
  using namespace FocusPickerStyle;
  QPainter painter(this);
  if (underMouse() || hasFocus() || isDown()) {
    const double alpha = isDown() ? 2 * kRowHoverAlpha : kRowHoverAlpha;
    painter.fillRect(rect(), withAlphaF(colors_.text, alpha));
  }
  const int textRight = bar_->x() - kRowNameTotalGap;
  const QFontMetrics nameMetrics(nameFont());
  const QFontMetrics captionMetrics(captionFont());
  const int room = std::max(0, textRight - kRowPadX);
  const int nameBaseline = kRowPadY + nameMetrics.ascent();

  const QString total = totalText();
  const int totalWidth = captionMetrics.horizontalAdvance(total);
  // The name gives way so that the total stays whole: with 200 pixels of room, a total of 40 and a
  // gap of 8, the name gets 152.
  const QString name = nameMetrics.elidedText(shape_.name, Qt::ElideRight,
                                              std::max(0, room - totalWidth - kRowNameTotalGap));
  painter.setFont(nameFont());
  painter.setPen(QColor::fromRgba(colors_.text));
  painter.drawText(QPoint(kRowPadX, nameBaseline), name);
  painter.setFont(captionFont());
  painter.setPen(QColor::fromRgba(colors_.accent2));
  // Measured from the elided name, so the total follows what is really drawn; both share one
  // baseline despite their different sizes.
  const int totalX = kRowPadX + nameMetrics.horizontalAdvance(name) + kRowNameTotalGap;
  painter.drawText(QPoint(totalX, nameBaseline), total);

  const int captionBaseline =
      kRowPadY + nameMetrics.height() + kRowLineGap + captionMetrics.ascent();
  painter.setPen(QColor::fromRgba(colors_.textMuted));
  painter.drawText(QPoint(kRowPadX, captionBaseline),
                   captionMetrics.elidedText(caption(), Qt::ElideRight, room));
}

}  // namespace nolvex
