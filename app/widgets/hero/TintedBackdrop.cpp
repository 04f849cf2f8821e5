#include "widgets/hero/TintedBackdrop.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "theme/BunnyCoat.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/hero/HeroPanelStyle.h"

namespace nolvex {

namespace {

// Renders the backdrop into an image each time it changes and runs the colour pass over it.
class TintEffect final : public QGraphicsEffect {
 public:
  explicit TintEffect(BackdropTint tint) : tint_(std::move(tint)) {}

  void setTint(BackdropTint tint) {
    tint_ = std::move(tint);
    update();
  }

 protected:
  void draw(QPainter* painter) override {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    applyColorFilter(image, tint_.matrices, tint_.opacity);
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->restore();
  }

 private:
  BackdropTint tint_;
};

ColorMatrix colorMatrixOf(const AmbientColorMatrix& values) {
  ColorMatrix matrix;
  for (std::size_t i = 0; i < values.size(); ++i) matrix.m[i] = values[i];
  return matrix;
}

}  // namespace

BackdropTint BackdropTint::of(const AmbientTuning& tuning, double hueShift) {
  BackdropTint tint;
  if (std::abs(hueShift) > HeroPanelStyle::kHueShiftThreshold) {
    tint.matrices.push_back(colorMatrixOf(hueRotateFilter(hueShift)));
  }
  if (const auto filter = tuning.colorFilter()) tint.matrices.push_back(colorMatrixOf(*filter));
  if (tuning.opacity < 1) tint.opacity = std::max(0.0, tuning.opacity);
  return tint;
}

_Tinted::_Tinted(QWidget* backdrop, const AmbientTuning& tuning, double hueShift, QWidget* parent)
    : QWidget(parent), backdrop_(backdrop) {
  backdrop_->setParent(this);
  backdrop_->show();
  setTint(tuning, hueShift);
}

void _Tinted::setBackdrop(QWidget* backdrop) {
  if (backdrop == backdrop_) return;
  if (backdrop_) retireWidget(backdrop_);
  backdrop_ = backdrop;
  backdrop_->setParent(this);
  backdrop_->setGeometry(rect());
  backdrop_->show();
}

void _Tinted::setTint(const AmbientTuning& tuning, double hueShift) {
  tint_ = BackdropTint::of(tuning, hueShift);
  if (!tint_.changesAnything()) {
    setGraphicsEffect(nullptr);
  } else if (auto* effect = dynamic_cast<TintEffect*>(graphicsEffect())) {
    effect->setTint(tint_);
  } else {
    setGraphicsEffect(new TintEffect(tint_));
  }
}

void _Tinted::resizeEvent(QResizeEvent*) {
  if (backdrop_) backdrop_->setGeometry(rect());
}

}  // namespace nolvex
