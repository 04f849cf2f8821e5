/*
 * Renders a TeX formula to an image and paints that image in a widget of fixed size. setFormula
 * renders and keeps the result, sizeHint measures its box, and paintEvent draws it, going through
 * renderedAt in case the pixel ratio has changed since.
 */
#include "widgets/common/MathView.h"

#include <QPainter>
#include <cmath>

#include "utils/math/MathPainter.h"
#include "utils/math/MathRender.h"

namespace nolvex {

MathView::MathView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

MathView::~MathView() = default;

bool MathView::setFormula(const QString& source, double pixelSize, const QColor& colour,
                          math::MathStyle style) {
  source_ = source;
  pixelSize_ = pixelSize;
  colour_ = colour;
  style_ = style;
  rendered_ = math::renderMath(source_, style_, pixelSize_, colour_, devicePixelRatioF());
  updateGeometry();
  update();
  return rendered_->ok();
}

bool MathView::parsed() const { return rendered_ && rendered_->ok(); }

const math::RenderedMath& MathView::renderedAt(double ratio) {
  // An image made for another pixel ratio, say 1 on a screen of 2, has the wrong density, so it is
  // rendered again from the stored source and settings.
  if (!rendered_ || rendered_->image.devicePixelRatio() != ratio) {
    rendered_ = math::renderMath(source_, style_, pixelSize_, colour_, ratio);
  }
  return *rendered_;
}

QSize MathView::sizeHint() const {
  if (!parsed()) return {0, 0};
  const QRectF bounds = math::mathBounds(rendered_->box);
  // Rounded up so that no part of a pixel is cut off: a box 40.2 wide asks for 41.
  return {static_cast<int>(std::ceil(bounds.width())), static_cast<int>(std::ceil(bounds.height()))};
}

void MathView::paintEvent(QPaintEvent*) {
  if (!parsed()) return;
  const math::RenderedMath& rendered = renderedAt(devicePixelRatioF());
  if (!rendered.ok()) return;
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), rendered.image);
}

}  // namespace nolvex
