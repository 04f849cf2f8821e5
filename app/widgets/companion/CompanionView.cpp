/*
 * Plays a CompanionLife on the view's own clock and paints the atlas frame it names. The life is
 * made only once the shared assets are usable, in the constructor or when their load settles;
 * until then ticks and painting return early. follow() alone starts and stops the ticks, and runs
 * again when visibility, the motion setting or the life changes. Each tick moves the life on and
 * asks for a repaint if the time or animation changed. Painting goes through two caches, the
 * tinted sheet and the finished picture of the frame.
 */
#include "widgets/companion/CompanionView.h"

#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "models/companion/CompanionLife.h"
#include "widgets/companion/CompanionAssets.h"
#include "widgets/companion/CompanionTint.h"

namespace nolvex {
namespace {

// Rounds up so that the square holds the whole sprite: 72.5 gives 73. A negative size gives 0.
int companionSide(double size) {
  return std::max(0, static_cast<int>(std::ceil(size)));
}

}  // namespace

CompanionView::CompanionView(Container& container, CompanionViewConfig config, QWidget* parent,
                             CompanionAssets* assets)
    : QWidget(parent),
      container_(container),
      assets_(assets ? *assets : CompanionAssets::instance()),
      config_(std::move(config)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
  ticks_ = container_.read(frameTickerProvider)
               ->subscribe([this](const FrameTick& tick) { onFrame(tick); }, {}, this);
  container_.listen(motionEnabledProvider, this, [this](const auto&) { follow(); });
  assets_.load();
  if (assets_.ready()) {
    begin();
  } else {
    // The signal also follows a failed load, so readiness is tested again; testing life_ keeps a
    // life that already runs from being replaced.
    connect(&assets_, &CompanionAssets::settledNow, this, [this] {
      if (assets_.ready() && !life_) begin();
    });
  }
}

CompanionView::~CompanionView() = default;

QSize CompanionView::sizeHint() const {
  const int side = companionSide(config_.size);
  return {side, side};
}

void CompanionView::setConfig(const CompanionViewConfig& config) {
  if (config == config_) return;
  const CompanionViewConfig old = config_;
  config_ = config;
  if (config_.size != old.size) setFixedSize(sizeHint());
  // Before begin() there is nothing to play, and begin() takes the animation from config_, so a
  // change made earlier is not lost.
  if (life_ && (config_.animation != old.animation || config_.replay != old.replay)) {
    life_->play(config_.animation, config_.returnTo);
  }
  update();
}

void CompanionView::begin() {
  life_ = std::make_unique<CompanionLife>(config_.animation, assets_.atlas());
  follow();
}

void CompanionView::follow() {
  update();
  if (life_ && isVisible() && container_.read(motionEnabledProvider)) {
    // The base may move only while the ticks are stopped, since tick times count from the last
    // start. A view hidden at 5 s whose first new tick says 0.02 s goes on at 5.02 s; moving the
    // base under running ticks would count the time already passed twice.
    if (!ticks_.isRunning()) {
      clockBase_ = elapsed_;
      ticks_.start();
    }
    return;
  }
  ticks_.stop();
}

void CompanionView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  follow();
}

void CompanionView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  follow();
}

void CompanionView::onFrame(const FrameTick& tick) {
  if (!life_) return;
  ++ticksReceived_;
  const FrameTime now = clockBase_ + tick.elapsed;
  const QString before = life_->animation();
  life_->tick(now);
  // Only a new time (or a fall-back to another animation) changes the picture.
  if (now != elapsed_ || life_->animation() != before) {
    elapsed_ = now;
    update();
  }
}

const QImage& CompanionView::tintedSheet() {
  if (tintedCoat_ != config_.coat) {
    tinted_ = tintCompanionSheet(assets_.sheet(), config_.coat);
    tintedCoat_ = config_.coat;
  }
  return tinted_;
}

void CompanionView::paintEvent(QPaintEvent*) {
  if (!life_) return;
  const CompanionAtlas& atlas = life_->atlas();
  const AtlasRegion* region = atlas.regionOf(life_->frame());
  if (!region) return;
  // Without motion the bunny stands still in its settled shape rather than mid-squash.
  const auto [squashX, squashY] = container_.read(motionEnabledProvider)
                                      ? life_->squash()
                                      : std::pair<double, double>(1.0, 1.0);
  const DrawnFrame key{region, config_.size, config_.mirror, squashX, squashY, config_.coat,
                       devicePixelRatioF()};
  // The frame is drawn once into a picture and copied from then on, so that a view repainted
  // under or around the bunny (a game board every frame) costs a copy for it.
  if (!drawnKey_ || !(*drawnKey_ == key)) {
    drawnKey_ = key;
    drawFrame(*region, atlas.frameSize, squashX, squashY);
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, drawn_);
}

void CompanionView::drawFrame(const AtlasRegion& region, double frameSide, double squashX,
                              double squashY) {
  const qreal ratio = devicePixelRatioF();
  const int side = companionSide(config_.size);
  // A side of 72 at a ratio of 1.5 needs 108 device pixels; once the ratio is set on the picture,
  // the painter below still works in logical pixels.
  drawn_ = QPixmap(QSize(side, side) * ratio);
  drawn_.setDevicePixelRatio(ratio);
  drawn_.fill(Qt::transparent);
  const double scale = config_.size / frameSide;
  QPainter painter(&drawn_);
  painter.scale(scale, scale);
  if (config_.mirror) {
    painter.translate(frameSide, 0);
    painter.scale(-1, 1);
  }
  // Scales about the middle of the bottom edge, so the sprite stays on the ground: with a frame
  // side of 64 and a squashY of 0.9, y 64 stays put and y 0 moves to 6.4.
  painter.translate(frameSide / 2, frameSide);
  painter.scale(squashX, squashY);
  painter.translate(-frameSide / 2, -frameSide);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRectF(region.offX, region.offY, region.w, region.h), tintedSheet(),
                    QRectF(region.x, region.y, region.w, region.h));
}

}  // namespace nolvex
