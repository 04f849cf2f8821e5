/*
 * Paints the small controls that stand beside a line of text and passes clicks to callbacks. None
 * of them changes its own state on a click: the owner sets the done state or number, which
 * triggers a repaint. Colours are read from the theme at each paint and not stored.
 */
#include "widgets/inspector/pageblocks/BlockListParts.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

namespace TS = TextBlockStyle;

// Shares the checklist tick box's rule, so both marks contrast with the accent in the same way.
QRgb checkMarkColor(QRgb accent) { return ChecklistTickBox::checkColorOn(accent); }

CheckBoxMark::CheckBoxMark(Container& container, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setFixedSize(TS::kCheckBox, TS::kCheckBox);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  // A click leaves done_ as it is; the box changes only when setDone is called. The callback is
  // fixed at construction.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
  setDone(false);
}

void CheckBoxMark::setDone(bool done) {
  done_ = done;
  setToolTip(done ? QStringLiteral("Mark not done") : QStringLiteral("Mark done"));
  update();
}

QSize CheckBoxMark::sizeHint() const {
  return QSize(TS::kCheckBox, TS::kCheckBox);
}

void CheckBoxMark::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double inset = TS::kCheckBorder / 2;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  painter.setPen(QPen(QColor::fromRgba(done_ ? colors.accent : colors.border), TS::kCheckBorder));
  painter.setBrush(done_ ? QBrush(QColor::fromRgba(colors.accent)) : QBrush(Qt::NoBrush));
  painter.drawRoundedRect(box, TS::kCheckRadius, TS::kCheckRadius);
  if (!done_) return;
  const double offset = (TS::kCheckBox - TS::kCheckMark) / 2;
  drawIconGlyph(painter, QStringLiteral("check"), QPointF(offset, offset), TS::kCheckMark,
                QColor::fromRgba(checkMarkColor(colors.accent)));
}

BlockGlyphButton::BlockGlyphButton(Container& container, QString icon, double size,
                                   const QString& tooltip, std::function<void()> onTap,
                                   QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      icon_(std::move(icon)),
      size_(size),
      onTap_(std::move(onTap)) {
  setToolTip(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(sizeHint());
  // Reads onTap_ at the time of the click, so a handler replaced through setOnTap takes effect
  // without reconnecting.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

QSize BlockGlyphButton::sizeHint() const {
  // The fraction is cut off before the margin is added: a 14.5 glyph gets a side of 18, and
  // painting centres it at an offset of 1.75.
  const int side = int(size_) + 4;
  return QSize(side, side);
}

void BlockGlyphButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  drawIconGlyph(painter, icon_, QPointF((width() - size_) / 2, (height() - size_) / 2), size_,
                QColor::fromRgba(blockColors(container_).textMuted));
}

LineMarker::LineMarker(Container& container, LineMarkerKind kind, QWidget* parent)
    : QWidget(parent), container_(container), kind_(kind) {
  setFixedWidth(TS::kMarkerColumn);
  // Only the width is fixed; a layout may make the marker as tall as its line, which is why
  // painting measures from the top and not from the middle.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void LineMarker::setNumber(int number) {
  number_ = number;
  update();
}

// Only numbered lines have a label, such as "3." for 3; links and bullets answer an empty string.
QString LineMarker::label() const {
  return kind_ == LineMarkerKind::number ? QString::number(number_) + QLatin1Char('.') : QString();
}

QSize LineMarker::sizeHint() const {
  return QSize(TS::kMarkerColumn, TS::kCheckBox);
}

void LineMarker::paintEvent(QPaintEvent*) {
  const QColor muted = QColor::fromRgba(blockColors(container_).textMuted);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The marker sits against the first line of its text.
  const double lineMiddle = TS::kCheckBox / 2.0 + 1;
  switch (kind_) {
    case LineMarkerKind::link:
      drawIconGlyph(painter, QStringLiteral("link"), QPointF(0, lineMiddle - TS::kLinkIcon / 2),
                    TS::kLinkIcon, muted);
      break;
    case LineMarkerKind::bullet:
      painter.setPen(Qt::NoPen);
      painter.setBrush(muted);
      // The centre lies one dot width from the left edge, so a dot 4 wide covers 2 to 6.
      painter.drawEllipse(QPointF(TS::kBulletDot, lineMiddle), TS::kBulletDot / 2,
                          TS::kBulletDot / 2);
      break;
    case LineMarkerKind::number:
      painter.setFont(paintedBlockFont(TS::kNumberSize));
      painter.setPen(muted);
      // The rectangle is twice as tall as the line's middle, so vertical centring puts the number
      // at the same height as the dot and the link icon.
      painter.drawText(QRectF(0, 0, width(), 2 * lineMiddle), Qt::AlignLeft | Qt::AlignVCenter,
                       label());
      break;
  }
}

}  // namespace nolvex
