#include "widgets/inspector/canvas/StrokeLayerCache.h"

#include <QPainter>
#include <cmath>

#include "widgets/inspector/canvas/StrokePainting.h"

namespace nolvex {

namespace {

bool isWholePixels(QPointF delta, qreal pixelRatio) {
  const QPointF device = delta * pixelRatio;
  return device.x() == std::round(device.x()) && device.y() == std::round(device.y());
}

}  // namespace

// The new list is the kept one with strokes added at its end: the same point lists in the same
// order, then more.
bool extendsKept(const QList<CanvasStroke>& strokes, const QList<CanvasStroke>& kept) {
  if (strokes.size() <= kept.size()) return false;
  for (qsizetype i = 0; i < kept.size(); ++i) {
    const CanvasStroke& a = strokes[i];
    const CanvasStroke& b = kept[i];
    if (a.points.constData() != b.points.constData() || a.points.size() != b.points.size() ||
        a.color != b.color || a.width != b.width || a.tool != b.tool || a.filled != b.filled) {
      return false;
    }
  }
  return true;
}

bool StrokeLayerCache::fits(const QList<CanvasStroke>& strokes, QPointF pan, double zoom,
                            QSize surface, qreal pixelRatio) const {
  if (layer_.isNull() || zoom != zoom_ || layer_.devicePixelRatio() != pixelRatio) return false;
  const bool same =
      strokes.constData() == strokes_.constData() && strokes.size() == strokes_.size();
  if (!same && !extendsKept(strokes, strokes_)) return false;
  // The kept layer moves by the pan's change; it must stay on the pixel grid and still cover.
  const QPointF moved = pan - pan_;
  if (!isWholePixels(moved, pixelRatio)) return false;
  const QRectF covered(moved - QPointF(kMargin, kMargin), layer_.deviceIndependentSize());
  return covered.contains(QRectF(QPointF(0, 0), QSizeF(surface)));
}

void StrokeLayerCache::render(const QList<CanvasStroke>& strokes, QPointF pan, double zoom,
                              QSize surface, qreal pixelRatio) {
  const QSize logical = surface + QSize(2 * kMargin, 2 * kMargin);
  layer_ = QImage(logical * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  layer_.setDevicePixelRatio(pixelRatio);
  layer_.fill(Qt::transparent);
  QPainter painter(&layer_);
  painter.translate(pan + QPointF(kMargin, kMargin));
  painter.scale(zoom, zoom);
  paintStrokes(painter, strokes);
  painter.end();
  strokes_ = strokes;
  pan_ = pan;
  zoom_ = zoom;
  ++renders_;
}

void StrokeLayerCache::paint(QPainter& painter, const QList<CanvasStroke>& strokes, QPointF pan,
                             double zoom, QSize surface) {
  if (strokes.isEmpty()) {
    layer_ = QImage();
    strokes_.clear();
    return;
  }
  const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  if (!fits(strokes, pan, zoom, surface, pixelRatio)) {
    render(strokes, pan, zoom, surface, pixelRatio);
  } else if (strokes.size() > strokes_.size()) {
    // A finished stroke joins the kept layer on top, as a full repaint would lay it last.
    QPainter painter(&layer_);
    painter.translate(pan_ + QPointF(kMargin, kMargin));
    painter.scale(zoom_, zoom_);
    paintStrokes(painter, strokes.mid(strokes_.size()));
    painter.end();
    strokes_ = strokes;
  }
  painter.drawImage(pan - pan_ - QPointF(kMargin, kMargin), layer_);
}

}  // namespace nolvex
