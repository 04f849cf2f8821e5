/*
 * Paints and runs one pickable tile whose look depends on a placed flag and an eased hover value
 * between 0 and 1. Enter and leave events move the hover target, and paintEvent blends fill,
 * border and icon colour by the current value. setPlaced disables the button and sends the hover
 * back to 0. The width follows the label, so it is measured at construction and again when the
 * font changes.
 */
#include "widgets/inspector/pageblocks/KindTile.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

namespace S = PageBlockStyle;

namespace {

// Room kept free on each side of the label; sizeHint reserves it and paintEvent draws inside it,
// so both must use the same value.
constexpr int kLabelInset = 4;

}  // namespace

KindTile::KindTile(Container& container, PageBlockKind kind, std::function<void()> onPick,
                   QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      kind_(kind),
      hover_(container, this, 0, S::kTileSpan) {
  // The text comes before the size, because sizeHint measures text().
  setText(PageBlockKindX::label(kind));
  setFixedSize(sizeHint());
  // An empty onPick is allowed; the click then does nothing.
  connect(this, &QAbstractButton::clicked, this, [onPick = std::move(onPick)] {
    if (onPick) onPick();
  });
  // Sets the cursor, tooltip and accessible name for the starting state, which the member's
  // default alone would not do.
  setPlaced(false);
}

void KindTile::setPlaced(bool placed) {
  placed_ = placed;
  const QString label = PageBlockKindX::label(kind_);
  setEnabled(!placed);
  setCursor(placed ? Qt::ArrowCursor : Qt::PointingHandCursor);
  setToolTip(placed ? label + QStringLiteral(" — already on this page") : label);
  setAccessibleName(placed ? label + QStringLiteral(", already on this page") : label);
  // The pointer may still be over the tile when it becomes placed, so the highlight is taken back
  // here without waiting for a leave event.
  if (placed) hover_.setTarget(0);
  update();
}

QSize KindTile::sizeHint() const {
  // As wide as its label needs in the text size of the window, never narrower than the grid's.
  const int label = QFontMetrics(paintedBlockFont(S::kTileLabelSize)).horizontalAdvance(text());
  // A label 90 wide gives 90 + 8 + 2 = 100; one 60 wide gives 70 and falls back to 84.
  return QSize(std::max(S::kTileWidth, label + 2 * kLabelInset + 2), S::kTileHeight);
}

void KindTile::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  const double h = hover_.value();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (placed_) painter.setOpacity(S::kTilePlacedAlpha);
  // Moved in by half a pixel so that the one-pixel border falls on whole pixels and is not cut off
  // at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, S::kTileRadius, S::kTileRadius);
  painter.fillPath(path, QColor::fromRgba(colors.surface));
  // Laid over the surface fill, with its opacity growing with the hover: 0.07 halfway, 0.14 at the
  // end.
  painter.fillPath(path, withAlphaF(colors.accent, S::kTileHoverFill * h));
  const QRgb accentEdge = withAlphaF(colors.accent, S::kTileHoverBorder).rgba();
  painter.setPen(QPen(QColor::fromRgba(lerpRgb(colors.border, accentEdge, h)), 1));
  painter.drawPath(path);
  const QColor iconInk = QColor::fromRgba(lerpRgb(colors.textSecondary, colors.accent, h));
  // At the usual width of 84 the icon starts at (84 - 20) / 2 = 32 and covers 10 to 30 from the
  // top.
  drawIconGlyph(painter, PageBlockKindX::icon(kind_), QPointF((width() - S::kTileIcon) / 2, 10),
                S::kTileIcon, iconInk);
  painter.setFont(paintedBlockFont(S::kTileLabelSize));
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  // The label starts at 10 + 20 + 4 = 34 and is 58 - 20 - 18 = 20 high, ending 4 above the tile's
  // bottom edge. The literals here go with the icon's top of 10 above.
  const QRectF label(kLabelInset, 10 + S::kTileIcon + 4, width() - 2 * kLabelInset,
                     height() - S::kTileIcon - 18);
  painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, text());
}

void KindTile::changeEvent(QEvent* event) {
  // A new text size for the window measures the label again.
  if (event->type() == QEvent::FontChange) setFixedSize(sizeHint());
  QAbstractButton::changeEvent(event);
}

void KindTile::enterEvent(QEnterEvent* event) {
  // A disabled widget still gets enter events, so the flag is what keeps a placed tile from
  // lighting up.
  if (!placed_) hover_.setTarget(1);
  QAbstractButton::enterEvent(event);
}

void KindTile::leaveEvent(QEvent* event) {
  hover_.setTarget(0);
  QAbstractButton::leaveEvent(event);
}

}  // namespace nolvex
