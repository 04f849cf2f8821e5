/*
 * Logs drawing calls as data instead of painting them. Each shape is stored with a copy of the
 * transform, the layer depth and the clip indices in force, so later state changes don't alter
 * shapes already logged. Saves and active clips are kept per layer: opening a layer sets them
 * aside and ending it puts them back. The shape, layer and clip logs only ever grow, which keeps
 * the indices between them valid.
 */
#include "widgets/common/draw/RecordingCanvas.h"

namespace nolvex {

void RecordingCanvas::save() {
  saved_.push_back({transform_, activeClips_});
}

void RecordingCanvas::restore() {
  // An unmatched restore changes nothing; inside a layer, saves made before the layer can't be
  // reached.
  if (saved_.empty()) return;
  transform_ = saved_.back().transform;
  activeClips_ = std::move(saved_.back().clips);
  saved_.pop_back();
}

void RecordingCanvas::clipPath(const DrawPath& path) {
  clips_.push_back({path, transform_});
  activeClips_.push_back(clips_.size() - 1);
}

void RecordingCanvas::translate(double dx, double dy) {
  // The new step goes on the left, so it acts on points before the older ones: after translate(10,
  // 0) and scale(2, 2), x = 3 lands at 3 * 2 + 10 = 16.
  transform_ = QTransform::fromTranslate(dx, dy) * transform_;
}

void RecordingCanvas::scale(double sx, double sy) {
  transform_ = QTransform::fromScale(sx, sy) * transform_;
}

void RecordingCanvas::rotate(double degrees) {
  QTransform turn;
  turn.rotate(degrees);
  transform_ = turn * transform_;
}

void RecordingCanvas::drawRect(const QRectF& rect, const DrawPaint& paint) {
  RecordedShape shape;
  shape.kind = RecordedShape::Kind::rect;
  shape.rect = rect;
  shape.paint = paint;
  record(std::move(shape));
}

void RecordingCanvas::drawOval(const QRectF& rect, const DrawPaint& paint) {
  RecordedShape shape;
  shape.kind = RecordedShape::Kind::oval;
  shape.rect = rect;
  shape.paint = paint;
  record(std::move(shape));
}

void RecordingCanvas::drawLine(QLineF line, const DrawPaint& paint) {
  RecordedShape shape;
  shape.kind = RecordedShape::Kind::line;
  shape.line = line;
  // Normalized because a line may run backwards: (8, 2) to (3, 5) gives a box at (3, 2), 5 wide
  // and 3 high.
  shape.rect = QRectF(line.p1(), line.p2()).normalized();
  shape.paint = paint;
  shape.paint.stroke = true;
  record(std::move(shape));
}

void RecordingCanvas::drawPath(const DrawPath& path, const DrawPaint& paint) {
  RecordedShape shape;
  shape.kind = RecordedShape::Kind::path;
  shape.path = path;
  shape.rect = path.controlBounds();
  shape.paint = paint;
  record(std::move(shape));
}

// A layer starts with the transform in force and its own save stack, as the painting canvas
// does; ending it brings back the transform and saves from before it.
void RecordingCanvas::beginLayer(const LayerStyle& style) {
  layers_.push_back({style, transform_, shapes_.size(), shapes_.size()});
  openLayers_.push_back(layers_.size() - 1);
  savedOutsideLayers_.push_back(std::move(saved_));
  saved_.clear();
  clipsOutsideLayers_.push_back(std::move(activeClips_));
  activeClips_.clear();
}

void RecordingCanvas::endLayer() {
  if (openLayers_.empty()) return;
  // Layers nest, so the one ended is the last still open, not the last in the log.
  RecordedLayer& layer = layers_[openLayers_.back()];
  layer.endShape = shapes_.size();
  transform_ = layer.transform;
  openLayers_.pop_back();
  saved_ = std::move(savedOutsideLayers_.back());
  savedOutsideLayers_.pop_back();
  activeClips_ = std::move(clipsOutsideLayers_.back());
  clipsOutsideLayers_.pop_back();
}

void RecordingCanvas::record(RecordedShape shape) {
  shape.transform = transform_;
  shape.layerDepth = static_cast<int>(openLayers_.size());
  shape.clips = activeClips_;
  shapes_.push_back(std::move(shape));
}

}  // namespace nolvex
