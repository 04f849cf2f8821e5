#include "widgets/hero/TintedBackdrop.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "theme/BunnyCoat.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/hero/HeroPanelStyle.h"
#include "widgets/hero/LiveAmbientBackdrop.h"

namespace nolvex {

namespace {

// Renders the backdrop into an image each time it changes, runs the colour pass over it when one
// applies, draws it and hands it on.
class TintEffect final : public QGraphicsEffect {
 public:
  TintEffect(BackdropTint tint, std::function<void(const QImage&)> drawn)
      : tint_(std::move(tint)), drawn_(std::move(drawn)) {}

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
    if (tint_.changesAnything()) applyColorFilter(image, tint_.matrices, tint_.opacity);
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->restore();
    drawn_(image);
  }

 private:
  BackdropTint tint_;
  std::function<void(const QImage&)> drawn_;
};

constexpr const char* kOwnOpacityKey = "nolvexPaintsOpaque";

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

TintedBackdrop::TintedBackdrop(QWidget* backdrop, const AmbientTuning& tuning, double hueShift,
                               QWidget* parent)
    : QWidget(parent), backdrop_(backdrop) {
  backdrop_->setParent(this);
  backdrop_->show();
  setTint(tuning, hueShift);
}

void TintedBackdrop::setBackdrop(QWidget* backdrop) {
  if (backdrop == backdrop_) return;
  if (backdrop_) retireWidget(backdrop_);
  backdrop_ = backdrop;
  backdrop_->setParent(this);
  backdrop_->setGeometry(rect());
  backdrop_->show();
  refreshEffect();
}

void TintedBackdrop::setTint(const AmbientTuning& tuning, double hueShift) {
  tint_ = BackdropTint::of(tuning, hueShift);
  refreshEffect();
}

void TintedBackdrop::refreshEffect() {
  lastFrame_ = QImage();
  // The marble on the GPU lies past any pass over the painted picture: it takes the tint itself
  // where it can, and is drawn untinted on the CPU for the pass where it cannot.
  auto* marble = dynamic_cast<LiveAmbientBackdrop*>(backdrop_);
  if (marble) {
    marble->setTint(tint_.changesAnything()
                        ? std::optional<MarbleTint>(MarbleTint{
                              composeColorMatrices(tint_.matrices), tint_.opacity})
                        : std::nullopt);
  }
  const bool selfTinted = marble && marble->tintsItself();
  pass_ = selfTinted ? BackdropTint() : tint_;
  // A marble on the GPU costs little to draw again: the glass draws it rather than keeping a
  // copy of each frame.
  const bool direct = marble && (marble->onGpu() || selfTinted);
  // An opaque view repaints itself straight into the window, past the pass: under the pass it
  // must repaint through it. The wrapper remembers what the view asked for.
  if (!backdrop_->property(kOwnOpacityKey).isValid()) {
    backdrop_->setProperty(kOwnOpacityKey, backdrop_->testAttribute(Qt::WA_OpaquePaintEvent));
  }
  backdrop_->setAttribute(Qt::WA_OpaquePaintEvent, marble && marble->onGpu() &&
                                                      backdrop_->property(kOwnOpacityKey).toBool());
  if (direct) {
    setGraphicsEffect(nullptr);
  } else if (auto* effect = dynamic_cast<TintEffect*>(graphicsEffect())) {
    effect->setTint(pass_);
  } else {
    setGraphicsEffect(new TintEffect(pass_, [this](const QImage& frame) {
      // Only a drawing of the whole backdrop stands for it.
      if (frame.size() == size() * devicePixelRatioF()) lastFrame_ = frame;
    }));
  }
}

void TintedBackdrop::resizeEvent(QResizeEvent*) {
  if (backdrop_) backdrop_->setGeometry(rect());
}

}  // namespace nolvex
