#include "widgets/hero/LiveAmbientBackdrop.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "theme/UiMetrics.h"
#include "widgets/common/TickersEnabled.h"
#include "widgets/common/WindowMetricsWatch.h"
#include "widgets/hero/GlMarbleSurface.h"
#include "widgets/hero/MarbleCells.h"
#include "widgets/hero/MarblePainter.h"
#include "widgets/hero/MarbleShader.h"

namespace nolvex {

namespace {
constexpr double kMarbleStillSpeed = 0.001;
constexpr double kMovingResolution = 1.0 / 8;
constexpr double kRestResolution = 1.0 / 4;
constexpr int kMarbleFps = 30;
}  // namespace

LiveAmbientBackdrop::LiveAmbientBackdrop(Container& container, double speed, double blur, bool mono,
                                         QWidget* parent)
    : QWidget(parent), container_(container), speed_(speed), blur_(blur), mono_(mono) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  tickers_ = new TickersEnabled(container_, this, [this](bool) { syncTicker(); });
  metrics_ = new WindowMetricsWatch(container_, this, [this](const UiMetrics& metrics) {
    touch_ = metrics.touch;
    syncTicker();
  });
  qApp->installEventFilter(this);
  load();
}

LiveAmbientBackdrop::~LiveAmbientBackdrop() {
  qApp->removeEventFilter(this);
}

void LiveAmbientBackdrop::setInputs(double speed, double blur, bool mono) {
  if (speed == speed_ && blur == blur_ && mono == mono_) return;
  speed_ = speed;
  blur_ = blur;
  mono_ = mono;
  chooseSurface();
  syncTicker();
  showFrame();
}

bool LiveAmbientBackdrop::mayMove() const {
  return speed_ > kMarbleStillSpeed && tickers_->enabled();
}

void LiveAmbientBackdrop::load() {
  source_ = loadMarbleSource(container_.read(marbleShaderPathProvider));
  if (!source_) return;
  chooseSurface();
  ticker_ = container_.read(frameTickerProvider)
                ->subscribe([this](const FrameTick& tick) { onTick(tick); }, {.capFps = kMarbleFps},
                            this);
  tickerMade_ = true;
  // One first run in either preset; in the touch preset it is the burst after loading, taken
  // once the view may move.
  loadBurst_ = true;
  syncTicker();
  showFrame();
}

void LiveAmbientBackdrop::setTint(const std::optional<MarbleTint>& tint) {
  const bool same = tint.has_value() == tint_.has_value() &&
                    (!tint || (tint->matrix == tint_->matrix && tint->opacity == tint_->opacity));
  if (same) return;
  tint_ = tint;
  chooseSurface();
  showFrame();
}

void LiveAmbientBackdrop::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  setAttribute(Qt::WA_OpaquePaintEvent, opacity_ >= 1);
  chooseSurface();
  showFrame();
}

void LiveAmbientBackdrop::chooseSurface() {
  if (!source_) return;
  const bool gl = blur_ <= 0 && container_.read(marbleOnGpuProvider);
  // A still marble is one picture, kept by the CPU program: a GL surface anywhere in the window
  // makes every repaint of any widget in it compose the whole window through GL, which on a
  // software renderer costs a core for a small animation elsewhere (a tour card, a spinner).
  const bool onGpu = gl && !tint_ && opacity_ >= 1 && speed_ > kMarbleStillSpeed;
  const bool offscreen = gl && tint_ && !offscreenFailed_;
  if (onGpu && !gpu_) {
    gpu_ = new GlMarbleSurface(*source_, this);
    gpu_->setGeometry(rect());
    gpu_->show();
  } else if (!onGpu && gpu_) {
    delete gpu_;
    gpu_ = nullptr;
  }
  if (offscreen && !offscreen_) {
    offscreen_ = OffscreenGlMarble::create(*source_);
    offscreenFailed_ = !offscreen_;
  } else if (!offscreen) {
    offscreen_.reset();
  }
  offscreenFrame_ = QImage();
  if (gpu_ || offscreen_) {
    shader_.reset();
  } else {
    // A picture the marble comes to rest on is kept, so it can afford the finer render (its thin
    // ridges alias into steps at the coarse one); frames in flow keep the cheap one.
    const double resolution = ticker_.isRunning() ? kMovingResolution : kRestResolution;
    auto cpu = std::dynamic_pointer_cast<CpuMarbleShader>(shader_);
    if (!cpu || cpu->resolution() != resolution) {
      shader_ = cpu = std::make_shared<CpuMarbleShader>(resolution);
    }
    cpu->setBlur(blur_);
  }
}

void LiveAmbientBackdrop::syncTicker() {
  if (!tickerMade_) return;
  if (mayMove() && !ticker_.isRunning() && (!touch_ || loadBurst_)) {
    loadBurst_ = false;
    ticker_.start();
    chooseSurface();
  } else if (!mayMove() && ticker_.isRunning()) {
    base_ = clock_;
    ticker_.stop();
    chooseSurface();
  }
}

void LiveAmbientBackdrop::onTick(const FrameTick& tick) {
  const double elapsed = static_cast<double>(tick.elapsed.count()) / 1e6;
  clock_ = base_ + elapsed;
  if (touch_ && elapsed > kBurstSeconds) {
    base_ = clock_;
    ticker_.stop();
    chooseSurface();
  }
  showFrame();
}

bool LiveAmbientBackdrop::eventFilter(QObject* watched, QEvent* event) {
  const bool press =
      event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
  // A press reaches the filter once for each widget it is offered to; only the first counts,
  // and a running burst ignores the rest anyway.
  if (press && watched->isWidgetType() && touch_ && tickerMade_ && !ticker_.isRunning() &&
      mayMove()) {
    ticker_.start();
    chooseSurface();
  }
  return QWidget::eventFilter(watched, event);
}

void LiveAmbientBackdrop::showFrame() {
  if (gpu_) gpu_->showFrame(clock_, speed_, mono_);
  offscreenFrame_ = QImage();
  update();
}

void LiveAmbientBackdrop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (gpu_) gpu_->setGeometry(rect());
  offscreenFrame_ = QImage();
}

void LiveAmbientBackdrop::paintEvent(QPaintEvent*) {
  if (gpu_ || opacity_ <= 0) return;
  QPainter painter(this);
  painter.setOpacity(opacity_);
  if (offscreen_) {
    paintOffscreen(painter);
    return;
  }
  const QSizeF area(size());
  if (!shader_) {
    paintMarbleStandIn(painter, area, mono_);
    return;
  }
  MarblePainter(shader_, clock_, speed_, mono_).paint(painter, area);
}

void LiveAmbientBackdrop::paintOffscreen(QPainter& painter) {
  if (offscreenFrame_.isNull()) {
    const double ratio = devicePixelRatioF() * kOffscreenScale;
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(width() * ratio))),
                       std::max(1, static_cast<int>(std::ceil(height() * ratio))));
    offscreenFrame_ = offscreen_->render(
        {0, 0, static_cast<float>(clock_), static_cast<float>(speed_), mono_ ? 1.0f : 0.0f},
        pixels, tint_);
  }
  if (offscreenFrame_.isNull()) {
    paintMarbleStandIn(painter, QSizeF(size()), mono_);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(rect()), offscreenFrame_);
}

}  // namespace nolvex
