/*
 * Keeps a widget placed over its item as the view pans and zooms, and holds the temporary state of
 * a drag. Geometry starts from the subclass's itemPosition and boxSize in canvas units; surfaceBox
 * turns them into parent coordinates, relayout fits the widget around the result, and box gives
 * the same area in local coordinates for painting and hit tests. A gesture runs begin, by, end,
 * and only its end hands a new position or size to the actions.
 */
#include "widgets/inspector/canvas/CanvasItemWidget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QPainterPath>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasItemStyle.h"

namespace nolvex {

CanvasItemWidget::CanvasItemWidget(Container& container, CanvasItemActions actions,
                                   QWidget* parent)
    : QWidget(parent), container_(container), actions_(std::move(actions)) {
  // Colours are read from the container at each paint, so a theme change needs no more than a
  // repaint.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

const TarpinColors& CanvasItemWidget::colors() const {
  return container_.read(themeColorsProvider).state();
}

void CanvasItemWidget::setMode(bool selectMode, bool selected) {
  const bool wasSelectMode = selectMode_;
  const bool wasSelected = selected_;
  selectMode_ = selectMode;
  selected_ = selected;
  if (wasSelectMode != selectMode || wasSelected != selected) {
    // Both fields already hold the new state here, so an override can use selectMode() and
    // selected(); the old state comes as arguments.
    modeChanged(wasSelectMode, wasSelected);
    update();
  }
}

void CanvasItemWidget::modeChanged(bool, bool) {}

std::optional<QRectF> CanvasItemWidget::frontTarget() const {
  if (!selectMode_ || !selected_) return std::nullopt;
  return frontHandle();
}

bool CanvasItemWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<QRectF> front = frontTarget();
    if (front && front->contains(help->pos())) {
      QToolTip::showText(help->globalPos(), QStringLiteral("Bring to front"), this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

void CanvasItemWidget::retire() {
  // Emptying the actions turns later gesture ends into no-ops, since callers test each function
  // before calling it. deleteLater keeps the object alive for handlers still on the stack.
  actions_ = CanvasItemActions();
  hide();
  deleteLater();
}

void CanvasItemWidget::setView(QPointF pan, double zoom) {
  pan_ = pan;
  zoom_ = zoom;
  relayout();
}

QRectF CanvasItemWidget::surfaceBox() const {
  // With pan (10, 20), zoom 2, position (5, 5) and drag offset (1, 0), the top left is (22, 30); a
  // 100 by 50 box becomes 200 by 100.
  return QRectF(pan_ + zoom_ * (itemPosition() + dragOffset_), boxSize() * zoom_);
}

void CanvasItemWidget::relayout() {
  const double reach = CanvasItemStyle::kOverhang * zoom_;
  // Rounds outward to whole pixels, so the margin can be slightly wider than reach. box()
  // therefore subtracts the real geometry instead of assuming that margin.
  setGeometry(surfaceBox().adjusted(-reach, -reach, reach, reach).toAlignedRect());
  update();
}

QRectF CanvasItemWidget::box() const {
  return QRectF(surfaceBox().topLeft() - QPointF(geometry().topLeft()), surfaceBox().size());
}

void CanvasItemWidget::beginMove() {
  // Read before select() runs, which may change selected_. The press that selects an item thus
  // never drags it; moveBy and endMove do nothing until the next press.
  moving_ = selected_;
  if (!selected_ && actions_.select) actions_.select();
}

void CanvasItemWidget::moveBy(QPointF surfaceDelta) {
  if (!moving_) return;
  // The pointer's step is in surface pixels and the offset in canvas units: 30 pixels at zoom 2
  // add 15.
  dragOffset_ += surfaceDelta / zoom_;
  relayout();
}

void CanvasItemWidget::endMove() {
  if (!moving_) return;
  moving_ = false;
  const QPointF target = itemPosition() + dragOffset_;
  // Cleared before moveTo, so that a new stored position arriving during the call is not shown
  // with the offset added a second time.
  dragOffset_ = QPointF();
  if (actions_.moveTo) actions_.moveTo(target);
  relayout();
}

void CanvasItemWidget::beginResize() {
  resizeDelta_ = QSizeF(0, 0);
}

void CanvasItemWidget::resizeBy(QPointF surfaceDelta) {
  // Left unclamped so the edge stays in step with the pointer: a 600 wide image dragged by 100
  // shows 640, and starts shrinking only after the pointer has come back 60.
  resizeDelta_ += QSizeF(surfaceDelta.x(), surfaceDelta.y()) / zoom_;
  relayout();
}

void CanvasItemWidget::endResize(QSizeF clampedSize) {
  resizeDelta_ = QSizeF(0, 0);
  if (actions_.resizeTo) actions_.resizeTo(clampedSize);
  relayout();
}

void CanvasItemWidget::paintFrame(QPainter& painter, double radius) const {
  const TarpinColors& c = colors();
  const double width =
      (selected_ ? CanvasItemStyle::kSelectedFrameWidth : CanvasItemStyle::kFrameWidth) * zoom_;
  painter.setPen(QPen(QColor::fromRgba(selected_ ? c.accent : c.border), width));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on its path, so moving in by half its width keeps the whole stroke inside
  // the box.
  const double inset = width / 2;
  painter.drawRoundedRect(box().adjusted(inset, inset, -inset, -inset), radius * zoom_,
                          radius * zoom_);
}

QRectF CanvasItemWidget::frontHandle() const {
  const double size = CanvasItemStyle::kHandle * zoom_;
  const double out = CanvasItemStyle::kOverhang * zoom_;
  return QRectF(box().topLeft() - QPointF(out, out), QSizeF(size, size));
}

QRectF CanvasItemWidget::closeHandle() const {
  const double size = CanvasItemStyle::kHandle * zoom_;
  const double out = CanvasItemStyle::kOverhang * zoom_;
  // At zoom 1 with the box's right edge at 100, the handle spans 88 to 106: 12 inside the box and
  // 6 outside.
  return QRectF(QPointF(box().right() + out - size, box().top() - out), QSizeF(size, size));
}

QRectF CanvasItemWidget::gripHandle() const {
  const double size = CanvasItemStyle::kGrip * zoom_;
  return QRectF(box().bottomRight() - QPointF(size, size), QSizeF(size, size));
}

int CanvasItemWidget::cornerHandleAt(QPointF point) const {
  if (!selectMode_ || !selected_) return 0;
  if (frontHandle().contains(point)) return 1;
  if (closeHandle().contains(point)) return 2;
  if (gripHandle().contains(point)) return 3;
  return 0;
}

void CanvasItemWidget::paintCornerHandles(QPainter& painter) const {
  const TarpinColors& c = colors();
  const double icon = CanvasItemStyle::kHandleIcon * zoom_;
  painter.setPen(QPen(QColor::fromRgba(c.border), 1));
  painter.setBrush(QColor::fromRgba(c.surface));
  for (const auto& [rect, glyph] :
       {std::pair{frontHandle(), QStringLiteral("flip_to_front")},
        std::pair{closeHandle(), QStringLiteral("close")}}) {
    painter.setPen(QPen(QColor::fromRgba(c.border), 1));
    painter.setBrush(QColor::fromRgba(c.surface));
    painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    ThemedIcon::paintGlyph(painter, rect, glyph, icon, QColor::fromRgba(c.textSecondary));
  }
  // Only the lower right half of the grip square is filled, while cornerHandleAt accepts a press
  // anywhere in the square.
  const QRectF grip = gripHandle();
  QPainterPath corner;
  corner.moveTo(grip.topRight());
  corner.lineTo(grip.bottomRight());
  corner.lineTo(grip.bottomLeft());
  corner.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(c.surface));
  painter.drawPath(corner);
  ThemedIcon::paintGlyph(painter, grip, QStringLiteral("open_in_full"), icon,
                         QColor::fromRgba(c.textSecondary));
}

}  // namespace nolvex
