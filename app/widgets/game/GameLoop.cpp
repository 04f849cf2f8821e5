/*
 * Turns ticker frames into time steps for a game view. The TickersEnabled watcher starts and stops
 * the subscription through follow(), and while it runs each frame passes through _onTick() to the
 * view's callback.
 */
#include "widgets/game/GameLoop.h"

#include <QWidget>
#include <algorithm>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "widgets/common/TickersEnabled.h"

namespace nolvex {

GameLoop::GameLoop(Container& container, QWidget* view, std::function<void(double)> onFrame,
                   Steps steps)
    : QObject(view), onFrame_(std::move(onFrame)), steps_(steps) {
  ticks_ = container.read(frameTickerProvider)
               ->subscribe(
                   [this](const FrameTick& tick) {
                     try {
                       // An exception from the view's step is logged and ends that frame only; the
                       // subscription stays.
                       if (const auto dt = _onTick(tick.elapsed)) onFrame_(*dt);
                     } catch (const std::exception& error) {
                       printDiagnostic(QStringLiteral("game frame failed"),
                                       QString::fromUtf8(error.what()));
                     }
                   },
                   {}, this);
  enabled_ = new TickersEnabled(
      container, view, [this](bool on) { follow(on); }, TickersEnabled::Motion::Ignores);
  follow(enabled_->enabled());
}

GameLoop::~GameLoop() = default;

void GameLoop::follow(bool enabled) {
  // Without this check a repeated "on" would zero lastElapsed_ under a running ticker and make the
  // next step far too long.
  if (enabled == ticks_.isRunning()) return;
  if (enabled) {
    // The ticker counts from zero again; the smoothed step carries over the gap.
    lastElapsed_ = FrameTime(0);
    ticks_.start();
  } else {
    ticks_.stop();
  }
}

std::optional<double> GameLoop::_onTick(FrameTime elapsed) {
  double dt = static_cast<double>((elapsed - lastElapsed_).count()) / 1e6;
  lastElapsed_ = elapsed;
  if (steps_ == Steps::Raw) return std::clamp(dt, 0.0, kLongestStep);
  if (dt <= 0) return std::nullopt;
  if (dt > kLongestStep) dt = kLongestStep;
  // A quarter of the way to the new step: after 0.016 s, a 0.032 s frame gives 0.020 s. The first
  // step has no predecessor and passes unsmoothed.
  if (smoothedDt_) dt = *smoothedDt_ + (dt - *smoothedDt_) * kSmoothing;
  smoothedDt_ = dt;
  return dt;
}

}  // namespace nolvex
