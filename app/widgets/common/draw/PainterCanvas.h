#pragma once
// The drawing surface over a QPainter: blurred shapes, colour-filtered and blurred layers and
// erasing, on premultiplied ARGB32 buffers.

#include <QImage>
#include <QTransform>
#include <memory>
#include <vector>

#include "widgets/common/draw/DrawCanvas.h"

class QPainter;
class QPainterPath;

namespace nolvex {

class PainterCanvas : public DrawCanvas {
 public:
  // Draws with an active painter; layers cover the painter's whole device. The painter's state
  // is restored when the canvas goes away; unfinished layers are dropped.
  explicit PainterCanvas(QPainter& painter);
  ~PainterCanvas() override;
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;

  void save() override;
  void restore() override;
  void translate(double dx, double dy) override;
  void scale(double sx, double sy) override;
  void rotate(double degrees) override;

  void drawRect(const QRectF& rect, const DrawPaint& paint) override;
  void drawOval(const QRectF& rect, const DrawPaint& paint) override;
  void drawLine(QLineF line, const DrawPaint& paint) override;
  void drawPath(const DrawPath& path, const DrawPaint& paint) override;
  void clipPath(const DrawPath& path) override;

  void beginLayer(const LayerStyle& style) override;
  void endLayer() override;

  // Kept in the thread's tile cache under the name, the bounds, the transform's linear part and
  // the pixel ratio; the first call draws the picture once into an image of its own.
  void drawStill(const QString& name, const QRectF& bounds,
                 const std::function<void(DrawCanvas&)>& draw) override;

 private:
  struct Layer {
    LayerStyle style;
    // Held by pointer: a painter must keep painting on the image it began on.
    std::unique_ptr<QImage> image;
    std::unique_ptr<QPainter> painter;
    // Where the image's top left corner lies on the device, in device pixels.
    QPoint origin;
  };

  QPainter& current();
  void drawShape(const QPainterPath& shape, const DrawPaint& paint);
  void drawBlurredShape(const QPainterPath& shape, const DrawPaint& paint);

  QPainter& base_;
  double pixelRatio_ = 1;
  QSize pixelSize_;
  std::vector<Layer> layers_;
};

}  // namespace nolvex
