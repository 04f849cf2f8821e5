/*
 * Hosts a child widget on a rounded panel and paints the panel's background and border. The fill
 * comes from the active pack through follow(), the colours are read at each paint, and a looping
 * animation supplies the phase of the water. The animation is started by showEvent() and stopped
 * by hideEvent(). paintSurface() is static and takes all of this as arguments.
 */
#include "widgets/theme/ThemedPopupSurface.h"

#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QVBoxLayout>

#include "platform/PlatformCells.h"
#include "theme/AlignedGradient.h"
#include "theme/ColorMath.h"
#include "theme/GradientBoxBorder.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "theme/ThemeImageSource.h"
#include "widgets/theme/CoverPainting.h"
#include "widgets/theme/WaterPainter.h"

namespace nolvex {

ThemedPopupSurface::ThemedPopupSurface(Container& container, QWidget* child, double radius,
                                       QWidget* parent)
    : QWidget(parent), container_(container), radius_(radius) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
  // The phase climbs from 0 to 1 over kCycleMs and repeats without end: 17.5 seconds into a cycle
  // it is 0.25.
  cycle_.setStartValue(0.0);
  cycle_.setEndValue(1.0);
  cycle_.setDuration(kCycleMs);
  cycle_.setLoopCount(-1);
  connect(&cycle_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    phase_ = value.toDouble();
    // Water is the one background that moves. For a picture, a gradient or a light colour set the
    // tick just stores the phase and spares the repaint.
    if (!fill_.hasImage() && !fill_.gradientColors &&
        container_.read(themeColorsProvider).state().isDark()) {
      update();
    }
  });
  follow(container.read(activeThemePackProvider).popup);
  container.listen(activeThemePackProvider, this,
                   [this](const ThemePack& pack) { follow(pack.popup); });
  // The colours are not stored here, so a change needs no more than a repaint.
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier&) { update(); });
}

void ThemedPopupSurface::follow(const SurfaceFill& fill) {
  // Skips an unchanged fill unless its picture is still null, in which case it is loaded again.
  if (fill == fill_ && (!fillImage_.isNull() || !fill.hasImage())) return;
  fill_ = fill;
  fillImage_ = QImage();
  update();
  if (!fill.hasImage()) return;
  QPointer<ThemedPopupSurface> self(this);
  loadThemeImage(toProvider(*fill.image), std::nullopt, container_.read(httpClientProvider),
                 [self, fill](QImage image) {
                   // Ignores a picture whose fill was replaced while it loaded.
                   if (!self || !(self->fill_ == fill)) return;
                   self->fillImage_ = std::move(image);
                   self->update();
                 });
}

// Works in two passes: the background, clipped to the rounded shape, then the border on top. The
// background is the fill's picture, else its gradient, else a gradient of the colour set when
// light, else water. The border depends on the colour set alone, whatever the fill is.
void ThemedPopupSurface::paintSurface(QPainter& painter, const QRectF& rect, double radius,
                                      const SurfaceFill& fill, const TarpinColors& colors,
                                      const QImage& fillImage, double phase) {
  QPainterPath shape;
  shape.addRoundedRect(rect, radius, radius);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(shape);
  if (fill.hasImage()) {
    paintCover(painter, rect, fillImage);
    if (fill.imageDarken > 0) painter.fillRect(rect, withAlphaF(0xFF000000, fill.imageDarken));
  } else if (fill.gradientColors) {
    const auto& pair = *fill.gradientColors;
    painter.fillRect(rect, AlignedGradient::diagonal({pair[0], pair[1]}).over(rect));
  } else if (!colors.isDark()) {
    painter.fillRect(rect,
                     AlignedGradient::diagonal({colors.background, colors.raised}).over(rect));
  } else {
    // WaterPainter fills from (0, 0), so the origin is moved to the corner of rect first.
    painter.translate(rect.topLeft());
    WaterPainter(phase).paint(painter, rect.size());
  }
  // Undoes the clip and the water's shift, as the border is placed in the coordinates of rect.
  painter.restore();

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (colors.isDark()) {
    GradientBoxBorder{AlignedGradient::diagonal({0xFF221F2E, 0xFF0A0910}), 1}.paint(painter, rect,
                                                                                    radius);
  } else {
    painter.setPen(QPen(QColor::fromRgba(colors.hairline), 1));
    // The caller's painter may carry a brush, which would fill over the background.
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half a pixel of inset keeps the 1 pixel line inside: on a
    // width of 200 it covers 0 to 1 and 199 to 200.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
  painter.restore();
}

void ThemedPopupSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintSurface(painter, rect(), radius_, fill_, container_.read(themeColorsProvider).state(),
               fillImage_, phase_);
}

void ThemedPopupSurface::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  cycle_.start();
}

void ThemedPopupSurface::hideEvent(QHideEvent* event) {
  // Stopped before the phase is reset, so no later tick overwrites the 0 and the next showing
  // starts from the beginning.
  cycle_.stop();
  phase_ = 0;
  QWidget::hideEvent(event);
}

void ThemedPopupSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Children are clipped to the rounded shape too.
  QPainterPath shape;
  // The mask follows the size, so it is rebuilt on each resize. It either keeps or drops a whole
  // pixel, so its edge is not smoothed.
  shape.addRoundedRect(QRectF(rect()), radius_, radius_);
  setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

}  // namespace nolvex
