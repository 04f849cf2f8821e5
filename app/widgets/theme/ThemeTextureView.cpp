/*
 * Follows the active pack, picks one of its edge textures, loads the picture and paints it
 * repeated with a textured brush. The base class handles loading and painting, while the derived
 * views decide through applyHasImage() how to lay themselves out. The base constructor only
 * subscribes: follow() can reach applyHasImage(), which is pure virtual until the derived part
 * exists, so each derived constructor makes the first call itself.
 */
#include "widgets/theme/ThemeTextureView.h"

#include <QPainter>
#include <QPointer>

#include "platform/PlatformCells.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeImageSource.h"

namespace nolvex {

ThemeTextureView::ThemeTextureView(Container& container, TexturePicker pick, QWidget* parent)
    : QWidget(parent), container_(container), pick_(std::move(pick)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  container.listen(activeThemePackProvider, this, [this](const ThemePack& p) { follow(p); });
}

void ThemeTextureView::follow(const ThemePack& pack) {
  const EdgeTexture next = pick_(pack);
  // Nothing to do for an unchanged texture that is loaded or has no picture. One whose picture is
  // still null is loaded again.
  if (next == texture_ && (!image_.isNull() || !next.hasImage())) return;
  texture_ = next;
  // The old picture goes at once, but applyHasImage() waits for the load, so a strip keeps its
  // height in between.
  image_ = QImage();
  if (!texture_.hasImage()) {
    applyHasImage(false);
    emit textureChanged();
    return;
  }
  QPointer<ThemeTextureView> self(this);
  const EdgeTexture wanted = texture_;
  loadThemeImage(toProvider(*texture_.image), std::nullopt, container_.read(httpClientProvider),
                 [self, wanted](QImage image) {
                   // Drops an answer for a texture that has been replaced since the load began.
                   if (!self || !(self->texture_ == wanted)) return;
                   self->image_ = std::move(image);
                   self->applyHasImage(!self->image_.isNull());
                   self->update();
                   emit self->textureChanged();
                 });
}

void ThemeTextureView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  // Without vertical tiling the area is at most one picture high, so the brush cannot repeat
  // downwards: a 40 pixel picture in a 60 pixel strip fills the top 40.
  const QRectF area = tilesVertically()
                          ? QRectF(rect())
                          : QRectF(0, 0, width(), std::min<double>(height(), image_.height()));
  painter.fillRect(area, QBrush(image_));
}

ThemedEdgeStrip::ThemedEdgeStrip(Container& container, TexturePicker pick, double height,
                                 QWidget* parent)
    : ThemeTextureView(container, std::move(pick), parent), height_(height) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Needed before follow(), which returns early without calling applyHasImage() when the picked
  // texture equals the initial one and has no picture.
  applyHasImage(false);
  follow(container.read(activeThemePackProvider));
}

void ThemedEdgeStrip::setStripHeight(double height) {
  height_ = height;
  // Applies the new height through the current state, so a strip without a picture stays at 0.
  applyHasImage(hasImage_);
}

void ThemedEdgeStrip::applyHasImage(bool hasImage) {
  hasImage_ = hasImage;
  setFixedHeight(hasImage ? static_cast<int>(height_) : 0);
  setVisible(hasImage);
}

ThemedTiledBackground::ThemedTiledBackground(Container& container, TexturePicker pick,
                                             QWidget* parent)
    : ThemeTextureView(container, std::move(pick), parent) {
  applyHasImage(false);
  follow(container.read(activeThemePackProvider));
}

}  // namespace nolvex
