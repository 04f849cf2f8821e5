/*
 * Paints the background behind a panel button's icon from the active pack and keeps the pack's
 * decoded button picture. follow() takes each new pack and loads a picture only when the button
 * fill changed. paintEvent() passes the stored state to paintChrome(), which is static and depends
 * on its arguments alone, so other code can paint the same chrome without this widget.
 */
#include "widgets/theme/ThemedButtonChrome.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QPointer>

#include "platform/PlatformCells.h"
#include "theme/AlignedGradient.h"
#include "theme/ColorMath.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeImageSource.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/theme/CoverPainting.h"

namespace nolvex {

ThemedButtonChrome::ThemedButtonChrome(Container& container, ThemedIcon* icon, QRgb color,
                                       double radius, QMargins padding, QWidget* parent)
    : QWidget(parent), container_(container), color_(color), radius_(radius) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(padding);
  if (icon) layout->addWidget(icon);
  follow(container.read(activeThemePackProvider));
  container.listen(activeThemePackProvider, this, [this](const ThemePack& p) { follow(p); });
}

void ThemedButtonChrome::follow(const ThemePack& pack) {
  // Compared before pack_ is overwritten. An unchanged fill keeps its picture, yet the repaint is
  // still needed because the depth may differ.
  const bool sameFill = pack.buttonBackground == pack_.buttonBackground;
  pack_ = pack;
  update();
  if (sameFill) return;
  fillImage_ = QImage();
  if (!pack.buttonBackground.hasImage()) return;
  QPointer<ThemedButtonChrome> self(this);
  const SurfaceFill wanted = pack.buttonBackground;
  loadThemeImage(toProvider(*wanted.image), std::nullopt, container_.read(httpClientProvider),
                 [self, wanted](QImage image) {
                   // A slow load may answer after another pack has come in; its picture is kept
                   // only if the fill is still the one asked for.
                   if (!self || !(self->pack_.buttonBackground == wanted)) return;
                   self->fillImage_ = std::move(image);
                   self->update();
                 });
}

// Picks the first that applies: picture, gradient, raised base colour, flat base colour. The fill
// decides, not fillImage, so a pack with a picture does not fall back to its gradient while the
// picture loads.
void ThemedButtonChrome::paintChrome(QPainter& painter, const QRectF& rect, const ThemePack& pack,
                                     QRgb base, double radius, const QImage& fillImage) {
  const SurfaceFill& fill = pack.buttonBackground;
  const ChromeDepth& depth = pack.buttonDepth;
  QPainterPath shape;
  shape.addRoundedRect(rect, radius, radius);
  // Keeps the clip and the render hint from leaking into the caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (fill.hasImage()) {
    painter.setClipPath(shape);
    paintCover(painter, rect, fillImage);
    // Black at the fill's own strength goes over the picture, still inside the rounded clip.
    if (fill.imageDarken > 0) painter.fillRect(rect, withAlphaF(0xFF000000, fill.imageDarken));
  } else if (fill.gradientColors) {
    const auto& pair = *fill.gradientColors;
    painter.fillPath(shape, AlignedGradient::diagonal({pair[0], pair[1]}).over(rect));
  } else if (depth.isRaised()) {
    // The opacities say how far the base moves towards white and black: at 0.2 each, a channel of
    // 100 becomes 131 at the light end and 80 at the dark end.
    const QRgb light = lerpRgb(base, 0xFFFFFFFF, depth.highlightOpacity);
    const QRgb dark = lerpRgb(base, 0xFF000000, depth.shadowOpacity);
    painter.fillPath(shape, AlignedGradient::diagonal({light, base, dark}).over(rect));
  } else {
    // fromRgba() keeps the alpha of the base colour, which the plain QColor constructor would
    // ignore.
    painter.fillPath(shape, QColor::fromRgba(base));
  }
  painter.restore();
}

void ThemedButtonChrome::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintChrome(painter, rect(), pack_, color_, radius_, fillImage_);
}

}  // namespace nolvex
