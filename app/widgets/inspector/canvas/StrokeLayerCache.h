#pragma once
// The committed strokes rendered once for a zoom and kept while only whole-pixel pans, the stroke
// in progress, the items or strokes added at the end change: a full repaint of a large drawing
// takes far longer than a frame, a copy of the kept layer a small part of one.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>

#include "models/canvas/CanvasStroke.h"

class QPainter;

namespace nolvex {

class StrokeLayerCache {
 public:
  // How far beyond the surface the kept layer reaches on every side, in logical pixels, so a
  // pan does not render again at once.
  static constexpr int kMargin = 256;

  // Paints the strokes as paintStrokes does under the view transform (a canvas point c at
  // pan + zoom · c) onto an untransformed painter over a surface of that size.
  void paint(QPainter& painter, const QList<CanvasStroke>& strokes, QPointF pan, double zoom,
             QSize surface);

  // How many times the whole layer was rendered; for tests and benchmarks.
  int renders() const { return renders_; }

 private:
  bool fits(const QList<CanvasStroke>& strokes, QPointF pan, double zoom, QSize surface,
            qreal pixelRatio) const;
  void render(const QList<CanvasStroke>& strokes, QPointF pan, double zoom, QSize surface,
              qreal pixelRatio);

  QImage layer_;
  // Held so the identity of the rendered list cannot be taken by another list.
  QList<CanvasStroke> strokes_;
  QPointF pan_;
  double zoom_ = 0;
  int renders_ = 0;
};

}  // namespace nolvex
