/*
 * Turns the on/off state of the navigator peek into an animated strip. A change of the peek starts
 * an animation from the current fraction, and each animation value goes through one function that
 * sets opacity, offset, visibility and mouse transparency together. In the other direction,
 * presses and releases on the strip's widgets are reported back to the peek.
 */
#include "widgets/timeline/navigator/PoppingNavigator.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>

#include "core/cells/Container.h"
#include "state/timeline/NavigatorPeek.h"
#include "theme/UiMetrics.h"
#include "widgets/timeline/navigator/NavigatorStyle.h"
#include "widgets/timeline/navigator/TimelineNavigator.h"

namespace nolvex {

PoppingNavigator::PoppingNavigator(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), navigator_(new TimelineNavigator(container, this)) {
  setAttribute(Qt::WA_NoSystemBackground);
  navigator_->setGraphicsEffect(new QGraphicsOpacityEffect(navigator_));
  // Events go to the child under the pointer, so a filter on the strip alone would miss those its
  // children accept. Only children that exist by now are covered.
  for (QObject* part : navigator_->findChildren<QWidget*>()) part->installEventFilter(this);
  navigator_->installEventFilter(this);
  pop_.setDuration(NavigatorStyle::kPopMs);
  connect(&pop_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    shown_ = value.toDouble();
    apply();
  });
  container_.listen(navigatorPeekProvider, this, [this](const auto&) {
    follow(container_.read(navigatorPeekProvider).state());
  });
  // The starting state is applied directly, without an animation.
  shown_ = container_.read(navigatorPeekProvider).state() ? 1 : 0;
  apply();
}

int PoppingNavigator::stripHeight() const {
  const QWidget* top = window();
  const bool touch = UiMetrics::forWindowWidth(top ? top->width() : width()).touch;
  return static_cast<int>(NavigatorStyle::forPreset(touch).height);
}

// Starting from shown_ lets a reversal halfway continue from where the strip stands instead of
// jumping.
void PoppingNavigator::follow(bool shown) {
  pop_.stop();
  pop_.setStartValue(shown_);
  pop_.setEndValue(shown ? 1.0 : 0.0);
  pop_.start();
}

// Opacity follows the animation's time; the slide eases out.
void PoppingNavigator::apply() {
  static_cast<QGraphicsOpacityEffect*>(navigator_->graphicsEffect())->setOpacity(shown_);
  // At shown_ 0.5 the curve gives 0.875, so a strip 18 px high sits 2 px down, 2.25 cut to a whole
  // pixel.
  const double slide = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(shown_);
  navigator_->move(0, static_cast<int>((1 - slide) * height()));
  const bool hidden = shown_ <= 0;
  navigator_->setVisible(!hidden);
  setAttribute(Qt::WA_TransparentForMouseEvents, hidden);
}

void PoppingNavigator::resizeEvent(QResizeEvent*) {
  const QWidget* top = window();
  const bool touch = UiMetrics::forWindowWidth(top ? top->width() : width()).touch;
  navigator_->setStyle(NavigatorStyle::forPreset(touch));
  navigator_->resize(width(), height());
  apply();
}

bool PoppingNavigator::eventFilter(QObject* watched, QEvent* event) {
  // Only presses and releases reach the cells: the view may still get events while the window
  // is torn down after them.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      container_.read(navigatorPeekProvider).hold();
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      container_.read(navigatorPeekProvider).release();
      break;
    default:
      break;
  }
  // The event is passed on, so the buttons, slider and range bar still react to it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
