/*
 * Turns gestures on the empty timeline into pans, zooms, new tasks and selections. scaleStart
 * picks a mode or leaves an anchor, scaleUpdate settles an open choice and feeds the running mode,
 * and scaleEnd clears everything before it commits a drawn task or a marquee. A long press shares
 * the creation path but has no end handler here, so its task is committed by scaleEnd as well. The
 * box, marquee and snap guide live in the shared GestureState, while the pan and pinch bookkeeping
 * stays in the controller.
 */
#include "widgets/timeline/gestures/BackgroundGestureController.h"

#include <cmath>

#include "core/Diagnostics.h"
#include "models/timeline/Magnets.h"
#include "models/timeline/ZoomScale.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/timeline/gestures/TimelineTaps.h"

namespace nolvex {
namespace {

// The time under x, pulled to a magnet within reach; whether one caught.
std::pair<Instant, std::optional<Instant>> creationEdgeAt(const GestureScene& scene,
                                                          const TimelineViewport& viewport,
                                                          double x, bool magnetsOff) {
  const Instant raw = viewport.timeForX(x);
  const auto hit = nearestMagnet(scene.magnetCandidates({}, magnetsOff), raw, viewport);
  if (hit) return {hit->time, hit->time};
  // The raw time is not rounded here; commitCreation rounds an end that caught no magnet.
  return {raw, std::nullopt};
}

}  // namespace

void BackgroundGestureController::scaleStart(const GestureScene&, const ScaleEvent& event) {
  if (event.pointers >= 2) return startPinch();
  // A one-finger drag pans even when the timeline is locked or another tool is active, since those
  // are checked further down.
  if (state_.pointerKind == PointerKind::touch) {
    panning_ = true;
    return;
  }
  const bool shift = event.modifiers.shift;
  const bool mayDraw = !container_.read(timelineLockedProvider) &&
                       container_.read(timelineToolProvider) == TimelineTool::select;
  // Shift draws a marquee whatever the lock or the tool. Without it, a drag that may not draw sets
  // nothing, and the later updates fall through to followCreation, which returns at once.
  if (!shift && !mayDraw) return;
  // Goes back to where the pointer went down, as the gesture may be recognised only after some
  // movement. With a local focal x of 110, a global one of 310 and a press at 300, the point is
  // 110 - 10 = 100.
  const QPointF point = state_.pointerDownAt
                            ? event.localFocal - (event.globalFocal - *state_.pointerDownAt)
                            : event.localFocal;
  if (shift) {
    state_.marquee = Marquee{point, point, event.modifiers.ctrl};
  } else {
    gestureAnchor_ = point;
  }
}

void BackgroundGestureController::startPinch() {
  pinching_ = true;
  pinchLastScale_ = 1;
  pinchLastFocalX_.reset();
  pinchSmoothedStep_ = 0;
  pinchSmoothedFocalX_.reset();
  // A second finger gives up a half-drawn task or marquee, so scaleEnd finds nothing to commit.
  state_.creation.reset();
  state_.marquee.reset();
  gestureAnchor_.reset();
}

void BackgroundGestureController::scaleUpdate(const GestureScene& scene, const ScaleEvent& event) {
  if (panning_) {
    if (event.pointers >= 2) {
      panning_ = false;
      return startPinch();
    }
    if (event.focalDelta.x() != 0) {
      container_.read(timelineViewportProvider).panByPixels(event.focalDelta.x());
    }
    if (event.focalDelta.y() != 0 && scene.layout) motion_.scrollLanes(event.focalDelta.y());
    return;
  }
  if (pinching_) {
    // pinchStep takes the logarithm of the scale, so a zero, negative or non-finite value is
    // replaced by 1.
    const double scale = std::isfinite(event.scale) && event.scale > 0 ? event.scale : 1;
    return pinchStep(event.localFocal.x(), scale);
  }
  if (gestureAnchor_) {
    const QPointF anchor = *gestureAnchor_;
    const double dx = event.localFocal.x() - anchor.x();
    // Below 6 px sideways the anchor stays and nothing is shown. At -6 px the drag becomes a
    // marquee, at +6 px a new task starts at the anchor, and this same update then moves its free
    // end to the pointer.
    if (std::abs(dx) < kDecideDistance) return;
    gestureAnchor_.reset();
    if (dx < 0) {
      state_.marquee = Marquee{anchor, event.localFocal, event.modifiers.ctrl};
    } else {
      startCreation(scene, anchor, event.modifiers.alt);
    }
  }
  if (state_.marquee) {
    state_.marquee->current = event.localFocal;
  } else {
    followCreation(scene, event.localFocal.x(), event.modifiers.alt);
  }
}

void BackgroundGestureController::followCreation(const GestureScene& scene, double x,
                                                 bool magnetsOff) {
  // Covers moves after a gesture that started nothing, such as a drag on a locked timeline.
  if (!state_.creation) return;
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  const auto [time, magnet] = creationEdgeAt(scene, viewport, x, magnetsOff);
  state_.creation->current = time;
  state_.creation->endSnapped = magnet.has_value();
  state_.snapGuideTime = magnet;
}

void BackgroundGestureController::startCreation(const GestureScene& scene, QPointF point,
                                                bool magnetsOff) {
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  const auto [time, magnet] = creationEdgeAt(scene, viewport, point.x(), magnetsOff);
  CreationBox box;
  // Both ends start on the same time with the same snap flag; followCreation moves only current,
  // so the anchor keeps its magnet. The lane is fixed here as well.
  box.anchor = box.current = time;
  box.anchorSnapped = box.endSnapped = magnet.has_value();
  box.laneId = scene.laneForY(point.y());
  state_.creation = box;
  state_.snapGuideTime = magnet;
}

void BackgroundGestureController::pinchStep(double focalX, double scale) {
  double x = focalX;
  // The first update only sets the reference point and scale, as there is no earlier value to
  // measure a step from.
  if (!pinchLastFocalX_) {
    pinchLastFocalX_ = pinchSmoothedFocalX_ = x;
    pinchLastScale_ = scale;
    return;
  }
  // Steps are logarithms, so zooming in and out by the same ratio cancel and the steps can be
  // averaged. On touch, a scale going from 1 to 1.1 gives 0.0953, damped to 0.0572 and smoothed
  // from rest to 0.0372, a zoom of about 1.038.
  double step = std::log(scale / pinchLastScale_);
  pinchLastScale_ = scale;
  if (state_.pointerKind == PointerKind::touch) {
    step *= kTouchPinchDamping;
    if (std::abs(step) < kTouchPinchDeadStep) step = 0;
    step = pinchSmoothedStep_ * kPinchSmoothing + step * (1 - kPinchSmoothing);
    pinchSmoothedStep_ = step;
    x = *pinchSmoothedFocalX_ * kPinchSmoothing + x * (1 - kPinchSmoothing);
    pinchSmoothedFocalX_ = x;
  }
  const double previous = *pinchLastFocalX_;
  pinchLastFocalX_ = x;
  if (step == 0 && x == previous) return;
  container_.read(timelineViewportProvider).pinchStep(previous, x, std::exp(step));
}

void BackgroundGestureController::scaleEnd(const GestureScene& scene, const ScaleEnd& end) {
  // Flings only if the pan lasted to the end; a pinch or a long press that took over has cleared
  // panning_.
  if (panning_ && end.velocity) motion_.startFling(scene, *end.velocity);
  panning_ = false;
  // Copied out so that the previews and the guide are already gone when the commit writes.
  const std::optional<CreationBox> creation = state_.creation;
  const std::optional<Marquee> marquee = state_.marquee;
  state_.creation.reset();
  state_.marquee.reset();
  state_.snapGuideTime.reset();
  pinching_ = false;
  pinchLastFocalX_.reset();
  pinchSmoothedFocalX_.reset();
  pinchSmoothedStep_ = 0;
  gestureAnchor_.reset();
  if (creation) {
    commitCreation(scene, *creation);
  } else if (marquee) {
    commitMarquee(scene, *marquee);
  }
}

void BackgroundGestureController::commitCreation(const GestureScene& scene,
                                                 const CreationBox& box) {
  Instant a = box.anchor;
  Instant b = box.current;
  bool aSnapped = box.anchorSnapped;
  bool bSnapped = box.endSnapped;
  if (b < a) {
    std::swap(a, b);
    // The flags travel with their times, or the rounding below would shift the end that sits on a
    // magnet.
    std::swap(aSnapped, bSnapped);
  }
  const Micros unit =
      snapUnitForZoom(container_.read(timelineViewportProvider).state().pixelsPerSecond);
  if (!aSnapped) a = snapDateTime(a, unit);
  if (!bSnapped) b = snapDateTime(b, unit);
  // Gives a very short box one full unit: with a 15-minute unit, two ends that both land on 10:00
  // become 10:00 to 10:15.
  if (std::chrono::duration_cast<std::chrono::seconds>(b - a) < unit) b = a + unit;
  if (!(b > scene.now)) return;
  NewBlockOptions options;
  options.trackId = box.laneId;
  // A task cannot start in the past. At 10:05 a box from 10:00 to 10:30 becomes 10:05 to 10:30,
  // while one ending by 10:05 was dropped above. This comes after the rounding, so the start may
  // lie off the grid.
  const Instant start = a < scene.now ? scene.now : a;
  const auto created = container_.read(taskRepositoryProvider)
                           ->tasks()
                           .createBlock(toLocalDateTime(start), toLocalDateTime(b), options);
  if (!created) {
    printDiagnostic(QStringLiteral("could not create the task"), created.error());
    return;
  }
  container_.read(selectionProvider).selectOnly(created.value().id);
}

void BackgroundGestureController::commitMarquee(const GestureScene& scene, const Marquee& marquee) {
  const QRectF area = QRectF(marquee.start, marquee.current).normalized();
  QStringList ids;
  if (scene.layout && scene.blocks) {
    for (const PlacedBlock& placed : scene.layout->blocks.blocks) {
      const QRectF overlap = placed.rect.intersected(area);
      // Needs a real overlap, so blocks that only touch the marquee's edge are left out, and a
      // marquee without area selects none.
      if (overlap.width() > 0 && overlap.height() > 0) {
        // taskIndex points into scene.blocks, so the layout must have been made from that same
        // list.
        ids.append((*scene.blocks)[static_cast<size_t>(placed.taskIndex)].id);
      }
    }
  }
  SelectionNotifier& selection = container_.read(selectionProvider);
  if (marquee.additive) {
    selection.addMany(ids);
  } else {
    selection.selectMany(ids);
  }
}

void BackgroundGestureController::longPressStart(const GestureScene& scene,
                                                 const LongPressEvent& press,
                                                 GestureModifiers modifiers) {
  if (state_.pointerKind != PointerKind::touch || container_.read(timelineLockedProvider) ||
      container_.read(timelineToolProvider) != TimelineTool::select) {
    return;
  }
  // The finger's drag may already count as a pan; ending it lets further movement stretch the new
  // task and not scroll the view.
  panning_ = false;
  startCreation(scene, press.local, modifiers.alt);
}

void BackgroundGestureController::longPressMove(const GestureScene& scene,
                                                const LongPressEvent& move,
                                                GestureModifiers modifiers) {
  followCreation(scene, move.local.x(), modifiers.alt);
}

void BackgroundGestureController::tap(const TapEvent& tap) {
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  tapBackground(container_, viewport.timeForX(tap.local.x()));
}

}  // namespace nolvex
