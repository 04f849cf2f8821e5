#pragma once
// The small drawing surface the painted scenes are written against: shapes with paints, a
// transform stack and compositing layers. One implementation paints, another records.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "widgets/common/draw/ColorMatrix.h"
#include "widgets/common/draw/DrawPaint.h"
#include "widgets/common/draw/DrawPath.h"

namespace nolvex {

// How a layer is laid back onto what lies beneath it when it ends: optionally blurred (σ in
// logical pixels), run through a colour matrix, and at an opacity. Bounds, when given, promise
// that everything the layer holds lies inside them (under the transform at the layer's start),
// so that a canvas that paints needs room for no more than that.
struct LayerStyle {
  double opacity = 1.0;
  double blurSigma = 0;
  std::optional<ColorMatrix> colorMatrix;
  std::optional<QRectF> bounds;
  bool operator==(const LayerStyle&) const = default;
};

class DrawCanvas {
 public:
  virtual ~DrawCanvas() = default;

  // The transform stack; restore undoes the changes since the matching save.
  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void translate(double dx, double dy) = 0;
  virtual void scale(double sx, double sy) = 0;
  virtual void rotate(double degrees) = 0;

  virtual void drawRect(const QRectF& rect, const DrawPaint& paint) = 0;
  // The ellipse inscribed in the rectangle.
  virtual void drawOval(const QRectF& rect, const DrawPaint& paint) = 0;
  virtual void drawLine(QLineF line, const DrawPaint& paint) = 0;
  virtual void drawPath(const DrawPath& path, const DrawPaint& paint) = 0;

  // Narrows what later shapes may cover to the inside of the path (non-zero winding, under the
  // current transform) until the matching restore. A layer starts unclipped; what it holds is
  // clipped when it is laid back.
  virtual void clipPath(const DrawPath& path) = 0;

  // Everything drawn until the matching endLayer goes to a layer of its own, laid back with the
  // style at its end. A layer keeps its own transform stack, starting from the current one.
  virtual void beginLayer(const LayerStyle& style) = 0;
  virtual void endLayer() = 0;

  // A still picture: what draw puts on the canvas lies inside bounds and depends on nothing but
  // the name and the bounds (never on the scene time), so a canvas that paints may keep it as an
  // image for the name, the bounds and the transform's scale and turn, and lay that image back
  // on later calls wherever the transform moves it (to the nearest device pixel). This one draws
  // it through.
  virtual void drawStill(const QString& name, const QRectF& bounds,
                         const std::function<void(DrawCanvas&)>& draw) {
    static_cast<void>(name);
    static_cast<void>(bounds);
    draw(*this);
  }

  void drawCircle(QPointF centre, double radius, const DrawPaint& paint) {
    drawOval(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), paint);
  }
};

// Saves the canvas and restores it when the scope ends.
class DrawCanvasSave {
 public:
  explicit DrawCanvasSave(DrawCanvas& canvas) : canvas_(canvas) { canvas_.save(); }
  ~DrawCanvasSave() { canvas_.restore(); }
  DrawCanvasSave(const DrawCanvasSave&) = delete;
  DrawCanvasSave& operator=(const DrawCanvasSave&) = delete;

 private:
  DrawCanvas& canvas_;
};

}  // namespace nolvex
