/*
 * Decodes an image file once at reduced width and paints it cropped to its box, or paints a tile
 * with an icon instead. The constructor settles two facts, whether the file exists and whether it
 * decoded, and paint picks its look from them. The cache keeps one decoded picture for each path.
 */
#include "widgets/inspector/canvas/CanvasPicture.h"

#include <sys/stat.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

namespace {

// What one picture may take to decode, whatever its file claims.
constexpr int kCanvasPictureAllocationLimitMb = 128;

}  // namespace

bool CanvasPicture::regularFileAt(const QString& path) {
  if (path.isEmpty()) return false;
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file counts as one.
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

CanvasPicture::CanvasPicture(const QString& path) {
  exists_ = regularFileAt(path);
  if (!exists_) return;
  QImageReader reader(path);
  reader.setAllocationLimit(kCanvasPictureAllocationLimitMb);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && full.width() > CanvasPaintStyle::kPictureDecodeWidth) {
    // Passing the full height leaves the width as the only limit: 1920 by 1080 is decoded at 480
    // by 270.
    reader.setScaledSize(full.scaled(static_cast<int>(CanvasPaintStyle::kPictureDecodeWidth),
                                     full.height(), Qt::KeepAspectRatio));
  }
  image_ = reader.read();
  // The scaled size applies before the automatic rotation, so a 480 by 800 file with a quarter
  // turn comes out 800 wide and is reduced here. Files whose size was not known beforehand are
  // caught too.
  if (!image_.isNull() && image_.width() > CanvasPaintStyle::kPictureDecodeWidth) {
    image_ = image_.scaledToWidth(static_cast<int>(CanvasPaintStyle::kPictureDecodeWidth),
                                  Qt::SmoothTransformation);
  }
}

const CanvasPicture& CanvasPictureCache::at(const QString& path) {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) it = pictures_.insert(path, std::make_shared<CanvasPicture>(path));
  // The reference stays valid when the hash grows, because the hash moves the shared pointers and
  // not the pictures.
  return **it;
}

void CanvasPicture::paint(QPainter& painter, const QRectF& box, QRgb surface, QRgb border,
                          QRgb icon) const {
  // An empty box could make the scale below 0, and the source size divides by it.
  if (box.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath rounded;
  rounded.addRoundedRect(box, CanvasPaintStyle::kPictureRadius, CanvasPaintStyle::kPictureRadius);
  if (!image_.isNull()) {
    // Cover the box: scale by the larger ratio and crop the middle.
    const double scale = std::max(box.width() / image_.width(), box.height() / image_.height());
    const QSizeF source(box.width() / scale, box.height() / scale);
    const QRectF crop(
        QPointF((image_.width() - source.width()) / 2, (image_.height() - source.height()) / 2),
        source);
    // Intersecting keeps any clip the caller has already set on the painter.
    painter.setClipPath(rounded, Qt::IntersectClip);
    painter.drawImage(box, image_, crop);
  } else {
    painter.setBrush(QColor::fromRgba(surface));
    // A missing file gets an outlined tile; one that exists but did not decode gets no outline and
    // a different icon.
    painter.setPen(exists_ ? QPen(Qt::NoPen) : QPen(QColor::fromRgba(border), 1));
    painter.drawPath(rounded);
    ThemedIcon::paintGlyph(
        painter, box,
        exists_ ? QStringLiteral("broken_image") : QStringLiteral("image_not_supported"),
        CanvasPaintStyle::kPictureIconSize, QColor::fromRgba(icon));
  }
  painter.restore();
}

}  // namespace nolvex
