/*
 * Draws a cover-fitted picture on black, lets it sway along slow sine waves and lays an optional
 * darkening over it. Ticks advance a phase, the phase gives zoom and offset, and painting applies
 * them to a pixmap scaled once per size, so a moving frame costs one transformed draw. The picture
 * arrives later through a callback, and each change that can start or stop the motion goes through
 * syncTicker().
 */
#include "widgets/hero/LivingImageBackdrop.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeImageSource.h"
#include "widgets/common/TickersEnabled.h"
#include "widgets/theme/CoverPainting.h"

namespace nolvex {

namespace {
constexpr double kDriftStillSpeed = 0.001;
constexpr double kDriftPacePerSecond = 0.14;
constexpr int kDriftFps = 30;
}  // namespace

// The zoom runs from 1.02 to 1.07. At 1.02 the picture overhangs by 1% on each side, which hides
// the largest shift, 3.08 by 1.4, in views from 308 by 140 logical pixels upwards.
ImageDrift ImageDrift::at(double phase) {
  return {.zoom = 1.045 + 0.025 * std::sin(0.8 * phase),
          .dx = 3.08 * std::sin(0.55 * phase),
          .dy = 1.4 * std::cos(0.42 * phase)};
}

LivingImageBackdrop::LivingImageBackdrop(Container& container, const HeroBackdrop& backdrop,
                                         double speed, bool still, QWidget* parent)
    : QWidget(parent), container_(container), backdrop_(backdrop), speed_(speed), still_(still) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Qt no longer clears the widget before painting, so paintEvent() has to cover every pixel
  // itself, starting with black.
  setAttribute(Qt::WA_OpaquePaintEvent);
  ticker_ =
      container_.read(frameTickerProvider)
          ->subscribe([this](const FrameTick& tick) { onTick(tick); }, {.capFps = kDriftFps}, this);
  // animate() dereferences tickers_, so it has to exist before the first syncTicker().
  tickers_ = new TickersEnabled(container_, this, [this](bool) { syncTicker(); });
  load();
  syncTicker();
}

LivingImageBackdrop::~LivingImageBackdrop() = default;

void LivingImageBackdrop::setInputs(const HeroBackdrop& backdrop, double speed, bool still) {
  // Both comparisons need the old values, so they come before the assignments.
  const bool newImage = backdrop.image != backdrop_.image;
  const bool repaint = backdrop != backdrop_ || still != still_ || speed != speed_;
  backdrop_ = backdrop;
  speed_ = speed;
  still_ = still;
  if (newImage) load();
  syncTicker();
  if (repaint) update();
}

bool LivingImageBackdrop::animate() const {
  return !still_ && speed_ > kDriftStillSpeed && tickers_->enabled();
}

void LivingImageBackdrop::syncTicker() {
  const bool wanted = animate();
  if (wanted && !ticker_.isRunning()) {
    step_.restart();
    ticker_.start();
  } else if (!wanted && ticker_.isRunning()) {
    ticker_.stop();
  }
}

void LivingImageBackdrop::onTick(const FrameTick& tick) {
  phase_ += step_.next(tick.elapsed) * speed_ * kDriftPacePerSecond;
  update();
}

// Does not ask whether tickers are enabled: a paused picture holds its last placement instead of
// jumping back to the unmoved one.
std::optional<ImageDrift> LivingImageBackdrop::drift() const {
  if (still_ || speed_ <= kDriftStillSpeed) return std::nullopt;
  return ImageDrift::at(phase_);
}

void LivingImageBackdrop::load() {
  image_ = QImage();
  cover_ = QPixmap();
  if (!backdrop_.hasImage()) return;
  QPointer<LivingImageBackdrop> self(this);
  const ThemeImageRef wanted = *backdrop_.image;
  loadThemeImage(toProvider(wanted), std::nullopt, container_.read(httpClientProvider),
                 [self, wanted](QImage image) {
                   // The widget may have gone, or setInputs() may have asked for another picture
                   // meanwhile; a late answer is then dropped.
                   if (!self || self->backdrop_.image != wanted) return;
                   self->image_ = std::move(image);
                   // The cover is checked by size alone, so it is emptied here to make the next
                   // paint scale the new picture.
                   self->cover_ = QPixmap();
                   self->update();
                   emit self->loaded();
                 });
}

void LivingImageBackdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!image_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cover_.size() != pixels) {
      cover_ = QPixmap(pixels);
      cover_.fill(Qt::black);
      QPainter cover(&cover_);
      paintCover(cover, QRectF(QPointF(0, 0), QSizeF(pixels)), image_);
      // Set only after painting, so that paintCover() works in device pixels: 800 by 600 at a
      // ratio of 1.5 is filled as 1200 by 900.
      cover_.setDevicePixelRatio(ratio);
    }
    if (const auto moved = drift()) {
      const QPointF centre = QRectF(rect()).center();
      painter.save();
      painter.setClipRect(rect());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      // Points pass through these calls last to first: centre to origin, zoom, then back with the
      // shift, which is therefore not zoomed itself.
      painter.translate(centre + QPointF(moved->dx, moved->dy));
      painter.scale(moved->zoom, moved->zoom);
      painter.translate(-centre);
      painter.drawPixmap(QPointF(0, 0), cover_);
      painter.restore();
    } else {
      painter.drawPixmap(QPointF(0, 0), cover_);
    }
  }
  if (backdrop_.imageDarken > 0) {
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * std::min(1.0, backdrop_.imageDarken))));
  }
}

}  // namespace nolvex
