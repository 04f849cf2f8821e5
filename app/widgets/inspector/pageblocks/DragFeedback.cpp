/*
 * Measures and paints the small chip shown for a dragged block, and can turn it into a pixmap. The
 * widget is larger than the visible chip by a shadow margin on each side, which sizeHint adds and
 * paintEvent takes off again. Both use the same font, icon size and 8 pixel gap, so a change to
 * one must be made in the other.
 */
#include "widgets/inspector/pageblocks/DragFeedback.h"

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

DragFeedback::DragFeedback(Container& container, PageBlockKind kind, QWidget* parent)
    : QWidget(parent), container_(container), kind_(kind) {
  setAttribute(Qt::WA_TranslucentBackground);
  // The kind never changes after construction, so the size is settled once here; render relies on
  // it.
  resize(sizeHint());
}

QSize DragFeedback::sizeHint() const {
  const QFontMetricsF metrics(paintedBlockFont(S::kChipLabelSize, QFont::DemiBold));
  const double content = S::kChipIcon + 8 + metrics.horizontalAdvance(PageBlockKindX::label(kind_));
  // The width cap applies to the chip alone, and the shadow margin is added after it. A long label
  // therefore reaches the cap and is elided when painted.
  const int width =
      std::min(S::kChipMaxWidth, static_cast<int>(std::ceil(content)) + 2 * S::kChipPaddingX) +
      2 * S::kChipShadow;
  const int height = static_cast<int>(std::ceil(std::max(S::kChipIcon, metrics.height()))) +
                     2 * S::kChipPaddingY + 2 * S::kChipShadow;
  return QSize(width, height);
}

QPixmap DragFeedback::render(qreal pixelRatio) {
  // At a ratio of 2 a 100 by 40 chip gets 200 by 80 pixels, while painting still uses the 100 by
  // 40 coordinates.
  QPixmap pixmap(size() * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::transparent);
  QWidget::render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
  return pixmap;
}

void DragFeedback::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF chip =
      QRectF(rect()).adjusted(S::kChipShadow, S::kChipShadow, -S::kChipShadow, -S::kChipShadow);
  // Rings are filled from the largest inward and overlap, so their faint alpha adds up towards the
  // chip. Each is moved down by 2: ring 3 reaches 1 above the chip and 5 below it.
  for (int ring = S::kChipShadow; ring > 0; --ring) {
    QPainterPath shadow;
    shadow.addRoundedRect(chip.adjusted(-ring, -ring + 2, ring, ring + 2), S::kChipRadius + ring,
                          S::kChipRadius + ring);
    painter.fillPath(shadow, QColor(0, 0, 0, 6));
  }
  QPainterPath path;
  path.addRoundedRect(chip, S::kChipRadius, S::kChipRadius);
  painter.fillPath(path, QColor::fromRgba(colors.raised));
  painter.setPen(QPen(QColor::fromRgba(colors.accent), S::kChipBorder));
  painter.drawPath(path);
  const double iconTop = chip.center().y() - S::kChipIcon / 2;
  drawIconGlyph(painter, PageBlockKindX::icon(kind_),
                QPointF(chip.left() + S::kChipPaddingX, iconTop), S::kChipIcon,
                QColor::fromRgba(colors.accent));
  painter.setFont(paintedBlockFont(S::kChipLabelSize, QFont::DemiBold));
  painter.setPen(QColor::fromRgba(colors.text));
  const QRectF label = chip.adjusted(S::kChipPaddingX + S::kChipIcon + 8, 0, -S::kChipPaddingX, 0);
  painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(PageBlockKindX::label(kind_), Qt::ElideRight,
                                                    static_cast<int>(label.width())));
}

}  // namespace nolvex
