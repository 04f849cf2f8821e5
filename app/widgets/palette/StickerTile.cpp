/*
 * Plays a picture file in a small square and reports a left click on it as tapped(). A new movie
 * frame only schedules a repaint; painting then reads the movie's current image, so no frame is
 * stored here. The interactive flag gates the tap, the hover background and full opacity together.
 */
#include "widgets/palette/StickerTile.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

StickerTile::StickerTile(const QString& file, const QString& name, const TarpinColors& colors,
                         QWidget* parent)
    : QWidget(parent), file_(file), name_(name), colors_(colors), movie_(new QMovie(this)) {
  setObjectName(QStringLiteral("StickerTile"));
  setToolTip(name);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // The bytes came from the web: QMovie decodes them through QImageReader, inside Qt's image
  // allocation limit, and a picture it cannot read just leaves the square empty.
  movie_->setFileName(file);
  // Frames are decoded again on each loop instead of being kept, which trades decoding work for
  // memory.
  movie_->setCacheMode(QMovie::CacheNone);
  connect(movie_, &QMovie::frameChanged, this, [this] { update(); });
  if (movie_->isValid()) movie_->start();
}

void StickerTile::setInteractive(bool interactive) {
  interactive_ = interactive;
  setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

bool StickerTile::hasPicture() const {
  return movie_->isValid() && !movie_->currentImage().isNull();
}

void StickerTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (hovered_ && interactive_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colors_.surface));
    painter.drawRoundedRect(QRectF(rect()), PaletteMetrics::kStickerTileRadius,
                            PaletteMetrics::kStickerTileRadius);
  }
  const QImage frame = movie_->currentImage();
  if (frame.isNull()) return;
  const int pad = PaletteMetrics::kStickerPicturePadding;
  const QRect room = rect().adjusted(pad, pad, -pad, -pad);
  // The picture is scaled up or down to touch two sides of the room, then centred: 200 × 100 in a
  // room of 50 × 50 becomes 50 × 25, set 12 px down.
  const QSize fitted = frame.size().scaled(room.size(), Qt::KeepAspectRatio);
  const QRect target(room.x() + (room.width() - fitted.width()) / 2,
                     room.y() + (room.height() - fitted.height()) / 2, fitted.width(),
                     fitted.height());
  if (!interactive_) painter.setOpacity(0.6);
  painter.drawImage(target, frame);
}

void StickerTile::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the tile is no tap, so a press can be dragged off to back out. Unused
  // releases go to QWidget, which ignores them and so passes them to the parent.
  if (event->button() == Qt::LeftButton && interactive_ && rect().contains(event->pos())) {
    emit tapped();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void StickerTile::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void StickerTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace nolvex
