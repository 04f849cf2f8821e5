/*
 * Turns mouse input into two signals, vertical drag distances and double clicks, and leaves the
 * resizing to whoever listens. Hover and drag are separate flags that share one animation: a
 * change in either sends grow_ towards 1 or 0, and paintEvent derives the grip's size and colour
 * from it.
 */
#include "widgets/home/ResizeDivider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"

namespace nolvex {

namespace {

constexpr int kGripAnimationMs = 120;
constexpr double kRestWidth = 36, kRestHeight = 1;
constexpr double kActiveWidth = 56, kActiveHeight = 3;
constexpr double kGripRadius = 4;

double mix(double a, double b, double t) {
  return a + (b - a) * t;
}

}  // namespace

ResizeDivider::ResizeDivider(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), animation_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("ResizeDivider"));
  setAccessibleName(QStringLiteral("Pane divider"));
  setCursor(Qt::SizeVerCursor);
  setMouseTracking(true);
  animation_->setDuration(kGripAnimationMs);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    grow_ = v.toDouble();
    update();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void ResizeDivider::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Halfway through the animation, with grow_ at 0.5, the grip is 46 by 2.
  const double w = mix(kRestWidth, kActiveWidth, grow_);
  const double h = mix(kRestHeight, kActiveHeight, grow_);
  const QColor color = QColor::fromRgba(lerpRgb(colors.border, colors.accent, grow_));
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  const QRectF grip((width() - w) / 2, (height() - h) / 2, w, h);
  painter.drawRoundedRect(grip, kGripRadius, kGripRadius);
}

void ResizeDivider::enterEvent(QEnterEvent*) {
  setHovering(true);
}
void ResizeDivider::leaveEvent(QEvent*) {
  setHovering(false);
}

void ResizeDivider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Global coordinates are used because the divider itself can move during a drag, which would
  // shift positions measured relative to it.
  lastY_ = event->globalPosition().y();
  setDragging(true);
}

void ResizeDivider::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking delivers moves with no button held too, and those must not count as dragging.
  if (!dragging_) return;
  const double y = event->globalPosition().y();
  const double delta = y - lastY_;
  // Each signal carries only the distance since the last move, so listeners add the deltas up:
  // moves from 100 to 104 to 103 emit 4 and then -1.
  lastY_ = y;
  if (delta != 0) emit dragged(delta);
}

void ResizeDivider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) setDragging(false);
}

void ResizeDivider::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends the second press of a double click here instead of to mousePressEvent, so it starts
  // no drag.
  if (event->button() == Qt::LeftButton) emit doubleTapped();
}

void ResizeDivider::setHovering(bool value) {
  if (hovering_ == value) return;
  hovering_ = value;
  animateGrip();
}

void ResizeDivider::setDragging(bool value) {
  if (dragging_ == value) return;
  dragging_ = value;
  animateGrip();
}

void ResizeDivider::animateGrip() {
  animation_->stop();
  // Starting from the present value avoids a jump when the direction turns midway: leaving at 0.4
  // shrinks the grip from 0.4. The grip stays large while either flag is set, such as after a
  // release with the pointer still over it.
  animation_->setStartValue(grow_);
  animation_->setEndValue((hovering_ || dragging_) ? 1.0 : 0.0);
  animation_->start();
}

}  // namespace nolvex
