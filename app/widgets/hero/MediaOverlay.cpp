/*
 * Draws the media player's current queue entry as one layer over the parent widget and hands a
 * shrunken copy of it to the parent's glass source. Changes of queue, look and player state come
 * in through follow(), new frames through frameArrived(); both mark the picture stale, ask for a
 * repaint and hand over at once. The hand-over renders the look into looks_, which the later paint
 * reuses unless the picture is stale or of another size. paintLayer() draws both outputs, so
 * widget and glass show the same layers.
 */
#include "widgets/hero/MediaOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "platform/MediaPlayer.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "theme/BundledFonts.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/hero/HeroGlassSource.h"
#include "widgets/hero/MediaOverlayStyle.h"

namespace nolvex {

namespace {
namespace OverlayStyle = MediaOverlayStyle;
}  // namespace

MediaOverlay::MediaOverlay(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      controller_(container.read(mediaPlayerControllerProvider)),
      player_(controller_.controller()),
      spinner_(new BusySpinner(container, OverlayStyle::kSpinnerSide, OverlayStyle::kSpinnerColour,
                               this, OverlayStyle::kSpinnerStroke)) {
  setObjectName(QStringLiteral("MediaOverlay"));
  registerBundledFonts();
  spinner_->hide();
  container_.listen(mediaPlayerControllerProvider, this, [this](const auto&) { follow(); });
  container_.listen(mediaDisplayModeProvider, this, [this](const auto&) { follow(); });
  connect(&controller_, &MediaPlayerController::playbackChanged, this, &MediaOverlay::follow);
  connect(&controller_, &MediaPlayerController::frameReady, this, &MediaOverlay::frameArrived);
  follow();
}

MediaOverlay::~MediaOverlay() = default;

MediaDisplayMode MediaOverlay::look() const {
  return container_.read(mediaDisplayModeProvider);
}

std::optional<MediaQueueItem> MediaOverlay::currentItem() const {
  const QList<MediaQueueItem>& queue = controller_.state();
  if (queue.isEmpty()) return std::nullopt;
  // The empty queue is ruled out first, since std::clamp needs an upper bound not below the lower.
  // With three entries, an index of 5 gives entry 2 and -1 gives entry 0.
  return queue.at(std::clamp(index_, 0, static_cast<int>(queue.size()) - 1));
}

bool MediaOverlay::showsPicture() const {
  const std::optional<MediaQueueItem> item = currentItem();
  return item && !item->isAudio && look() != MediaDisplayMode::audioOnly;
}

void MediaOverlay::follow() {
  // The index goes first because currentItem(), and with it the rest of this method, reads it.
  index_ = controller_.playlistIndex();
  buffering_ = controller_.isBuffering();
  const bool showing = currentItem().has_value();
  // Only imax answers taps; every other look leaves them to the tiles.
  setAttribute(Qt::WA_TransparentForMouseEvents, !(showing && look() == MediaDisplayMode::imax));
  spinner_->setVisible(showing && buffering_);
  pictureStale_ = true;
  update();
  handOverToGlass();
}

void MediaOverlay::frameArrived() {
  if (!showsPicture()) return;
  pictureStale_ = true;
  update();
  handOverToGlass();
}

void MediaOverlay::resizeEvent(QResizeEvent*) {
  spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
  pictureStale_ = true;
  handOverToGlass();
}

void MediaOverlay::handOverToGlass() {
  HeroGlassSource* source = HeroGlassSource::of(parentWidget());
  const double scale = source ? source->handOverScale() : 0;
  // The negated test also turns away a NaN scale. Leaving here keeps pictureStale_ set, so the
  // next paint renders the picture itself.
  if (!(scale > 0) || width() <= 0 || height() <= 0) return;
  // Rounded up and at least one pixel: 801 logical pixels at a scale of 0.25 make 200.25, so 201.
  QImage reduced(std::max(1, static_cast<int>(std::ceil(width() * scale))),
                 std::max(1, static_cast<int>(std::ceil(height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
  reduced.fill(Qt::transparent);
  if (currentItem()) {
    // The look is made at full size (the next paint shows that same picture) and shrunk: a look
    // laid out over a smaller space would change its pattern, and painting cannot work below
    // one device pixel per logical one.
    const QImage* picture = nullptr;
    if (showsPicture()) {
      looks_.render(player_ ? player_->grabFrame() : QImage(), size(), devicePixelRatioF(), look());
      pictureStale_ = false;
      picture = &looks_.picture();
    }
    QPainter painter(&reduced);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    paintLayer(painter, QRectF(rect()), picture);
  }
  source->handOver(this, reduced);
}

void MediaOverlay::paintEvent(QPaintEvent*) {
  if (!currentItem()) return;
  QPainter painter(this);
  const QImage* picture = nullptr;
  if (showsPicture()) {
    if (pictureStale_ || looks_.picture().deviceIndependentSize() != QSizeF(size())) {
      looks_.render(player_ ? player_->grabFrame() : QImage(), size(), devicePixelRatioF(), look());
      pictureStale_ = false;
    }
    picture = &looks_.picture();
  } else {
    // While the placeholder shows, looks_ may hold an old frame; the mark forces a new render when
    // a video returns.
    pictureStale_ = true;
  }
  paintLayer(painter, QRectF(rect()), picture);
}

void MediaOverlay::paintLayer(QPainter& painter, const QRectF& box, const QImage* picture) const {
  if (picture) {
    painter.drawImage(box, *picture);
  } else {
    paintAudioOnlyPlaceholder(painter, box);
  }
  if (look() != MediaDisplayMode::imax) {
    painter.fillRect(box, QColor(0, 0, 0, qRound(255 * OverlayStyle::kDimOpacity)));
  }
  // The shade lies on top of the dim: 0.55 and 0.35 together leave 0.45 × 0.65, about 29 % of the
  // picture's brightness.
  if (buffering_)
    painter.fillRect(box, QColor(0, 0, 0, qRound(255 * OverlayStyle::kBufferingOpacity)));
}

void MediaOverlay::mousePressEvent(QMouseEvent* event) {
  // A press of another button is refused and goes on to the parent.
  event->setAccepted(event->button() == Qt::LeftButton);
}

void MediaOverlay::mouseReleaseEvent(QMouseEvent* event) {
  // The press grabbed the mouse, so a release outside still arrives here; it cancels the tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::ambientVideo));
}

}  // namespace nolvex
