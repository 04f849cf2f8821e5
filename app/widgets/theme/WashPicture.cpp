/*
 * Turns a picture into a finished backdrop layer and shows it. washPictureFrame() does the costly
 * work on a reduced image: cover, blur, filter and opacity, then enlargement to the wanted size.
 * The widget keeps the result in frame_, and the setters clear it so that the next paint builds a
 * new one.
 */
#include "widgets/theme/WashPicture.h"

#include <QPainter>
#include <algorithm>

#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/theme/CoverPainting.h"

namespace nolvex {

namespace {
// A blur is worked at a fraction of the size where it is about this many pixels wide, between a
// sixteenth and a quarter: the detail a wide blur loses does not show, and the smooth enlargement
// blurs as well.
constexpr double kWashSigmaAtWork = 8;
constexpr double kWashSmallestScale = 1.0 / 16;
constexpr double kWashLargestScale = 0.25;
}  // namespace

QImage washPictureFrame(const QImage& picture, QSize size, const WashPictureLook& look) {
  if (picture.isNull() || size.isEmpty()) return {};
  // A sigma of 64 gives 8 / 64 = 0.125. A sigma of 20 would give 0.4 and is held at 0.25, and 200
  // would give 0.04 and is held at 0.0625. Without a blur the work is done at full size.
  const double scale = look.blurSigma > 0 ? std::clamp(kWashSigmaAtWork / look.blurSigma,
                                                       kWashSmallestScale, kWashLargestScale)
                                          : 1.0;
  // At least one pixel a side: 1600 by 4 at a sixteenth would round to 100 by 0.
  const QSize small(std::max(1, qRound(size.width() * scale)),
                    std::max(1, qRound(size.height() * scale)));
  QImage work(small, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; black also backs the see-through parts of the picture.
  work.fill(Qt::black);
  {
    // The inner scope ends the painter before the blur and the filter work on the pixels.
    QPainter painter(&work);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintCover(painter, QRectF(QPointF(0, 0), QSizeF(small)), picture);
  }
  if (look.blurSigma > 0) gaussianBlurImage(work, blurSigmaAtScale(look.blurSigma, scale));
  // Runs without a filter too, with the identity matrix, because the opacity is applied here.
  applyColorFilter(work, look.filter.value_or(ColorMatrix::identity()), look.opacity);
  if (work.size() == size) return work;
  return work.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

WashPicture::WashPicture(const WashPictureLook& look, QWidget* parent)
    : QWidget(parent), look_(look) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WashPicture::setPicture(QImage picture) {
  picture_ = std::move(picture);
  frame_ = QImage();
  update();
}

void WashPicture::setLook(const WashPictureLook& look) {
  if (look == look_) return;
  look_ = look;
  frame_ = QImage();
  update();
}

void WashPicture::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // Sizes are compared in device pixels. A cleared frame has size 0 by 0, so it no longer matches
  // and is rebuilt.
  if (frame_.size() != pixels) {
    // The sigma is in widget units: 20 at a ratio of 2 becomes 40 device pixels and looks equally
    // soft.
    frame_ =
        washPictureFrame(picture_, pixels, {look_.blurSigma * ratio, look_.filter, look_.opacity});
    frame_.setDevicePixelRatio(ratio);
  }
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), frame_);
}

}  // namespace nolvex
