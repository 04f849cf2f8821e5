/*
 * Lets a test measure a painter's calls instead of its pixels. QPainter takes the engine from the
 * device, reports pen and brush through updateState and then calls a draw method, which counts and
 * looks at the state last stored. The device owns the engine, so the results stay readable after
 * the painter has ended.
 */
#pragma once
// A paint device that draws nothing and counts what it is asked to draw, with the strongest
// opacity any pen or brush had.

#include <QPaintDevice>
#include <QPaintEngine>
#include <memory>

namespace nolvex {

class LuxeCountingEngine : public QPaintEngine {
 public:
  // With every feature claimed, QPainter passes strokes and brushes on as they are and does not
  // replace them with drawings of its own, which would falsify the count.
  LuxeCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& state) override {
    // QPainter reports just what changed, so the pen and brush are kept for the drawings that
    // follow.
    if (state.state() & QPaintEngine::DirtyPen) pen = state.pen();
    if (state.state() & QPaintEngine::DirtyBrush) brush = state.brush();
  }
  void drawPath(const QPainterPath&) override { noteDrawing(); }
  void drawLines(const QLineF*, int lineCount) override {
    // A batch counts line by line, so it makes no difference how lines are grouped into calls.
    for (int i = 0; i < lineCount; ++i) noteDrawing();
  }
  void drawEllipse(const QRectF&) override { noteDrawing(); }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { noteDrawing(); }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

  int drawings = 0;
  double strongestOpacity = 0;

 private:
  void noteDrawing() {
    ++drawings;
    // A pen of style NoPen still has a colour, black by default, and would count as full opacity.
    if (pen.style() != Qt::NoPen) strongestOpacity = std::max(strongestOpacity, static_cast<double>(pen.color().alphaF()));
    if (brush.style() != Qt::NoBrush) {
      strongestOpacity = std::max(strongestOpacity, static_cast<double>(brush.color().alphaF()));
    }
  }
  QPen pen;
  QBrush brush;
};

class LuxeCountingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return engine.get(); }
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return 360;
      case PdmHeight:
        return 640;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      default:
        return QPaintDevice::metric(metric);
    }
  }
  std::unique_ptr<LuxeCountingEngine> engine = std::make_unique<LuxeCountingEngine>();
};

}  // namespace nolvex
