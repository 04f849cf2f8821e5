/*
 * Shows a picture file in a rounded box, fitted whole or cropped to fill. setPicture identifies
 * the picture by path, modification time and decode height, and takeFromCache asks the shared
 * cache for it, now or again when the cache calls back. Painting draws the image if there is one,
 * the missing mark if isMissing says so, and otherwise just the backdrop.
 */
#include "widgets/inspector/pageblocks/BlockPictureView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"

namespace nolvex {

namespace MS = MediaBlockStyle;

namespace {

constexpr double kPictureBackdropAlpha = 0.08;

// The part of the image drawn and where: all of it centred in the box (contain), or the box
// filled and the middle of the image kept (cover).
std::pair<QRectF, QRectF> pictureGeometry(const QRectF& box, const QSizeF& image,
                                          PageImageFit fit) {
  // The larger ratio fills the box. For a 100 by 100 box and a 400 by 200 image the scale is 0.5,
  // so the middle 200 by 200 of the image is drawn, starting at x 100. Both sides of the image
  // must be above zero.
  if (fit == PageImageFit::cover) {
    const double scale = std::max(box.width() / image.width(), box.height() / image.height());
    const QSizeF source(box.width() / scale, box.height() / scale);
    const QRectF crop(QPointF((image.width() - source.width()) / 2,
                              (image.height() - source.height()) / 2),
                      source);
    return {box, crop};
  }
  // The smaller ratio keeps everything visible: the same image is scaled by 0.25 to 100 by 50 and
  // sits from y 25 to 75.
  const double scale = std::min(box.width() / image.width(), box.height() / image.height());
  const QSizeF shown(image.width() * scale, image.height() * scale);
  const QRectF target(QPointF(box.center().x() - shown.width() / 2,
                              box.center().y() - shown.height() / 2),
                      shown);
  return {target, QRectF(QPointF(0, 0), image)};
}

}  // namespace

BlockPictureView::BlockPictureView(Container& container, double radius, QString missingText,
                                   QWidget* parent)
    : QWidget(parent), container_(container), radius_(radius), missingText_(std::move(missingText)) {}

void BlockPictureView::setPicture(const QString& path, PageImageFit fit, int decodeHeight) {
  // The file is looked up on every call, so a picture rewritten under the same path gets a new key
  // and is loaded again.
  const BlockPictureFile file = lookUpBlockPicture(path);
  const BlockPictureKey key{path, file.modifiedMs, decodeHeight};
  const bool samePicture = key.text() == key_.text() && file.present == present_;
  // A changed fit needs only a repaint, as the image is kept whole and cropped while painting.
  if (fit != fit_) update();
  fit_ = fit;
  if (samePicture) return;
  key_ = key;
  present_ = file.present;
  loaded_ = false;
  // The old image is dropped at once, so it never appears under the new key.
  image_ = QImage();
  if (present_) takeFromCache();
  update();
}

void BlockPictureView::takeFromCache() {
  const QString asked = key_.text();
  const std::optional<QImage> found =
      container_.read(blockPicturesProvider)->picture(key_, this, [this, asked] {
        // The callback brings no image and only asks the cache again. An answer for a picture that
        // has since been replaced, or is already loaded, is ignored.
        if (asked == key_.text() && !loaded_) takeFromCache();
      });
  if (!found) return;
  image_ = *found;
  loaded_ = true;
  update();
}

void BlockPictureView::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box = rect();
  QPainterPath shape;
  shape.addRoundedRect(box, radius_, radius_);
  // The clip rounds the image's corners as well as the backdrop's.
  painter.setClipPath(shape);
  painter.fillPath(shape, withAlphaF(colors.textMuted, kPictureBackdropAlpha));
  if (!image_.isNull()) {
    const auto [target, source] = pictureGeometry(box, QSizeF(image_.size()), fit_);
    painter.drawImage(target, image_, source);
    return;
  }
  if (!isMissing()) return;
  const double icon = missingText_.isEmpty() ? MS::kThumbMissingIcon : MS::kMissingIcon;
  const QFont font = paintedBlockFont(MS::kMissingTextSize);
  const QFontMetricsF metrics(font);
  const double textHeight = missingText_.isEmpty() ? 0 : MS::kMissingGap + metrics.height();
  // Icon, gap and text are centred as one group: with 20, 4 and 16 in a box 100 tall, the top is
  // at 30.
  const double top = box.center().y() - (icon + textHeight) / 2;
  const QColor muted = QColor::fromRgba(colors.textMuted);
  drawIconGlyph(painter, QStringLiteral("image_not_supported"),
                QPointF(box.center().x() - icon / 2, top), icon, muted);
  if (missingText_.isEmpty()) return;
  painter.setFont(font);
  painter.setPen(muted);
  // Leaves 8 pixels free on each side; a longer text is cut with an ellipsis.
  const QRectF line(box.left() + 8, top + icon + MS::kMissingGap, box.width() - 16,
                    metrics.height());
  painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                   metrics.elidedText(missingText_, Qt::ElideRight, line.width()));
}

}  // namespace nolvex
