/*
 * Turns mouse and key input on the small controls over a tile into callbacks, and fades the
 * controls in and out. Both widgets work alike: setShown sets the fade's target and switches mouse
 * input, a press stores the global pointer position, moves report travel, and a release or a lost
 * mouse grab ends the gesture through one function that runs its callback once per press. The
 * button reports the summed travel since the press, while the grip reports each delta by itself,
 * cut to its axes. A button without a drag set keeps the plain click behaviour of QAbstractButton.
 */
#include "widgets/hero/TileControls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/cells/Container.h"
#include "widgets/common/EasedValue.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

namespace {

constexpr FrameTime kTileControlFade =
    std::chrono::milliseconds(HeroStyle::kControlFadeMs);

// A control that is not shown stays a visible widget to Qt, so it can still paint its fade-out;
// meanwhile mouse events pass through to whatever lies beneath.
void showControl(QWidget* control, bool shown) {
  control->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  control->update();
}

}  // namespace

// ---- TileControlButton ----

TileControlButton::TileControlButton(Container& container, QString glyph, QString tooltip,
                                     QWidget* parent)
    : QAbstractButton(parent),
      glyph_(std::move(glyph)),
      fade_(std::make_unique<EasedValue>(container, this, 0.0, kTileControlFade)) {
  setToolTip(tooltip);
  // Reached with Tab only: a click leaves the keys to the home screen's shortcuts, as with every
  // small dashboard button.
  setFocusPolicy(Qt::TabFocus);
  const int side = static_cast<int>(HeroStyle::kControlSide);
  setFixedSize(side, side);
  // Called directly because shown_ already starts false, so setShown(false) would return before
  // doing anything.
  showControl(this, false);
}

TileControlButton::~TileControlButton() = default;

void TileControlButton::setDrag(Drag drag) {
  drag_ = std::move(drag);
  setCursor(Qt::SizeAllCursor);
}

void TileControlButton::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  fade_->setTarget(shown ? 1.0 : 0.0);
  showControl(this, shown);
}

double TileControlButton::opacity() const { return fade_->value(); }

void TileControlButton::mousePressEvent(QMouseEvent* event) {
  // A left press on a handle is kept from QAbstractButton, so dragging emits no clicked signal;
  // other mouse buttons, and buttons without a drag, go on to the base class.
  if (!drag_ || event->button() != Qt::LeftButton) {
    QAbstractButton::mousePressEvent(event);
    return;
  }
  event->accept();
  dragging_ = true;
  travel_ = QPointF();
  lastGlobal_ = event->globalPosition();
  drag_->start();
}

void TileControlButton::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    QAbstractButton::mouseMoveEvent(event);
    return;
  }
  event->accept();
  if (!dragging_) return;
  // Global positions hold steady even if the button moves along with its tile. Deltas of (3, 0)
  // and then (2, 1) are reported as (3, 0) and then (5, 1).
  travel_ += event->globalPosition() - lastGlobal_;
  lastGlobal_ = event->globalPosition();
  drag_->update(travel_);
}

void TileControlButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_) {
    QAbstractButton::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  endDrag();
}

void TileControlButton::keyPressEvent(QKeyEvent* event) {
  QPointF direction;
  switch (event->key()) {
    case Qt::Key_Left:
      direction = {-1, 0};
      break;
    case Qt::Key_Right:
      direction = {1, 0};
      break;
    case Qt::Key_Up:
      direction = {0, -1};
      break;
    case Qt::Key_Down:
      direction = {0, 1};
      break;
    default:
      break;
  }
  // Other keys go to the base class, so Space still works as on a plain button; so do the arrows
  // when no step callback is set.
  if (!drag_ || !drag_->step || direction.isNull()) {
    QAbstractButton::keyPressEvent(event);
    return;
  }
  event->accept();
  const int grid = (event->modifiers() & Qt::ShiftModifier)
                       ? HeroStyle::kGridStep * HeroStyle::kGridMajorEvery
                       : HeroStyle::kGridStep;
  // Unlike update, step gets one separate move: Up without Shift gives (0, -kGridStep).
  drag_->step(direction * grid);
}

void TileControlButton::endDrag() {
  // Clearing the flag before the callback lets end run once per drag, even when a release is
  // followed by UngrabMouse.
  if (!std::exchange(dragging_, false)) return;
  drag_->end();
}

bool TileControlButton::event(QEvent* event) {
  // The mouse grab can be lost without a release event, and the drag must be closed then too.
  if (event->type() == QEvent::UngrabMouse && drag_) endDrag();
  return QAbstractButton::event(event);
}

void TileControlButton::paintEvent(QPaintEvent*) {
  // Reached with Tab it shows at once, as under the mouse: the focus ring is around something.
  const double opacity = hasFocus() ? 1.0 : fade_->value();
  if (opacity <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgbF(0, 0, 0, HeroStyle::kControlFillOpacity));
  painter.drawEllipse(QRectF(rect()));
  ThemedIcon::paintGlyph(painter, QRectF(rect()), glyph_, HeroStyle::kControlIconSize, Qt::white);
}

// ---- ResizeGrip ----

ResizeGrip::ResizeGrip(Container& container, Axes axes, QWidget* parent)
    : QWidget(parent),
      axes_(axes),
      fade_(std::make_unique<EasedValue>(container, this, 0.0, kTileControlFade)) {
  setCursor(axes == Axes::horizontal ? Qt::SizeHorCursor
            : axes == Axes::vertical ? Qt::SizeVerCursor
                                     : Qt::SizeFDiagCursor);
  showControl(this, false);
}

ResizeGrip::~ResizeGrip() = default;

void ResizeGrip::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  fade_->setTarget(shown ? 1.0 : 0.0);
  showControl(this, shown);
}

// A delta of (4, -3) becomes (4, 0) on a horizontal grip, (0, -3) on a vertical one, and stays
// whole on the corner.
QPointF ResizeGrip::passed(QPointF delta) const {
  switch (axes_) {
    case Axes::horizontal:
      return {delta.x(), 0};
    case Axes::vertical:
      return {0, delta.y()};
    case Axes::both:
      break;
  }
  return delta;
}

void ResizeGrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  pressed_ = true;
  lastGlobal_ = event->globalPosition();
  if (onStart) onStart();
}

void ResizeGrip::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!pressed_) return;
  // Measured from the previous event, not from the press, so a receiver that needs the whole
  // travel has to add the deltas up.
  const QPointF delta = event->globalPosition() - lastGlobal_;
  lastGlobal_ = event->globalPosition();
  if (onUpdate) onUpdate(passed(delta));
}

void ResizeGrip::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  end();
}

void ResizeGrip::end() {
  if (!std::exchange(pressed_, false)) return;
  if (onEnd) onEnd();
}

bool ResizeGrip::event(QEvent* event) {
  if (event->type() == QEvent::UngrabMouse) end();
  return QWidget::event(event);
}

void ResizeGrip::paintEvent(QPaintEvent*) {
  // The edge strips draw nothing and are marked by their cursor alone.
  if (axes_ != Axes::both) return;
  const double opacity = fade_->value();
  if (opacity <= 0) return;
  QPainter painter(this);
  painter.setOpacity(opacity);
  ThemedIcon::paintGlyph(painter, QRectF(rect()), QStringLiteral("south_east"),
                         HeroStyle::kControlIconSize, QColor::fromRgbF(1, 1, 1, 0.8));
}

}  // namespace nolvex
