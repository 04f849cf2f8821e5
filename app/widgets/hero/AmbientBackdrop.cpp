/*
 * Shows one scene at a time, as a decoded photo painted by this widget or as a video in a child
 * layer, with a dim layer on top. The constructor and setBackground() both go through follow(),
 * which drops one form before setting up the other. Children paint over their parent, so the dim
 * layer covers the photo too.
 */
#include "widgets/hero/AmbientBackdrop.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "widgets/hero/AmbientBackdropLook.h"
#include "widgets/hero/AmbientVideoLayer.h"

namespace nolvex {
namespace {

// The black veil over the scene; it takes no pointer.
class AmbientDimLayer final : public QWidget {
 public:
  explicit AmbientDimLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(AmbientBackdropLook::kDimOpacity);
    painter.fillRect(rect(), Qt::black);
  }
};

QImage readAmbientPhoto(const QString& path) {
  QImageReader reader(path);
  // Applies the orientation stored in the file, so a photo taken sideways appears upright. A
  // failed read gives a null image, which paintEvent() skips.
  reader.setAutoTransform(true);
  return reader.read();
}

// The part of an image of size `image` that covers `box` when scaled up, centred.
QRectF coveringSource(const QSizeF& image, const QSizeF& box) {
  // The larger ratio leaves no gap. A 4000 by 3000 photo in an 800 by 400 box has ratios 0.2 and
  // 0.133; with 0.2 the visible part is 4000 by 2000, starting at (0, 500). Neither image side may
  // be zero.
  const double scale = std::max(box.width() / image.width(), box.height() / image.height());
  const QSizeF shown(box.width() / scale, box.height() / scale);
  return QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2),
                shown);
}

}  // namespace

AmbientBackdrop::AmbientBackdrop(Container& container, AmbientBackground background,
                                 QWidget* parent)
    : QWidget(parent), container_(container), background_(std::move(background)) {
  setObjectName(QStringLiteral("AmbientBackdrop"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Has to exist before follow(), which sizes and raises it.
  dim_ = new AmbientDimLayer(this);
  follow();
}

AmbientBackdrop::~AmbientBackdrop() = default;

void AmbientBackdrop::setBackground(const AmbientBackground& background) {
  // Spares decoding the same photo again or setting the same video scene.
  if (background == background_) return;
  background_ = background;
  follow();
}

void AmbientBackdrop::follow() {
  if (background_.kind == AmbientScene::Kind::video) {
    // Frees the photo and keeps paintEvent() from drawing it behind the video.
    photo_ = QImage();
    if (video_) {
      video_->setScene(background_.path, background_.muted);
    } else {
      video_ = new AmbientVideoLayer(container_, background_.path, background_.muted, this);
      video_->setGeometry(rect());
      // A child added to a parent that is already visible stays hidden until it is shown.
      video_->show();
    }
  } else {
    delete video_;
    // resizeEvent() and the next follow() test this pointer, so it must not outlive the layer.
    video_ = nullptr;
    photo_ = readAmbientPhoto(background_.path);
  }
  dim_->setGeometry(rect());
  // A newly made video layer is stacked above its older siblings, so the dim layer has to be
  // brought back to the front.
  dim_->raise();
  update();
}

void AmbientBackdrop::resizeEvent(QResizeEvent*) {
  if (video_) video_->setGeometry(rect());
  dim_->setGeometry(rect());
}

void AmbientBackdrop::paintEvent(QPaintEvent*) {
  // Also keeps coveringSource() from dividing by a zero image size or scale.
  if (photo_.isNull() || width() <= 0 || height() <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(rect()), photo_, coveringSource(photo_.size(), size()));
}

}  // namespace nolvex
