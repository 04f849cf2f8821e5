/*
 * Plays an animated scene behind other content. Each tick advances the clock, lets a press's boost
 * fade and eases the tilt towards the pointer, then asks for a repaint. Painting goes straight to
 * the widget when there is no blur and full opacity, and otherwise through a kept image that is
 * remade only when stale. Whatever can start or stop the motion goes through syncTicker.
 */
#include "widgets/hero/LiveThemeScene.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "widgets/common/TickersEnabled.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/scenes/LiveScenePainter.h"

namespace nolvex {

namespace {
constexpr double kSceneStillSpeed = 0.001;
constexpr int kSceneFps = 30;
// A full boost of 1 is gone after about 2.2 seconds.
constexpr double kBoostFadePerSecond = 0.45;
// At full boost the clock runs at 1.7 times its speed.
constexpr double kBoostGain = 0.7;
constexpr double kTiltFollowRate = 4;
// Squared to spare a root; the distance itself is about 0.003.
constexpr double kTiltSettled = 0.00001;  // squared distance
}  // namespace

LiveThemeScene::LiveThemeScene(Container& container, const LiveThemeSceneInputs& inputs,
                               QWidget* parent)
    : QWidget(parent), container_(container), inputs_(inputs) {
  ticker_ =
      container_.read(frameTickerProvider)
          ->subscribe([this](const FrameTick& tick) { onTick(tick); }, {.capFps = kSceneFps}, this);
  tickers_ = new TickersEnabled(container_, this, [this](bool) { syncTicker(); });
  // Comes last because it needs both the subscription and the tickers watch.
  syncTicker();
}

LiveThemeScene::~LiveThemeScene() = default;

void LiveThemeScene::setInputs(const LiveThemeSceneInputs& inputs) {
  if (inputs == inputs_) return;
  inputs_ = inputs;
  frameStale_ = true;
  syncTicker();
  update();
}

void LiveThemeScene::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  // The kept image stays valid, since opacity is applied only when it is drawn.
  update();
}

bool LiveThemeScene::shouldAnimate() const {
  return !inputs_.still && inputs_.speed > kSceneStillSpeed && tickers_->enabled();
}

bool LiveThemeScene::takesPointer() const {
  return inputs_.showBackground && shouldAnimate();
}

void LiveThemeScene::syncTicker() {
  const bool wanted = shouldAnimate();
  if (wanted && !ticker_.isRunning()) {
    step_.restart();
    ticker_.start();
  } else if (!wanted && ticker_.isRunning()) {
    ticker_.stop();
  }
  // With tracking on, Qt sends moves even while no button is held.
  setMouseTracking(takesPointer());
}

void LiveThemeScene::onTick(const FrameTick& tick) {
  const double dt = step_.next(tick.elapsed);
  if (boost_ > 0) boost_ = std::clamp(boost_ - kBoostFadePerSecond * dt, 0.0, 1.0);
  clock_ += inputs_.speed * (1 + kBoostGain * boost_) * dt;
  const QPointF gap = target_ - parallax_;
  if (QPointF::dotProduct(gap, gap) > kTiltSettled) {
    // The cap at 1 stops a long step from overshooting: a dt of 0.5 would otherwise move twice the
    // gap.
    parallax_ += gap * std::min(kTiltFollowRate * dt, 1.0);
  }
  frameStale_ = true;
  update();
}

void LiveThemeScene::mouseMoveEvent(QMouseEvent* event) {
  // Ignored so that Qt passes the event on to the parent.
  event->ignore();
  if (!takesPointer() || width() <= 0 || height() <= 0) return;
  const QPointF at = event->position();
  // Maps the position to −1 … 1 with 0 in the middle: x = 150 of 200 gives 0.5.
  target_ = {std::clamp(2 * at.x() / width() - 1, -1.0, 1.0),
             std::clamp(2 * at.y() / height() - 1, -1.0, 1.0)};
}

void LiveThemeScene::mousePressEvent(QMouseEvent* event) {
  event->ignore();
  if (takesPointer()) boost_ = 1;
}

void LiveThemeScene::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // Only the target jumps back; the ticks ease the tilt after it.
  target_ = {0, 0};
}

void LiveThemeScene::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (inputs_.blur <= 0 && opacity_ >= 1) {
    const LiveScenePainter scene(inputs_.kind, inputs_.showBackground, inputs_.showParticles);
    PainterCanvas canvas(painter);
    scene.paint(canvas, QSizeF(size()), clock_, parallax_);
    return;
  }
  if (opacity_ <= 0) return;
  painter.setOpacity(opacity_);
  painter.drawImage(QPointF(0, 0), keptFrame());
}

const QImage& LiveThemeScene::keptFrame() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // A resize or a move to a screen with another pixel ratio also remakes the image.
  if (!frameStale_ && frame_.size() == pixels && frame_.devicePixelRatio() == ratio) {
    return frame_;
  }
  const LiveScenePainter scene(inputs_.kind, inputs_.showBackground, inputs_.showParticles);
  QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  scene.paintInto(frame, clock_, parallax_);
  if (inputs_.blur > 0) {
    // The blur is given in logical pixels but the image has device pixels: 6 at a ratio of 2
    // becomes 12.
    const double sigma = inputs_.blur * ratio;
    frame = gaussianBlurred(frame, sigma, blurWorkingScale(sigma));
    frame.setDevicePixelRatio(ratio);
  }
  frame_ = std::move(frame);
  frameStale_ = false;
  ++framesMade_;
  return frame_;
}

}  // namespace nolvex
