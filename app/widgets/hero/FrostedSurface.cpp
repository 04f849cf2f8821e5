/*
 * Paints a surface in layers within a rounded box: the blurred picture from the panel's glass
 * source if there is one, then the glass fill, then a thin border. Without a picture the fill and
 * border are still drawn.
 */
#include "widgets/hero/FrostedSurface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>

#include "theme/TarpinColors.h"
#include "widgets/hero/HeroGlassSource.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

QColor heroAlpha(unsigned int rgba, double opacity) {
  // fromRgba() keeps the colour's own alpha, so 0.5 at opacity 0.6 gives 0.3.
  QColor color = QColor::fromRgba(rgba);
  color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
  return color;
}

namespace {

QColor frostFillAt(QRgb glass, double factor) {
  QColor color = QColor::fromRgba(glass);
  color.setAlphaF(std::clamp(qAlpha(glass) / 255.0 * factor, 0.0, 1.0));
  return color;
}

void paintFrostBehind(QPainter& painter, const QWidget& surface, const QRectF& box, double sigma) {
  const HeroGlassSource* source = HeroGlassSource::of(&surface);
  if (!source) return;
  const GlassBehind behind = source->behind(&surface, sigma);
  if (!behind.picture || behind.picture->isNull()) return;
  const QRectF visible = QRectF(surface.visibleRegion().boundingRect()).intersected(box);
  if (visible.isEmpty()) return;
  const double ratio = behind.picture->devicePixelRatio();
  // The source rectangle is in the picture's pixels: a visible corner at (10, 0) on a surface at
  // (30, 20) with ratio 0.25 reads from (10, 5).
  const QRectF from((visible.topLeft() + behind.surfaceAt) * ratio, visible.size() * ratio);
  // The picture is made small: enlarged without smoothing it would show its pixels as blocks.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(visible, *behind.picture, from);
}

}  // namespace

void paintFrostedSurface(QPainter& painter, const QWidget& surface, const QRectF& box,
                         const FrostLook& look, const TarpinColors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath rounded;
  rounded.addRoundedRect(box, look.radius, look.radius);
  // Intersecting keeps any clip the caller has set.
  painter.setClipPath(rounded, Qt::IntersectClip);
  paintFrostBehind(painter, surface, box, look.sigma);
  if (look.diagonalFill) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, frostFillAt(colors.glass, HeroStyle::kGlassTopOpacity));
    fill.setColorAt(HeroStyle::kGlassMiddleAt,
                    frostFillAt(colors.glass,
                                HeroStyle::kGlassTopOpacity * HeroStyle::kGlassMiddleFactor));
    fill.setColorAt(1, frostFillAt(colors.glass, HeroStyle::kGlassBottomOpacity));
    painter.fillPath(rounded, fill);
  } else {
    painter.fillPath(rounded, QColor::fromRgba(colors.glass));
  }
  // The border is drawn unclipped so its outer rim is not shaved; restore() brings back the
  // caller's clip.
  painter.setClipping(false);
  painter.setPen(QPen(heroAlpha(colors.onGlass, look.borderOpacity), 1));
  painter.setBrush(Qt::NoBrush);
  // Half a pixel inward, the 1 px line lies wholly inside the box.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);
  painter.restore();
}

}  // namespace nolvex
