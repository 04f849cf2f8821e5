/*
 * Plays one demo in a loop on the container's frame ticker: a tick turns elapsed time into
 * progress and asks for a repaint, which draws the demo at that progress. The loop is meant for a
 * visible view with motion enabled; followMotion decides this on show and when the motion setting
 * changes, and otherwise holds a still frame.
 */
#include "widgets/onboarding/TourDemoView.h"

#include <QPainter>
#include <QPainterPath>
#include <chrono>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AccessibleDecoration.h"
#include "widgets/onboarding/DemoPainter.h"
#include "widgets/onboarding/TourDemoStyle.h"

namespace nolvex {

namespace {
constexpr std::int64_t kDemoLoopUs = static_cast<std::int64_t>(TourDemoStyle::kLoopMs * 1000);
}

TourDemoView::TourDemoView(Container& container, TourDemo demo, int height, QWidget* parent)
    : QWidget(parent), container_(container), demo_(demo) {
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  markAsDecoration(*this);
  loop_ = container_.read(frameTickerProvider)
              ->subscribe(
                  [this](const FrameTick& tick) {
                    // The remainder wraps the time, so progress runs from 0 to just under 1:
                    // 4,500,000 in a loop of 3,600,000 leaves 900,000, which is 0.25.
                    progress_ = static_cast<double>(tick.elapsed.count() % kDemoLoopUs) /
                                static_cast<double>(kDemoLoopUs);
                    update();
                  },
                  {.capFps = TourDemoStyle::kFramesPerSecond}, this);
  // The new value is ignored, because followMotion reads it again together with the visibility.
  container_.listen(motionEnabledProvider, this, [this](const auto&) { followMotion(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

QSize TourDemoView::sizeHint() const { return {360, height()}; }

void TourDemoView::followMotion() {
  if (isVisible() && container_.read(motionEnabledProvider)) {
    // A loop already running is left alone, so a repeated call does not jump back to the start.
    if (!loop_.isRunning()) {
      progress_ = 0;
      loop_.start();
    }
  } else {
    loop_.stop();
    progress_ = TourDemoStyle::kStillT;
  }
  update();
}

void TourDemoView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followMotion();
}

void TourDemoView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Progress is left as it was, since the next show either restarts the loop from 0 or sets the
  // still frame.
  loop_.stop();
}

void TourDemoView::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // The frame is drawn whole on its own buffer and laid in through the rounded corners, so the
  // edge stays smooth and nothing around the demo is touched.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // The buffer is kept between frames and replaced when its size in device pixels changes: 360 by
  // 132 at ratio 2 needs 720 by 264.
  if (frame_.size() != pixels) {
    frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frame_.setDevicePixelRatio(ratio);
  }
  {
    // The buffer is not cleared here, so a frame relies on DemoPainter covering it whole. The
    // scope ends this painter before the image is drawn.
    QPainter buffer(&frame_);
    DemoPainter(demo_, progress_, DemoColours::from(container_.read(themeColorsProvider).state()))
        .paint(buffer, QSizeF(size()));
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath corners;
  corners.addRoundedRect(QRectF(rect()), TourDemoStyle::kCornerRadius,
                         TourDemoStyle::kCornerRadius);
  painter.setClipPath(corners);
  painter.drawImage(QPointF(0, 0), frame_);
}

}  // namespace nolvex
