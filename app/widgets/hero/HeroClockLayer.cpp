#include "widgets/hero/HeroClockLayer.h"

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/hero/HeroPanelContent.h"
#include "widgets/hero/HeroPanelStyle.h"
#include "widgets/home/HeroClockOverlay.h"

namespace nolvex {

_HeroClockLayer::_HeroClockLayer(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  frames_ = container_.read(frameTickerProvider)
                ->subscribe([this](const FrameTick&) { frame(); }, {}, this);
}

HeroClockOverlay* _HeroClockLayer::clock() const { return clock_; }

double _HeroClockLayer::opacity() const {
  return fade_.valueAt(container_.read(frameTickerProvider)->now());
}

void _HeroClockLayer::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  // Only a shown clock takes the pointer; the layer is empty otherwise.
  setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  if (shown && !clock_) {
    clock_ = new HeroClockOverlay(container_, this);
    clock_->setObjectName(QStringLiteral("hero-clock"));
    clock_->setGeometry(rect());
    clock_->show();
  }
  const bool motion = container_.read(motionEnabledProvider);
  const FrameTime span = std::chrono::duration_cast<FrameTime>(HeroPanelStyle::kClockFade);
  fade_.retarget(shown ? 1.0 : 0.0, container_.read(frameTickerProvider)->now(),
                 motionSpan(motion, span),
                 QEasingCurve(shown ? QEasingCurve::OutCubic : QEasingCurve::InCubic));
  if (motion) {
    frames_.start();
  } else {
    fade_.jumpTo(shown ? 1.0 : 0.0);
  }
  frame();
}

void _HeroClockLayer::frame() {
  const FrameTime now = container_.read(frameTickerProvider)->now();
  if (!fade_.movingAt(now)) frames_.stop();
  if (!clock_) return;
  const double opacity = fade_.valueAt(now);
  if (opacity <= 0 && !shown_) {
    retireWidget(clock_);
    clock_ = nullptr;
    return;
  }
  fadeHeroLayer(clock_, opacity);
}

void _HeroClockLayer::resizeEvent(QResizeEvent*) {
  if (clock_) clock_->setGeometry(rect());
}

}  // namespace nolvex
