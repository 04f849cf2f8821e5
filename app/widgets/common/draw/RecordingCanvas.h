#pragma once
// A drawing surface that paints nothing and logs every shape and layer, with the transform in
// force, so that drawings can be checked by their geometry.

#include <QTransform>
#include <vector>

#include "widgets/common/draw/DrawCanvas.h"

namespace nolvex {

struct RecordedShape {
  enum class Kind { rect, oval, line, path };
  Kind kind = Kind::rect;
  // The rectangle of a rect or an oval, the box of a path's points, the line's end points.
  QRectF rect;
  QLineF line;
  DrawPath path;
  DrawPaint paint;
  // The transform in force when the shape was drawn.
  QTransform transform;
  // How many layers were open around the shape.
  int layerDepth = 0;
  // The clips in force around the shape, as indices into the clip log.
  std::vector<size_t> clips;
};

struct RecordedClip {
  DrawPath path;
  QTransform transform;
};

struct RecordedLayer {
  LayerStyle style;
  QTransform transform;
  // The index in the shape log of the first shape drawn inside the layer.
  size_t firstShape = 0;
  // One past the last shape drawn inside it; equal to firstShape while it is open or empty.
  size_t endShape = 0;
};

class RecordingCanvas : public DrawCanvas {
 public:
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

  const std::vector<RecordedShape>& shapes() const { return shapes_; }
  const std::vector<RecordedLayer>& layers() const { return layers_; }
  const std::vector<RecordedClip>& clips() const { return clips_; }
  const QTransform& transform() const { return transform_; }
  // Saves not yet restored and layers not yet ended; both 0 after balanced drawing.
  int openSaves() const { return static_cast<int>(saved_.size()); }
  int openLayers() const { return static_cast<int>(openLayers_.size()); }

 private:
  void record(RecordedShape shape);

  // What save keeps and restore brings back.
  struct SavedState {
    QTransform transform;
    std::vector<size_t> clips;
  };

  std::vector<RecordedShape> shapes_;
  std::vector<RecordedLayer> layers_;
  std::vector<RecordedClip> clips_;
  QTransform transform_;
  std::vector<size_t> activeClips_;
  std::vector<SavedState> saved_;
  std::vector<size_t> openLayers_;
  std::vector<std::vector<SavedState>> savedOutsideLayers_;
  std::vector<std::vector<size_t>> clipsOutsideLayers_;
};

}  // namespace nolvex
