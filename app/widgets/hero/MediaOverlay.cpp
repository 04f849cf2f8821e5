#include "widgets/hero/MediaOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "platform/MediaPlayer.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "theme/BundledFonts.h"
#include "widgets/common/BusySpinner.h"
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
  return queue.at(std::clamp(index_, 0, static_cast<int>(queue.size()) - 1));
}

bool MediaOverlay::showsPicture() const {
  const std::optional<MediaQueueItem> item = currentItem();
  return item && !item->isAudio && look() != MediaDisplayMode::audioOnly;
}

void MediaOverlay::follow() {
  index_ = controller_.playlistIndex();
  buffering_ = controller_.isBuffering();
  const bool showing = currentItem().has_value();
  // Only imax answers taps; every other look leaves them to the tiles.
  setAttribute(Qt::WA_TransparentForMouseEvents, !(showing && look() == MediaDisplayMode::imax));
  spinner_->setVisible(showing && buffering_);
  pictureStale_ = true;
  update();
}

void MediaOverlay::frameArrived() {
  if (!showsPicture()) return;
  pictureStale_ = true;
  update();
}

void MediaOverlay::resizeEvent(QResizeEvent*) {
  spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
  pictureStale_ = true;
}

void MediaOverlay::paintEvent(QPaintEvent*) {
  if (!currentItem()) return;
  QPainter painter(this);
  const QRectF box(rect());
  const MediaDisplayMode shown = look();
  if (showsPicture()) {
    if (pictureStale_ || looks_.picture().deviceIndependentSize() != QSizeF(size())) {
      looks_.render(player_ ? player_->grabFrame() : QImage(), size(), devicePixelRatioF(), shown);
      pictureStale_ = false;
    }
    painter.drawImage(box, looks_.picture());
  } else {
    pictureStale_ = true;
    paintAudioOnlyPlaceholder(painter, box);
  }
  if (shown != MediaDisplayMode::imax) {
    painter.fillRect(box, QColor(0, 0, 0, qRound(255 * OverlayStyle::kDimOpacity)));
  }
  if (buffering_)
    painter.fillRect(box, QColor(0, 0, 0, qRound(255 * OverlayStyle::kBufferingOpacity)));
}

void MediaOverlay::mousePressEvent(QMouseEvent* event) {
  event->setAccepted(event->button() == Qt::LeftButton);
}

void MediaOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::ambientVideo));
}

}  // namespace nolvex
