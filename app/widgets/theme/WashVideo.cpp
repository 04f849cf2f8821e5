/*
 * Grabs frames from a media session on a capped ticker, prepares them with washPictureFrame() and
 * paints the latest one. The opacity is kept apart from the frame, in a tween read at each paint,
 * so it can fade between two looks. syncTicker() runs the ticker only with a session present and
 * tickers enabled, and has to be called whenever either changes.
 */
#include "widgets/theme/WashVideo.h"

#include <QPainter>
#include <chrono>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "platform/MediaPlayer.h"
#include "widgets/common/StandardCurves.h"
#include "widgets/common/TickersEnabled.h"

namespace nolvex {

namespace {
// Frames of a picture blurred this much change slowly; fewer grabs cost less.
constexpr int kWashVideoFps = 15;
}  // namespace

WashVideo::WashVideo(Container& container, std::shared_ptr<MediaSession> session,
                     const WashPictureLook& look, QWidget* parent)
    : QWidget(parent),
      container_(container),
      session_(std::move(session)),
      look_(look),
      opacity_(look.opacity) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  ticker_ = container_.read(frameTickerProvider)
                ->subscribe([this](const FrameTick&) { grab(); }, {.capFps = kWashVideoFps}, this);
  tickers_ = new TickersEnabled(container_, this, [this](bool) { syncTicker(); });
  grab();
  // syncTicker() uses both ticker_ and tickers_, so it comes after both are set.
  syncTicker();
}

WashVideo::~WashVideo() = default;

void WashVideo::setSession(std::shared_ptr<MediaSession> session) {
  if (session == session_) return;
  session_ = std::move(session);
  // Grabs at once instead of waiting for a tick; with no session this clears the old frame.
  grab();
  syncTicker();
}

void WashVideo::setLook(const WashPictureLook& look) {
  if (look == look_) return;
  const auto& ticker = container_.read(frameTickerProvider);
  // Just the opacity eases. At 15 grabs a second a 420 ms fade spans about six of them, and each
  // repaint reads the opacity of that moment.
  opacity_.retarget(
      look.opacity, ticker->now(),
      motionSpan(container_.read(motionEnabledProvider), std::chrono::milliseconds(kFadeMs)),
      easeOutCurve());
  look_ = look;
  syncTicker();
  update();
}

double WashVideo::opacityNow() const {
  return opacity_.valueAt(container_.read(frameTickerProvider)->now());
}

void WashVideo::syncTicker() {
  if (session_ && tickers_->enabled()) {
    ticker_.start();
  } else {
    ticker_.stop();
  }
}

void WashVideo::grab() {
  if (!session_) {
    frame_ = QImage();
    update();
    return;
  }
  const QImage picture = session_->grabFrame();
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // The last frame stays when the session has no picture or the widget has no size, so a gap does
  // not flash black.
  if (picture.isNull() || pixels.isEmpty()) return;
  // Prepared at full opacity because paintEvent() applies the tween's value; applying 0.5 in both
  // places would show 0.25.
  frame_ = washPictureFrame(picture, pixels, {look_.blurSigma * ratio, look_.filter, 1.0});
  frame_.setDevicePixelRatio(ratio);
  update();
}

void WashVideo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(opacityNow());
  if (frame_.isNull()) {
    // Before the first frame the layer is plain black, at the same fading opacity.
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.drawImage(QPointF(0, 0), frame_);
}

}  // namespace nolvex
