/*
 * Accepts a dragged block and reports where it landed, without moving the block itself. The slot
 * has two looks, a bar or a box with text, chosen by whether a placeholder is given; size and
 * painting both branch on that. Drag events set the hover target, and the eased hover value drives
 * how strongly the accent colour is drawn.
 */
#include "widgets/inspector/pageblocks/DropSlot.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

namespace S = PageBlockStyle;

DropSlot::DropSlot(Container& container, DropSlotInput input, QWidget* parent)
    : QWidget(parent),
      container_(container),
      input_(std::move(input)),
      hover_(container, this, 0, S::kSlotSpan) {
  setAcceptDrops(true);
  // The member is passed by value, so a copy is moved back into it; the call is made to apply the
  // size rules.
  setInput(input_);
}

void DropSlot::setInput(DropSlotInput input) {
  input_ = std::move(input);
  if (input_.placeholder) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(S::kSlotBoxHeight);
  } else if (input_.axis == Qt::Vertical) {
    // A vertical axis means blocks stacked downwards, so the thickness is the slot's height and
    // the width stretches. The other axis swaps the two.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(input_.thickness);
  } else {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(input_.thickness);
  }
  updateGeometry();
  update();
}

QSize DropSlot::sizeHint() const {
  if (input_.placeholder) return QSize(120, S::kSlotBoxHeight);
  return input_.axis == Qt::Vertical ? QSize(S::kHorizontalSlotWidth, input_.thickness)
                                     : QSize(input_.thickness, S::kHorizontalSlotWidth);
}

void DropSlot::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  const double h = hover_.value();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (input_.placeholder) {
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, S::kTileRadius, S::kTileRadius);
    // At hover 0 the fill is fully transparent and the edge is the plain border colour; at 1 both
    // reach their full accent strength.
    painter.fillPath(path, withAlphaF(colors.accent, S::kSlotBoxFillHover * h));
    const QRgb accentEdge = withAlphaF(colors.accent, S::kSlotBoxBorderHover).rgba();
    painter.setPen(QPen(QColor::fromRgba(lerpRgb(colors.border, accentEdge, h)), 1));
    painter.drawPath(path);
    painter.setFont(paintedBlockFont(S::kNoticeSize));
    painter.setPen(QColor::fromRgba(colors.textMuted));
    painter.drawText(box, Qt::AlignCenter, *input_.placeholder);
    return;
  }
  // A bar slot at rest draws nothing, yet it still takes up its thickness in the layout.
  if (h <= 0) return;
  QRectF bar;
  if (input_.axis == Qt::Vertical) {
    bar = QRectF(0, (height() - S::kSlotBar) / 2, width(), S::kSlotBar);
  } else {
    bar = QRectF((width() - S::kSlotBar) / 2, 0, S::kSlotBar, height());
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(colors.accent, h));
  painter.drawRoundedRect(bar, S::kSlotBar / 2, S::kSlotBar / 2);
}

void DropSlot::dragEnterEvent(QDragEnterEvent* event) {
  // An enter event that is not accepted brings no drop here, so foreign drags leave the slot
  // unlit.
  if (!event->mimeData()->hasFormat(kBlockDragMime)) return;
  event->acceptProposedAction();
  setHovering(true);
}

void DropSlot::dragLeaveEvent(QDragLeaveEvent*) {
  setHovering(false);
}

void DropSlot::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the highlight has to be cleared here.
  setHovering(false);
  if (!event->mimeData()->hasFormat(kBlockDragMime)) return;
  event->acceptProposedAction();
  const QString id = QString::fromUtf8(event->mimeData()->data(kBlockDragMime));
  if (input_.onDrop) input_.onDrop(id, input_.intoFrameId, input_.afterId);
}

void DropSlot::setHovering(bool hovering) {
  // The flag changes at once, while the painted value eases towards its target.
  hovering_ = hovering;
  hover_.setTarget(hovering ? 1 : 0);
}

}  // namespace nolvex
