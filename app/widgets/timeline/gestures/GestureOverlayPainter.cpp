/*
 * Draws see-through previews over the lanes for whichever gesture fields are set, reading the
 * state without changing it. paintGestureOverlays moves the painter into lane content coordinates
 * once, so the helpers can use the scene's rectangles and band tops as they stand and take x from
 * the viewport. What is painted later lies over what came before, which puts the snap guide on
 * top. The helpers use scene.layout unchecked and rely on the test made before they are called.
 */
#include "widgets/timeline/gestures/GestureOverlayPainter.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "models/task/TaskBlockX.h"

namespace nolvex {
namespace {

using Look = GestureOverlayLook;

QColor withAlpha(QRgb rgb, double alpha) {
  QColor color = QColor::fromRgb(rgb);
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

void paintBox(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& border,
              double borderWidth, double radius) {
  painter.setPen(QPen(border, borderWidth));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
}

void paintDropLane(QPainter& painter, const BlockDrag& drag, const GestureScene& scene,
                   double width, const TarpinColors& colors) {
  // Dragging back over the lane the task came from shows no highlight, since letting go there
  // changes no lane.
  if (drag.mode != BlockDragMode::move || !drag.targetLaneId ||
      *drag.targetLaneId == drag.originLaneId) {
    return;
  }
  const TrackBand* band = scene.layout->bands.bandForTrackId(*drag.targetLaneId);
  if (!band) return;
  paintBox(painter, QRectF(0, band->top, width, band->height),
           withAlpha(colors.accent, Look::kDropFillAlpha),
           withAlpha(colors.accent, Look::kDropBorderAlpha), Look::kGhostBorder, 0);
}

void paintCut(QPainter& painter, const CutDrag& cut, const GestureScene& scene,
              const TimelineViewport& viewport) {
  const auto rect = scene.rectOf(cut.blockId);
  const TaskBlock* task = scene.blockById(cut.blockId);
  if (!rect || !task) return;
  const double a = viewport.xFor(cut.originTime);
  const double b = viewport.xFor(cut.currentTime);
  // Both ends are held inside the block, so a block spanning x 100 to 200 with a cut from 150 to
  // 230 shows 150 to 200. Taking min and max first lets the cut run leftwards too.
  const double lo = std::clamp(std::min(a, b), rect->left(), rect->right());
  const double hi = std::clamp(std::max(a, b), rect->left(), rect->right());
  if (hi - lo < 1) return;
  const QColor inverted = invertedColor(TaskBlockX::color(*task));
  QColor fill = inverted;
  // The fill scales the block's own alpha: 0.5 there gives 0.35 * 0.5 = 0.175, while the border
  // keeps the full 0.5.
  fill.setAlphaF(static_cast<float>(Look::kGhostAlpha * inverted.alphaF()));
  paintBox(painter, QRectF(lo, rect->top(), hi - lo, rect->height()), fill, inverted,
           Look::kGhostBorder, Look::kGhostRadius);
}

void paintCreation(QPainter& painter, const CreationBox& box, const GestureScene& scene,
                   const TimelineViewport& viewport, const TarpinColors& colors) {
  const double x1 = viewport.xFor(box.anchor);
  const double x2 = viewport.xFor(box.current);
  const TrackBand* band = scene.layout->bands.bandForTrackId(box.laneId);
  const double laneHeight = scene.layout->laneHeight;
  // The box starts 3 below the band's top and is 6 shorter than a lane, so a lane height of 40
  // gives 34. A width of at least 1 keeps it visible while anchor and current still coincide.
  const QRectF ghost(std::min(x1, x2), (band ? band->top : 0) + 3, std::max(std::abs(x2 - x1), 1.0),
                     laneHeight - 6);
  paintBox(painter, ghost, withAlpha(colors.accent, Look::kGhostAlpha),
           QColor::fromRgb(colors.accent), Look::kGhostBorder, Look::kGhostRadius);
}

void paintGuide(QPainter& painter, Instant time, const TimelineViewport& viewport, double height,
                const TarpinColors& colors) {
  const double x = viewport.xFor(time);
  painter.setPen(Qt::NoPen);
  // The strips overlap, so their alphas build up towards the line: the widest, 11 across, has 0.5
  // * (1 - 5/6) / 2, about 0.04, and the narrowest, 3 across, about 0.21.
  for (double spread = Look::kGuideGlowWidth; spread >= 1; spread -= 1) {
    const double alpha = Look::kGuideGlowAlpha * (1 - spread / (Look::kGuideGlowWidth + 1)) / 2;
    painter.fillRect(QRectF(x - 0.5 - spread, 0, 1 + 2 * spread, height),
                     withAlpha(colors.accent2, alpha));
  }
  painter.fillRect(QRectF(x - 0.5, 0, 1, height), QColor::fromRgb(colors.accent2));
}

}  // namespace

QColor invertedColor(const QColor& color) {
  // Converting first lets a colour held in another model, such as HSV, be inverted by its red,
  // green and blue.
  const QColor rgb = color.toRgb();
  return QColor::fromRgbF(1 - rgb.redF(), 1 - rgb.greenF(), 1 - rgb.blueF(), rgb.alphaF());
}

void paintGestureOverlays(QPainter& painter, const GestureState& state, const GestureScene& scene,
                          const TimelineViewport& viewport, const TarpinColors& colors) {
  if (!scene.layout) return;
  const CanvasLayout& layout = *scene.layout;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The clip is set before translate because laneViewRect is in canvas coordinates; afterwards it
  // would be shifted by the origin and the scroll.
  painter.setClipRect(layout.laneViewRect);
  painter.translate(layout.laneViewRect.left(), layout.laneViewRect.top() - scene.laneScroll);
  if (state.drag) paintDropLane(painter, *state.drag, scene, viewport.viewportWidth, colors);
  if (state.cut) paintCut(painter, *state.cut, scene, viewport);
  if (state.creation) paintCreation(painter, *state.creation, scene, viewport, colors);
  if (state.marquee) {
    // A marquee dragged up or left has negative width or height until normalized.
    paintBox(painter, QRectF(state.marquee->start, state.marquee->current).normalized(),
             withAlpha(colors.accent, Look::kMarqueeFillAlpha),
             withAlpha(colors.accent, Look::kMarqueeBorderAlpha), 1, Look::kMarqueeRadius);
  }
  if (state.snapGuideTime) {
    paintGuide(painter, *state.snapGuideTime, viewport, layout.laneAreaHeight, colors);
  }
  painter.restore();
}

}  // namespace nolvex
