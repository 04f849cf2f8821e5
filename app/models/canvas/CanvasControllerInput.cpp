#include <algorithm>
#include <cmath>

#include "models/canvas/CanvasController.h"
#include "models/canvas/CanvasHitTest.h"

namespace nolvex {

namespace {

double clampCanvasZoom(double zoom) {
  return std::clamp(zoom, CanvasController::kMinZoom, CanvasController::kMaxZoom);
}

}  // namespace

void CanvasController::pointerPressed(bool secondaryButtonOnly) {
  if (secondaryButtonOnly) rightButtonDown_ = true;
}

void CanvasController::pointerReleased() {
  rightButtonDown_ = false;
}

void CanvasController::gestureStart(QPointF surfacePoint, int pointerCount) {
  lastGestureScale_ = 1.0;
  lastFocal_ = surfacePoint;
  panning_ = rightButtonDown_;
  if (!panning_ && pointerCount == 1) onPanStart(toCanvas(surfacePoint));
}

void CanvasController::gestureUpdate(QPointF surfacePoint, int pointerCount, double scale) {
  const QPointF surfaceDelta = surfacePoint - lastFocal_;
  lastFocal_ = surfacePoint;
  if (panning_ || (pointerCount < 2 && selectMode_)) {
    panBy(surfaceDelta);
    return;
  }
  if (pointerCount < 2) {
    onPanUpdate(toCanvas(surfacePoint));
    return;
  }
  // A second pointer turns the gesture into a pinch: the unfinished stroke is dropped.
  strokeInProgress_.reset();
  const double factor = lastGestureScale_ == 0 ? 1.0 : scale / lastGestureScale_;
  lastGestureScale_ = scale;
  zoomAtCanvas(toCanvas(surfacePoint), surfaceDelta / zoom_, factor);
}

void CanvasController::gestureEnd() {
  if (panning_) {
    panning_ = false;
    return;
  }
  onPanEnd();
}

void CanvasController::tap() {
  if (selectMode_) selectItem(std::nullopt);
}

void CanvasController::panBy(QPointF surfaceDelta) {
  if (surfaceDelta.isNull()) return;
  pan_ += surfaceDelta;
  redraw();
}

void CanvasController::onPanStart(QPointF point) {
  if (selectMode_ || !readable_) return;
  if (sampling_) {
    sampleColorAt(point);
    return;
  }
  if (erasing_) {
    if (eraseAt(point)) erasedDuringDrag_ = true;
    return;
  }
  CanvasStroke stroke;
  stroke.points = tool_ == CanvasTool::pen ? QList<QPointF>{point} : QList<QPointF>{point, point};
  stroke.color = inkColor_;
  stroke.width = width_;
  stroke.tool = tool_;
  stroke.filled = tool_ != CanvasTool::pen && filled_;
  strokeInProgress_ = std::move(stroke);
  redraw();
}

void CanvasController::onPanUpdate(QPointF point) {
  if (erasing_) {
    if (eraseAt(point)) erasedDuringDrag_ = true;
    return;
  }
  if (!strokeInProgress_) return;
  if (strokeInProgress_->tool == CanvasTool::pen) {
    strokeInProgress_->points.append(point);
  } else {
    strokeInProgress_->points = {strokeInProgress_->points.first(), point};
  }
  redraw();
}

void CanvasController::onPanEnd() {
  if (!erasing_ && strokeInProgress_) {
    CanvasStroke stroke = std::move(*strokeInProgress_);
    strokeInProgress_.reset();
    const QList<QPointF>& points = stroke.points;
    const bool kept = stroke.tool == CanvasTool::pen
                          ? !points.isEmpty()
                          : std::hypot(points.last().x() - points.first().x(),
                                       points.last().y() - points.first().y()) > kMinShapeLength;
    if (!kept) {
      redraw();
      return;
    }
    QList<CanvasStroke> strokes = content_.strokes;
    strokes.append(std::move(stroke));
    replaceContent(content_.copyWith({.strokes = std::move(strokes)}));
    commit();
    return;
  }
  if (erasing_ && erasedDuringDrag_) {
    erasedDuringDrag_ = false;
    commit();
  }
}

bool CanvasController::eraseAt(QPointF point) {
  QList<CanvasStroke> kept;
  kept.reserve(content_.strokes.size());
  for (const CanvasStroke& stroke : content_.strokes) {
    if (!strokeHits(stroke, point)) kept.append(stroke);
  }
  if (kept.size() == content_.strokes.size()) return false;
  replaceContent(content_.copyWith({.strokes = std::move(kept)}));
  return true;
}

void CanvasController::sampleColorAt(QPointF point) {
  const QList<CanvasStroke>& strokes = content_.strokes;
  for (auto it = strokes.crbegin(); it != strokes.crend(); ++it) {
    if (strokeHits(*it, point)) {
      inkColor_ = it->color;
      break;
    }
  }
  sampling_ = false;
  redraw();
}

void CanvasController::zoomAt(QPointF surfacePoint, double factor) {
  const double next = clampCanvasZoom(zoom_ * factor);
  if (next == zoom_) return;
  pan_ = surfacePoint - (surfacePoint - pan_) * (next / zoom_);
  zoom_ = next;
  redraw();
}

void CanvasController::zoomAtCanvas(QPointF focal, QPointF delta, double factor) {
  const double next = clampCanvasZoom(zoom_ * factor);
  pan_ = pan_ + zoom_ * focal - next * focal + next * delta;
  zoom_ = next;
  redraw();
}

void CanvasController::resetView() {
  pan_ = QPointF();
  zoom_ = 1.0;
  redraw();
}

}  // namespace nolvex
