/*
 * Paints and measures a small outlined button whose colours follow the pointer. Entering and
 * leaving set the target of hover_ to 1 or 0, and paintEvent blends fill, border and ink by its
 * current value. The compact flag, fixed at construction, picks the icon size, label size and
 * padding. Measuring and painting read the same constants, so a change to the row's make-up has to
 * be made in both.
 */
#include "widgets/inspector/pageblocks/GhostButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

namespace S = PageBlockStyle;

GhostButton::GhostButton(Container& container, QString icon, const QString& label, bool compact,
                         std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      icon_(std::move(icon)),
      compact_(compact),
      hover_(container, this, 0, S::kGhostSpan) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label);
  // A click runs the stored callback; an empty callback is allowed and leaves the button without
  // effect.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

void GhostButton::setGlyph(const QString& icon) {
  if (icon == icon_) return;
  icon_ = icon;
  // A repaint is enough, because the icon's room depends on the compact flag and not on the glyph.
  update();
}

double GhostButton::iconSize() const {
  return compact_ ? S::kGhostIconCompact : S::kGhostIcon;
}

double GhostButton::labelSize() const {
  return compact_ ? S::kGhostLabelCompact : S::kGhostLabel;
}

QSize GhostButton::sizeHint() const {
  const QFontMetricsF metrics(paintedBlockFont(labelSize(), QFont::DemiBold));
  const int padX = compact_ ? S::kGhostPadXCompact : S::kGhostPadX;
  const int padY = compact_ ? S::kGhostPadYCompact : S::kGhostPadY;
  const double content = iconSize() + S::kGhostGap + metrics.horizontalAdvance(text());
  const double height = std::max(iconSize(), metrics.height());
  // The content is rounded up before the padding is added, so a content width of 61.3 counts as 62
  // and the label is not shortened for want of a fraction of a pixel.
  return QSize(static_cast<int>(std::ceil(content)) + 2 * padX,
               static_cast<int>(std::ceil(height)) + 2 * padY);
}

void GhostButton::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  const double h = hover_.value();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Insetting by half a pixel centres the 1-pixel outline on whole pixels and keeps it inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, S::kGhostRadius, S::kGhostRadius);
  painter.fillPath(path, withAlphaF(colors.accent, S::kGhostHoverFill * h));
  const QRgb border =
      lerpRgb(colors.border,
              qRgba(qRed(colors.accent), qGreen(colors.accent), qBlue(colors.accent),
                    static_cast<int>(255 * S::kGhostHoverBorder)),
              h);
  painter.setPen(QPen(QColor::fromRgba(border), 1));
  painter.drawPath(path);
  const QColor ink = QColor::fromRgba(lerpRgb(colors.textMuted, colors.accent, h));
  const int padX = compact_ ? S::kGhostPadXCompact : S::kGhostPadX;
  const double icon = iconSize();
  drawIconGlyph(painter, icon_, QPointF(padX, (height() - icon) / 2), icon, ink);
  painter.setFont(paintedBlockFont(labelSize(), QFont::DemiBold));
  painter.setPen(ink);
  // The label gets what remains after both paddings, the icon and the gap; in a button narrower
  // than its hint the text ends in an ellipsis.
  const QRectF labelRect(padX + icon + S::kGhostGap, 0, width() - padX * 2 - icon - S::kGhostGap,
                         height());
  painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight,
                                                    static_cast<int>(labelRect.width())));
}

void GhostButton::enterEvent(QEnterEvent* event) {
  // This flag flips at once, while hover_ is the value that painting blends by.
  hovered_ = true;
  hover_.setTarget(1);
  QAbstractButton::enterEvent(event);
}

void GhostButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  hover_.setTarget(0);
  QAbstractButton::leaveEvent(event);
}

}  // namespace nolvex
