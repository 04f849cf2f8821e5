/*
 * Lays out and paints a menu row by hand: a check column at the left, then the label with the
 * description below it. The constructor fixes both fonts, sizeHint measures with them and
 * paintEvent draws with them, so the three have to agree or text is cut off. Clicking is left to
 * QAbstractButton; the row itself only tracks the pointer for its hover fill.
 */
#include "widgets/inspector/WritingFontRow.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

#include "theme/BundledFonts.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {
namespace {

constexpr int kFontRowLabelSize = 17;
constexpr int kFontRowDescriptionSize = 11;
constexpr int kFontRowCheckSize = 16;
constexpr int kFontRowPadX = 10;
constexpr int kFontRowPadY = 6;
constexpr int kFontRowGap = 8;
constexpr int kFontRowMinWidth = 230;
constexpr qreal kFontRowRadius = 6;

}  // namespace

WritingFontRow::WritingFontRow(const QString& label, const QString& description,
                               const QString& family, bool marked, const WritingFontRowLook& look,
                               QWidget* parent)
    : QAbstractButton(parent), description_(description), marked_(marked), look_(look) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  labelFont_ = font();
  // An empty family leaves the widget's own font in place; setting an empty name would ask for a
  // family that does not exist.
  if (!family.isEmpty()) labelFont_.setFamilies(QStringList{family});
  labelFont_.setPixelSize(kFontRowLabelSize);
  descriptionFont_ = font();
  descriptionFont_.setPixelSize(kFontRowDescriptionSize);
}

QSize WritingFontRow::sizeHint() const {
  const QFontMetrics label(labelFont_);
  // Measured with the lifted font because paintEvent draws the description with it; the label is
  // used unlifted in both places.
  const QFontMetrics description(liftedFont(descriptionFont_));
  const int textWidth = std::max(label.horizontalAdvance(text()),
                                 description.horizontalAdvance(description_));
  // The check column counts even for an unmarked row. A text 150 wide needs 20 + 16 + 8 + 150 =
  // 194 and gets the minimum of 230; one 200 wide needs 244 and gets it.
  return QSize(std::max(kFontRowMinWidth, 2 * kFontRowPadX + kFontRowCheckSize + kFontRowGap + textWidth),
               2 * kFontRowPadY + label.height() + description.height());
}

void WritingFontRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  // The base class still gets the event, so its own handling goes on.
  QAbstractButton::enterEvent(event);
}

void WritingFontRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void WritingFontRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hovered_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(look_.hover));
    // Inset by 2 px left and right, so the fill does not touch the row's side edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 0, -2, 0), kFontRowRadius, kFontRowRadius);
  }
  if (marked_) {
    QFont icons(kIconFontFamily);
    icons.setPixelSize(kFontRowCheckSize);
    painter.setFont(icons);
    painter.setPen(QColor::fromRgba(look_.accent));
    painter.drawText(QRect(kFontRowPadX, 0, kFontRowCheckSize, height()), Qt::AlignCenter,
                     QStringLiteral("check"));
  }
  // Always 10 + 16 + 8 = 34, marked or not, so the labels of all rows line up.
  const int x = kFontRowPadX + kFontRowCheckSize + kFontRowGap;
  const QFontMetrics label(labelFont_);
  painter.setFont(labelFont_);
  painter.setPen(QColor::fromRgba(look_.text));
  painter.drawText(QRect(x, kFontRowPadY, width() - x - kFontRowPadX, label.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
  const QFont description = liftedFont(descriptionFont_);
  painter.setFont(description);
  painter.setPen(QColor::fromRgba(look_.muted));
  // Starts where the label's line ends, the same stacking that sizeHint adds up.
  painter.drawText(QRect(x, kFontRowPadY + label.height(), width() - x - kFontRowPadX,
                         QFontMetrics(description).height()),
                   Qt::AlignLeft | Qt::AlignVCenter, description_);
}

}  // namespace nolvex
