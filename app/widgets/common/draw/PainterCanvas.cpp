#include "widgets/common/draw/PainterCanvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "utils/draw/SoftShapes.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/common/draw/ShapeTileCache.h"

namespace nolvex {

namespace {

// How far past its shape a blurred shape still shows, in standard deviations.
constexpr double kBlurReachSigmas = 3.0;
// The largest still picture kept as an image, as a share of the device's pixels.
constexpr double kStillMaxDeviceShare = 1.5;

void appendColor(std::vector<double>& numbers, const QColor& color) {
  const QRgba64 rgba = color.rgba64();
  numbers.insert(numbers.end(), {static_cast<double>(rgba.red()), static_cast<double>(rgba.green()),
                                 static_cast<double>(rgba.blue()), static_cast<double>(rgba.alpha())});
}

// Everything the shape's pixels depend on, for the tile cache.
ShapeTileKey shapeTileKeyOf(const QPainterPath& shape, const DrawPaint& paint,
                            const QTransform& toDevice, QSize pixelSize) {
  ShapeTileKey key;
  std::vector<double>& n = key.numbers;
  n.reserve(40 + 3 * static_cast<size_t>(shape.elementCount()));
  n.insert(n.end(), {toDevice.m11(), toDevice.m12(), toDevice.m13(),
                     toDevice.m21(), toDevice.m22(), toDevice.m23(), toDevice.m31(), toDevice.m32(),
                     toDevice.m33(), static_cast<double>(pixelSize.width()),
                     static_cast<double>(pixelSize.height()), static_cast<double>(paint.stroke),
                     paint.strokeWidth, static_cast<double>(paint.cap),
                     static_cast<double>(paint.join), paint.blurSigma,
                     static_cast<double>(paint.clear)});
  appendColor(n, paint.color);
  if (paint.gradient) {
    const DrawGradient& g = *paint.gradient;
    n.insert(n.end(), {static_cast<double>(g.kind), g.from.x(), g.from.y(), g.to.x(), g.to.y(),
                       g.centre.x(), g.centre.y(), g.radius});
    for (const QGradientStop& stop : g.stops) {
      n.push_back(stop.first);
      appendColor(n, stop.second);
    }
  }
  for (int i = 0; i < shape.elementCount(); ++i) {
    const QPainterPath::Element element = shape.elementAt(i);
    n.insert(n.end(), {static_cast<double>(element.type), element.x, element.y});
  }
  return key;
}

// Lays a finished tile back with the painter's world transform reset.
void layTile(QPainter& painter, const ShapeTile& tile, bool erases) {
  painter.save();
  painter.resetTransform();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (erases) painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  painter.drawImage(tile.target, tile.image);
  painter.restore();
}

// A still picture's key: a marker no shape's key starts with, the name's code units, the
// bounds, the linear part of the transform to device pixels and the pixel ratio.
ShapeTileKey stillTileKeyOf(const QString& name, const QRectF& bounds, const QTransform& toDevice,
                            double pixelRatio) {
  constexpr double kStillKeyMarker = -7.25e300;
  ShapeTileKey key;
  std::vector<double>& n = key.numbers;
  n.reserve(12 + static_cast<size_t>(name.size()));
  n.push_back(kStillKeyMarker);
  n.push_back(static_cast<double>(name.size()));
  for (const QChar unit : name) n.push_back(unit.unicode());
  n.insert(n.end(), {bounds.x(), bounds.y(), bounds.width(), bounds.height(), toDevice.m11(),
                     toDevice.m12(), toDevice.m21(), toDevice.m22(), pixelRatio});
  return key;
}

// The drawn part of a still picture: cut to the box of its pixels that show when that saves at
// least half of it, and marked opaque when it covers its box fully, so that laying it back is a
// plain copy. Neither makes a second picture unless the cut is worth it.
ShapeTile stillTileOf(QImage picture, double pixelRatio) {
  int left = picture.width();
  int top = picture.height();
  int right = -1;
  int bottom = -1;
  bool opaque = true;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha != 255) opaque = false;
      if (alpha == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  QRect box(QPoint(left, top), QPoint(right, bottom));
  const double shownShare = static_cast<double>(box.width()) * box.height() /
                            (static_cast<double>(picture.width()) * picture.height());
  if (shownShare <= 0.5) {
    picture = picture.copy(box);
  } else {
    box = picture.rect();
  }
  // Opaque premultiplied pixels are already what the opaque format holds.
  if (opaque) picture.reinterpretAsFormat(QImage::Format_RGB32);
  return {std::move(picture), QRectF(box.x() / pixelRatio, box.y() / pixelRatio,
                                     box.width() / pixelRatio, box.height() / pixelRatio)};
}

QSize devicePixelSize(const QPaintDevice& device) {
  // Images and pixmaps count their size in pixels, every other device in logical units.
  const int type = device.devType();
  if (type == QInternal::Image || type == QInternal::Pixmap) {
    return {device.width(), device.height()};
  }
  const double ratio = device.devicePixelRatioF();
  return {static_cast<int>(std::ceil(device.width() * ratio)),
          static_cast<int>(std::ceil(device.height() * ratio))};
}

// The average scale of a transform, which is what a blur's σ grows by under it.
double transformScale(const QTransform& transform) {
  return std::sqrt(std::abs(transform.determinant()));
}

void setDrawPaint(QPainter& painter, const DrawPaint& paint) {
  const QBrush brush = paint.gradient ? paint.gradient->brush() : QBrush(paint.color);
  if (paint.stroke) {
    painter.setPen(QPen(brush, paint.strokeWidth, Qt::SolidLine, paint.cap, paint.join));
    painter.setBrush(Qt::NoBrush);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
  }
}

bool drawPaintShowsNothing(const DrawPaint& paint) {
  if (paint.clear) return false;
  if (paint.stroke && !(paint.strokeWidth > 0)) return true;
  return !paint.gradient && paint.color.alpha() == 0;
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : base_(painter) {
  base_.save();
  base_.setRenderHint(QPainter::Antialiasing);
  if (const QPaintDevice* device = base_.device()) {
    pixelRatio_ = device->devicePixelRatioF();
    pixelSize_ = devicePixelSize(*device);
  }
}

PainterCanvas::~PainterCanvas() {
  while (!layers_.empty()) {
    layers_.back().painter->end();
    layers_.pop_back();
  }
  base_.restore();
}

QPainter& PainterCanvas::current() {
  return layers_.empty() ? base_ : *layers_.back().painter;
}

void PainterCanvas::save() {
  current().save();
}
void PainterCanvas::restore() {
  current().restore();
}
void PainterCanvas::translate(double dx, double dy) {
  current().translate(dx, dy);
}
void PainterCanvas::scale(double sx, double sy) {
  current().scale(sx, sy);
}
void PainterCanvas::rotate(double degrees) {
  current().rotate(degrees);
}

void PainterCanvas::drawRect(const QRectF& rect, const DrawPaint& paint) {
  QPainterPath shape;
  shape.addRect(rect);
  drawShape(shape, paint);
}

void PainterCanvas::drawOval(const QRectF& rect, const DrawPaint& paint) {
  if (!(rect.width() > 0) || !(rect.height() > 0)) return;
  if (paint.blurSigma > 0 && !paint.stroke && !paint.clear && !paint.gradient) {
    QPainter& painter = current();
    const double k = transformScale(painter.worldTransform());
    const double deviceSigma = paint.blurSigma * pixelRatio_;
    const QSizeF deviceSize = rect.size() * k * pixelRatio_;
    if (k > 0 && softOvalKeepsItsBlur(deviceSize, deviceSigma)) {
      // The blur's σ is fixed in logical pixels, whatever the transform does to the oval.
      fillSoftOval(painter, rect, paint.color, paint.blurSigma / k);
      return;
    }
  }
  QPainterPath shape;
  shape.addEllipse(rect);
  drawShape(shape, paint);
}

void PainterCanvas::drawLine(QLineF line, const DrawPaint& paint) {
  QPainterPath shape;
  shape.moveTo(line.p1());
  shape.lineTo(line.p2());
  DrawPaint stroked = paint;
  stroked.stroke = true;
  drawShape(shape, stroked);
}

void PainterCanvas::drawPath(const DrawPath& path, const DrawPaint& paint) {
  if (path.isEmpty()) return;
  drawShape(path.toPainterPath(), paint);
}

void PainterCanvas::clipPath(const DrawPath& path) {
  current().setClipPath(path.toPainterPath(), Qt::IntersectClip);
}

void PainterCanvas::drawShape(const QPainterPath& shape, const DrawPaint& paint) {
  if (drawPaintShowsNothing(paint)) return;
  if (paint.blurSigma > 0) {
    drawBlurredShape(shape, paint);
    return;
  }
  QPainter& painter = current();
  painter.save();
  setDrawPaint(painter, paint);
  if (paint.clear) {
    if (!paint.stroke) painter.setBrush(Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
  }
  painter.drawPath(shape);
  painter.restore();
}

// The shape is drawn sharp into a scratch image that covers only its blurred extent, at a scale
// reduced as far as the blur allows, blurred there and laid back enlarged.
void PainterCanvas::drawBlurredShape(const QPainterPath& shape, const DrawPaint& paint) {
  QPainter& painter = current();
  const double deviceSigma = paint.blurSigma * pixelRatio_;
  const QTransform toDevice =
      painter.worldTransform() * QTransform::fromScale(pixelRatio_, pixelRatio_);
  const double reach = kBlurReachSigmas * deviceSigma;
  const double strokeReach =
      paint.stroke ? paint.strokeWidth * transformScale(toDevice) * 0.5 * std::numbers::sqrt2 : 0.0;
  const QRectF extent = toDevice.map(shape).boundingRect().adjusted(
      -reach - strokeReach - 1, -reach - strokeReach - 1, reach + strokeReach + 1,
      reach + strokeReach + 1);
  const QRectF seen =
      QRectF(QPointF(0, 0), QSizeF(pixelSize_)).adjusted(-reach, -reach, reach, reach);
  const QRectF area = extent.intersected(seen);
  if (area.isEmpty()) return;
  ShapeTileCache& tiles = ShapeTileCache::forThisThread();
  ShapeTileKey key = shapeTileKeyOf(shape, paint, toDevice, pixelSize_);
  if (const ShapeTile* tile = tiles.find(key)) {
    layTile(painter, *tile, paint.clear);
    return;
  }
  const QRect box = area.toAlignedRect();
  const double scale = shapeBlurWorkingScale(deviceSigma);
  const QSize scratchSize(std::max(1, static_cast<int>(std::ceil(box.width() * scale))),
                          std::max(1, static_cast<int>(std::ceil(box.height() * scale))));
  // An eraser takes away what lies under it whatever its paint: only its coverage counts.
  const bool flat = paint.clear || !paint.gradient;
  QImage scratch(scratchSize, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  {
    QPainter scratchPainter(&scratch);
    scratchPainter.setRenderHint(QPainter::Antialiasing);
    scratchPainter.setTransform(toDevice * QTransform::fromTranslate(-box.x(), -box.y()) *
                                QTransform::fromScale(scale, scale));
    DrawPaint sharp = paint;
    sharp.blurSigma = 0;
    sharp.clear = false;
    // A shape of one colour is drawn as its coverage alone and coloured after the blur.
    if (flat) {
      sharp.gradient.reset();
      sharp.color = Qt::white;
    }
    setDrawPaint(scratchPainter, sharp);
    scratchPainter.drawPath(shape);
  }
  const double scratchSigma = blurSigmaAtScale(deviceSigma, scale);
  if (flat) {
    gaussianBlurCoverage(scratch, scratchSigma, paint.clear ? QColor(Qt::black) : paint.color);
  } else {
    gaussianBlurImage(scratch, scratchSigma);
  }
  ShapeTile tile{std::move(scratch),
                 QRectF(box.x() / pixelRatio_, box.y() / pixelRatio_,
                        scratchSize.width() / scale / pixelRatio_,
                        scratchSize.height() / scale / pixelRatio_)};
  layTile(painter, tile, paint.clear);
  if (tiles.worthKeeping(key)) tiles.keep(std::move(key), std::move(tile));
}

void PainterCanvas::drawStill(const QString& name, const QRectF& bounds,
                              const std::function<void(DrawCanvas&)>& draw) {
  QPainter& painter = current();
  const QTransform toDevice =
      painter.worldTransform() * QTransform::fromScale(pixelRatio_, pixelRatio_);
  if (toDevice.type() == QTransform::TxProject || !(bounds.width() > 0) || !(bounds.height() > 0)) {
    draw(*this);
    return;
  }
  // The picture is kept for its look on the device; where it lands moves by whole device pixels.
  const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
  const QRect area = linear.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
  // A picture far larger than the device (a huge bound, a strong zoom) is not worth an image.
  const double devicePixels = static_cast<double>(pixelSize_.width()) * pixelSize_.height();
  if (static_cast<double>(area.width()) * area.height() > kStillMaxDeviceShare * devicePixels) {
    draw(*this);
    return;
  }
  const QPointF shift(std::round(toDevice.dx()) / pixelRatio_,
                      std::round(toDevice.dy()) / pixelRatio_);
  ShapeTileCache& tiles = ShapeTileCache::forThisThread();
  ShapeTileKey key = stillTileKeyOf(name, bounds, toDevice, pixelRatio_);
  const auto layStill = [&](const ShapeTile& tile) {
    if (tile.image.isNull()) return;
    layTile(painter, ShapeTile{tile.image, tile.target.translated(shift)}, false);
  };
  if (const ShapeTile* tile = tiles.find(key)) {
    layStill(*tile);
    return;
  }
  if (!tiles.worthKeeping(key)) {
    // A picture asked for once (the first frame at a size, every frame of a live resize) is
    // drawn straight through: a fresh image costs more than the drawing. It lands on the same
    // whole device pixels a kept picture would, so the next frames match it.
    const QTransform snapped =
        QTransform(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(),
                   std::round(toDevice.dx()), std::round(toDevice.dy())) *
        QTransform::fromScale(1 / pixelRatio_, 1 / pixelRatio_);
    painter.save();
    painter.setWorldTransform(snapped);
    draw(*this);
    painter.restore();
    return;
  }
  QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(pixelRatio_);
  picture.fill(Qt::transparent);
  {
    QPainter stillPainter(&picture);
    stillPainter.setWorldTransform(linear * QTransform::fromTranslate(-area.x(), -area.y()) *
                                   QTransform::fromScale(1 / pixelRatio_, 1 / pixelRatio_));
    PainterCanvas still(stillPainter);
    draw(still);
  }
  ShapeTile tile = stillTileOf(std::move(picture), pixelRatio_);
  tile.target.translate(area.x() / pixelRatio_, area.y() / pixelRatio_);
  layStill(tile);
  tiles.keep(std::move(key), std::move(tile));
}

void PainterCanvas::beginLayer(const LayerStyle& style) {
  Layer layer;
  layer.style = style;
  const QTransform transform = current().worldTransform();
  // A bounded layer covers only the device pixels its bounds (and its blur's reach) touch.
  QRect area(QPoint(0, 0), pixelSize_);
  if (style.bounds) {
    const double reach = kBlurReachSigmas * std::max(0.0, style.blurSigma) * pixelRatio_ + 1;
    const QTransform toDevice = transform * QTransform::fromScale(pixelRatio_, pixelRatio_);
    area &= toDevice.mapRect(*style.bounds).adjusted(-reach, -reach, reach, reach).toAlignedRect();
    if (area.isEmpty()) area = QRect(0, 0, 1, 1);
  }
  layer.origin = area.topLeft();
  layer.image = std::make_unique<QImage>(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.image->setDevicePixelRatio(pixelRatio_);
  layer.image->fill(Qt::transparent);
  layer.painter = std::make_unique<QPainter>(layer.image.get());
  layer.painter->setRenderHint(QPainter::Antialiasing);
  layer.painter->setWorldTransform(
      transform * QTransform::fromTranslate(-area.x() / pixelRatio_, -area.y() / pixelRatio_));
  layers_.push_back(std::move(layer));
}

void PainterCanvas::endLayer() {
  if (layers_.empty()) return;
  Layer layer = std::move(layers_.back());
  layers_.pop_back();
  layer.painter->end();
  const LayerStyle& style = layer.style;
  QImage image = std::move(*layer.image);
  if (style.blurSigma > 0) {
    const double deviceSigma = style.blurSigma * pixelRatio_;
    image = gaussianBlurred(image, deviceSigma, blurWorkingScale(deviceSigma));
    image.setDevicePixelRatio(pixelRatio_);
  }
  if (style.colorMatrix) applyColorFilter(image, *style.colorMatrix);
  QPainter& painter = current();
  painter.save();
  painter.resetTransform();
  const double opacity = std::isnan(style.opacity) ? 0.0 : std::clamp(style.opacity, 0.0, 1.0);
  painter.setOpacity(painter.opacity() * opacity);
  painter.drawImage(QPointF(layer.origin.x() / pixelRatio_, layer.origin.y() / pixelRatio_), image);
  painter.restore();
}

}  // namespace nolvex
