/*
 * Turns pointer gestures into strokes, erasing, colour sampling, panning and pinch zooming.
 * gestureStart settles the mode from flags set by earlier calls, gestureUpdate moves the view or
 * passes canvas points on, and gestureEnd finishes the gesture. A new stroke or an erasing drag is
 * committed once, at the end. The eraser and the eyedropper share the cached bounds from
 * strokeReach.
 */
#include <algorithm>
#include <cmath>
#include <utility>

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
  // Copied, so releasing the button before gestureEnd does not turn the rest of a pan into
  // drawing. The press has to reach pointerPressed before this call.
  panning_ = rightButtonDown_;
  placedOnPress_ = placingText_ && !panning_ && pointerCount == 1;
  if (placedOnPress_) {
    addText(toCanvas(surfacePoint));
    return;
  }
  if (!panning_ && pointerCount == 1) onPanStart(toCanvas(surfacePoint));
}

void CanvasController::gestureUpdate(QPointF surfacePoint, int pointerCount, double scale) {
  const QPointF surfaceDelta = surfacePoint - lastFocal_;
  lastFocal_ = surfacePoint;
  if (placedOnPress_) return;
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
  // scale counts from the gesture's start, so one step is the ratio to the previous scale: going
  // from 1.2 to 1.5 zooms by 1.25. A previous scale of 0 counts as no change instead of dividing
  // by zero.
  const double factor = lastGestureScale_ == 0 ? 1.0 : scale / lastGestureScale_;
  lastGestureScale_ = scale;
  zoomAtCanvas(toCanvas(surfacePoint), surfaceDelta / zoom_, factor);
}

void CanvasController::gestureEnd() {
  // placedOnPress_ stays set here for the tap of the same press; tap clears it, or the next
  // gestureStart sets it anew.
  if (placedOnPress_) return;
  if (panning_) {
    panning_ = false;
    return;
  }
  onPanEnd();
}

void CanvasController::tap() {
  // addText has turned select mode on, so without this the tap that placed the note would also
  // clear its selection.
  if (std::exchange(placedOnPress_, false)) return;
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
  // A shape holds its start and its current end from the first press, while a pen gathers a path.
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
  // Empty after an eyedropper press or once a pinch has dropped the stroke, so the rest of that
  // drag draws nothing.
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
    // A pen press without movement is kept as a dot. A shape from (0, 0) to (1, 1) is about 1.41
    // long and is dropped, as is one of exactly 2.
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

const QList<QRectF>& CanvasController::strokeReach() {
  const QList<CanvasStroke>& strokes = content_.strokes;
  // Qt lists share their data, so the same address and size mean the same strokes. The reference
  // in strokeReachOf_ also makes a write to content_.strokes detach to a new address, which shows
  // up here.
  if (strokeReachOf_.constData() != strokes.constData() ||
      strokeReachOf_.size() != strokes.size()) {
    strokeReach_.clear();
    strokeReach_.reserve(strokes.size());
    for (const CanvasStroke& stroke : strokes) strokeReach_.append(strokeReachBounds(stroke));
    strokeReachOf_ = strokes;
  }
  return strokeReach_;
}

bool CanvasController::eraseAt(QPointF point) {
  const QList<CanvasStroke>& strokes = content_.strokes;
  const QList<QRectF>& reach = strokeReach();
  QList<CanvasStroke> kept;
  QList<QRectF> keptReach;
  kept.reserve(strokes.size());
  keptReach.reserve(strokes.size());
  for (qsizetype i = 0; i < strokes.size(); ++i) {
    if (reach[i].contains(point) && strokeHits(strokes[i], point)) continue;
    kept.append(strokes[i]);
    keptReach.append(reach[i]);
  }
  if (kept.size() == strokes.size()) return false;
  replaceContent(content_.copyWith({.strokes = std::move(kept)}));
  // Carries the surviving bounds over, so the next eraser step need not work them all out again.
  // It has to follow replaceContent, because strokeReach compares against the list that content_
  // holds now.
  strokeReachOf_ = content_.strokes;
  strokeReach_ = std::move(keptReach);
  return true;
}

void CanvasController::sampleColorAt(QPointF point) {
  const QList<CanvasStroke>& strokes = content_.strokes;
  const QList<QRectF>& reach = strokeReach();
  for (qsizetype i = strokes.size() - 1; i >= 0; --i) {
    if (reach[i].contains(point) && strokeHits(strokes[i], point)) {
      inkColor_ = strokes[i].color;
      break;
    }
  }
  sampling_ = false;
  redraw();
}

void CanvasController::zoomAt(QPointF surfacePoint, double factor) {
  const double next = clampCanvasZoom(zoom_ * factor);
  if (next == zoom_) return;
  // Keeps the canvas point under surfacePoint in place: with pan 0, zoom 1, point 100 and factor
  // 2, pan becomes -100, and canvas point 100 shows at -100 + 2 · 100 = 100.
  pan_ = surfacePoint - (surfacePoint - pan_) * (next / zoom_);
  zoom_ = next;
  redraw();
}

void CanvasController::zoomAtCanvas(QPointF focal, QPointF delta, double factor) {
  const double next = clampCanvasZoom(zoom_ * factor);
  // Brings the canvas point that was under the previous focal to the new one. With pan 0 and zoom
  // 1, a focal moving from 100 to 110 at factor 2 gives 110 - 220 + 20 = -90, and canvas point 100
  // shows at -90 + 200 = 110. There is no early return at a zoom limit, since the movement still
  // counts there.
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
