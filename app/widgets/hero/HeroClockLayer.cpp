/*
 * Cross-fades clock views by keeping a list of swaps, each with its view, direction, starting
 * progress and starting time. setShown() turns the present clock towards leaving, adds a new one
 * on top when asked to show, and starts the frame ticks. frame() then applies each opacity, drops
 * what has faded out, and stops the ticks when nothing moves. At most one swap is coming, and it
 * is the last in the list.
 */
#include "widgets/hero/HeroClockLayer.h"

#include <QEasingCurve>
#include <algorithm>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "core/motion/Tween.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/hero/HeroGlassSource.h"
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

HeroClockOverlay* _HeroClockLayer::clock() const {
  for (auto swap = swaps_.rbegin(); swap != swaps_.rend(); ++swap) {
    if (swap->view) return swap->view;
  }
  return nullptr;
}

QList<HeroClockOverlay*> _HeroClockLayer::clocks() const {
  QList<HeroClockOverlay*> views;
  for (const Swap& swap : swaps_) {
    if (swap.view) views.append(swap.view);
  }
  return views;
}

double _HeroClockLayer::opacity() const { return opacityOf(clock()); }

double _HeroClockLayer::opacityOf(const HeroClockOverlay* clock) const {
  const FrameTime now = container_.read(frameTickerProvider)->now();
  for (const Swap& swap : swaps_) {
    // The null check matters because a swap whose view was destroyed holds null and would
    // otherwise match a null clock.
    if (clock && swap.view == clock) return opacityAt(swap, now);
  }
  return 0;
}

double _HeroClockLayer::progressOf(const Swap& swap, FrameTime now) const {
  const FrameTime span = motionSpan(container_.read(motionEnabledProvider),
                                    std::chrono::duration_cast<FrameTime>(HeroPanelStyle::kClockFade));
  // Without a span there is nothing to divide by, so the fade counts as finished.
  if (span.count() <= 0) return swap.coming ? 1.0 : 0.0;
  const double moved = static_cast<double>((now - swap.start).count()) /
                       static_cast<double>(span.count());
  // A swap leaving from 0.4 with a quarter of the span gone stands at 0.15.
  return std::clamp(swap.coming ? swap.from + moved : swap.from - moved, 0.0, 1.0);
}

double _HeroClockLayer::opacityAt(const Swap& swap, FrameTime now) const {
  // In on an ease-out curve; out on an ease-in curve run backwards, so the old content drops
  // away quickly while the new one settles.
  const QEasingCurve curve(swap.coming ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
  // Halfway through, a coming clock shows at 0.875 and a leaving one at 0.125.
  return curve.valueForProgress(progressOf(swap, now));
}

void _HeroClockLayer::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  // Only a shown clock takes the pointer; the layer is empty otherwise.
  setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  const FrameTime now = container_.read(frameTickerProvider)->now();
  for (Swap& swap : swaps_) {
    if (!swap.coming) continue;
    // Read before the start and direction change, since progressOf() depends on both. Swaps
    // already leaving are skipped above and keep their own fade.
    swap.from = progressOf(swap, now);
    swap.start = now;
    swap.coming = false;
  }
  if (shown) {
    // A fresh clock every time, whatever is still fading out beneath it.
    auto* view = new HeroClockOverlay(container_, this);
    view->setObjectName(QStringLiteral("hero-clock"));
    // The clock's glass blurs what lies under the tiles, as the tiles' glass does.
    view->setBackdropSource([view]() -> ClockBackdrop {
      const HeroGlassSource* source = HeroGlassSource::of(view);
      // Without a glass source the clock gets an empty backdrop.
      if (!source) return {};
      const GlassBehind behind = source->behind(view, HeroPanelStyle::kTileGlassSigma);
      return {behind.picture, behind.surfaceAt, HeroPanelStyle::kTileGlassSigma};
    });
    view->setGeometry(rect());
    view->raise();
    view->show();
    swaps_.push_back({.view = view, .coming = true, .from = 0, .start = now});
  }
  frames_.start();
  // Called at once so a new view gets its starting opacity without waiting for a tick; with no
  // span to run, this call also finishes the swap and stops the ticks.
  frame();
}

void _HeroClockLayer::frame() {
  const FrameTime now = container_.read(frameTickerProvider)->now();
  bool moving = false;
  for (auto swap = swaps_.begin(); swap != swaps_.end();) {
    const double progress = progressOf(*swap, now);
    // An entry goes when its view was destroyed elsewhere or has finished leaving; only a view
    // that still exists is retired.
    if (!swap->view || (!swap->coming && progress <= 0)) {
      if (swap->view) retireWidget(swap->view.data());
      swap = swaps_.erase(swap);
      continue;
    }
    moving = moving || (swap->coming ? progress < 1 : progress > 0);
    fadeHeroLayer(swap->view, opacityAt(*swap, now));
    ++swap;
  }
  if (!moving) frames_.stop();
}

void _HeroClockLayer::resizeEvent(QResizeEvent*) {
  // Clocks still fading out are resized too, so they keep filling the layer under the new one.
  for (const Swap& swap : swaps_) {
    if (swap.view) swap.view->setGeometry(rect());
  }
}

}  // namespace nolvex
