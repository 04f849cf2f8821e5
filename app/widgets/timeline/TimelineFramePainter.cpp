/*
 * Draws one frame in three layers: the cached backdrop, the lanes clipped to their view and
 * shifted by the scroll, then the ruler strip over the top. Blocks take three passes over one
 * list: prepare each in drawing order, walk back from the front one to find what is hidden, then
 * paint in drawing order. The list, the cached layers and the block caches are members that
 * outlive the frame, so a painter works on one frame at a time.
 */
#include "widgets/timeline/TimelineFramePainter.h"

#include <algorithm>
#include <optional>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/timeline/DensityPainter.h"
#include "widgets/timeline/DraftingGridPainter.h"
#include "widgets/timeline/OpaqueCover.h"
#include "widgets/timeline/PastShadePainter.h"
#include "widgets/timeline/PlayheadPainter.h"
#include "widgets/timeline/RulerPainter.h"
#include "widgets/timeline/TaskBlockPainter.h"

namespace nolvex {
namespace {

// Opacity of the background fill: 0.62 lets 38 percent of what lies beneath through, 0.4 lets 60
// percent through.
constexpr double kBackdropAlpha = 0.62;
constexpr double kBackdropAlphaOverUserBackdrop = 0.4;
constexpr double kRulerStripAlpha = 0.75;
// Further than a block's shadows and glow reach beyond its rectangle.
constexpr double kBlockReach = 24;

}  // namespace

// One entry per block that survives the exposure test. The face points into the frame's list or,
// for a carried block, at the previewed copy in the same entry, so entries must not move once
// filled.
struct TimelineFramePainter::DrawnBlocks {
  struct Block {
    const BlockFace* face;
    std::optional<BlockFace> previewed;
    BlockViewState view;
    PreparedBlock prepared;
    // Set in the backward pass; stays as constructed when hidden parts are painted too.
    CoverPatch hidden;
  };
  std::vector<Block> blocks;
};

// Without kept images the second argument is overruled: (false, false) still paints hidden parts.
TimelineFramePainter::TimelineFramePainter(bool keepBlockImages, bool paintHidden)
    : keepBlockImages_(keepBlockImages),
      paintHidden_(keepBlockImages ? paintHidden : true),
      drawn_(std::make_unique<DrawnBlocks>()) {}

// Defined here because the unique_ptr can only delete DrawnBlocks where that type is complete.
TimelineFramePainter::~TimelineFramePainter() = default;

void TimelineFramePainter::paint(QPainter& painter, QSizeF size, const TimelineFrame& frame,
                                 qreal pixelRatio) {
  const TarpinColors& colors = *frame.colors;
  // A grid of full-length hairlines costs more than one image of it.
  backdrop_.paint(
      painter, {0, 0}, size, pixelRatio,
      {colors.background, frame.userBackdrop, colors.grid, colors.gridMajor}, [&](QPainter& layer) {
        // Fill and grid share one image, so whatever either of them depends on has to be in the
        // key above.
        layer.fillRect(
            QRectF(QPointF(0, 0), size),
            withAlphaF(colors.background,
                       frame.userBackdrop ? kBackdropAlphaOverUserBackdrop : kBackdropAlpha));
        paintDraftingGrid(layer, size, colors.grid, colors.gridMajor);
      });
  paintLanes(painter, frame, pixelRatio);
  paintRulerStrip(painter, frame, pixelRatio);
}

void TimelineFramePainter::paintLanes(QPainter& painter, const TimelineFrame& frame,
                                      qreal pixelRatio) {
  const CanvasLayout& layout = *frame.layout;
  const TarpinColors& colors = *frame.colors;
  const TimelineViewport& viewport = frame.viewport;
  const double width = viewport.viewportWidth;
  const double height = layout.laneAreaHeight;
  painter.save();
  // The clip is set before the translation, so it stays fixed on the canvas while the content
  // scrolls under it. With the view's top at 40 and a scroll of 30, lane y 0 lands on canvas y 10
  // and is cut off.
  painter.setClipRect(layout.laneViewRect);
  painter.translate(layout.laneViewRect.left(), layout.laneViewRect.top() - frame.laneScroll);

  paintGridlines(painter, layout.ruler, height, colors);
  if (layout.densityShown) {
    // Only the strip along the bottom edge is drawn on; the image covers just that band.
    const double band = std::min(height, kDensityGlowHeight);
    density_.paint(painter, {0, height - band}, {width, band}, pixelRatio,
                   {viewport.viewStart, viewport.pixelsPerSecond, width, height, layout.density,
                    colors.accent, colors.success},
                   [&](QPainter& layer) {
                     // The painter function works in full lane height, the image only holds the
                     // band. At height 300 with a band of 40 the shift is -260, which brings lane
                     // y 260 to the image's top row.
                     layer.translate(0, band - height);
                     paintDensityStrip(layer, layout.density, height, colors.accent,
                                       colors.success);
                   });
  }
  for (const TrackBand& band : layout.bands.bands) {
    // The line takes the last pixel row inside the band: top 0 and height 48 put it at y 47.
    painter.fillRect(QRectF(0, band.top + band.height - 1, width, 1),
                     QColor::fromRgba(colors.border));
  }

  painter.setRenderHint(QPainter::Antialiasing, true);
  paintBlocks(painter, frame);
  // The shade goes over the blocks so that it tints them as well, and the playhead line goes over
  // both.
  paintPastShade(painter, {layout.pastShadeWidth, height}, colors);
  paintPlayheadLine(painter, layout.playhead, height, colors.playhead, frame.taskRunning);
  painter.restore();
}

void TimelineFramePainter::paintBlocks(QPainter& painter, const TimelineFrame& frame) {
  const CanvasLayout& layout = *frame.layout;
  const BlockPaintContext context{frame.colors, frame.pack, &stamps_, &textures_,
                                  keepBlockImages_ ? &bodies_ : nullptr};
  bodies_.beginFrame();
  palettes_.follow(*frame.colors, *frame.pack);
  const QDateTime now = toLocalDateTime(frame.now);
  // What is being repainted, in lane-area coordinates, with room for shadows and glow.
  const QRectF exposed = frame.exposed.isEmpty()
                             ? QRectF()
                             : frame.exposed
                                   .translated(-layout.laneViewRect.left(),
                                               frame.laneScroll - layout.laneViewRect.top())
                                   .adjusted(-kBlockReach, -kBlockReach, kBlockReach, kBlockReach);
  std::vector<DrawnBlocks::Block>& drawn = drawn_->blocks;
  drawn.clear();
  // Reserved in full: a carried block's face points into its own entry.
  drawn.reserve(layout.blocks.blocks.size());
  for (const PlacedBlock& placed : layout.blocks.blocks) {
    if (!exposed.isEmpty() && !exposed.intersects(placed.rect)) continue;
    DrawnBlocks::Block& block = drawn.emplace_back();
    block.face = &(*frame.faces)[placed.taskIndex];
    // A block a drag carries shows the times it would get on release.
    if (placed.preview) {
      block.previewed = block.face->showingRange(toLocalDateTime(placed.preview->start),
                                                 toLocalDateTime(placed.preview->end));
      block.face = &*block.previewed;
    }
    const BlockFace& face = *block.face;
    BlockViewState& view = block.view;
    view.selected = placed.selected;
    view.dimmed = placed.dimmed;
    view.pastDue = face.pastDueAt(now);
    view.hasBoard = frame.boardOwnerIds && frame.boardOwnerIds->contains(face.id);
    // A missing set of opened tasks leaves each sealed task sealed.
    view.sealed =
        face.sealedAt(now) && !(frame.unsealedIds && frame.unsealedIds->contains(face.id));
    view.overrunX = placed.realEndWidth;
    view.overrunPulse = frame.overrunPulse;
    // Preparing is kept apart from painting because the cover needs the opaque areas of later
    // blocks before earlier ones are drawn.
    block.prepared = prepareTaskBlock(painter, placed.rect, face, view, *frame.colors, *frame.pack,
                                      keepBlockImages_ ? &palettes_ : nullptr);
  }
  // From the front block back: each learns what the blocks drawn after it hide of it. Where
  // blocks overlap much, most of each lies under the next ones and is left out.
  OpaqueCover cover;
  // The cover is reckoned in device pixels, where whole covered pixels can be told apart at any
  // scale.
  const QTransform& toDevice = painter.deviceTransform();
  for (auto block = drawn.rbegin(); block != drawn.rend() && !paintHidden_; ++block) {
    const QRect area = toDevice
                           .mapRect(block->prepared.rect.adjusted(-kBlockReach, -kBlockReach,
                                                                  kBlockReach, kBlockReach))
                           .toAlignedRect();
    // Asked before the block's own opaque pixels are added, or it would hide itself. For A, B, C
    // in drawing order, C finds nothing above it, B finds C, and A finds both.
    block->hidden = cover.over(area);
    for (const QRect& opaque : opaquePixelsOf(painter, block->prepared)) cover.add(opaque);
  }
  // Must run in the same order the cover assumed, since a part left out here relies on a later
  // block to fill it.
  for (const DrawnBlocks::Block& block : drawn) {
    paintPreparedBlock(painter, block.prepared, *block.face, block.view, context, &block.hidden);
  }
}

void TimelineFramePainter::paintRulerStrip(QPainter& painter, const TimelineFrame& frame,
                                           qreal pixelRatio) {
  const CanvasLayout& layout = *frame.layout;
  const TarpinColors& colors = *frame.colors;
  const TimelineViewport& viewport = frame.viewport;
  const double rulerHeight = layout.rulerHeight;
  const QRectF column(layout.gutterWidth, 0, layout.laneAreaWidth, rulerHeight);
  painter.save();
  painter.setClipRect(column);
  painter.translate(column.topLeft());
  painter.fillRect(QRectF(0, 0, column.width(), rulerHeight),
                   withAlphaF(colors.surface, kRulerStripAlpha));
  const QSizeF rulerSize(viewport.viewportWidth, rulerHeight);
  // The key has to name everything the labels depend on, including the clock choice and the text
  // lift; a value missing from it would leave an old image standing.
  ruler_.paint(
      painter, {0, 0}, rulerSize, pixelRatio,
      {viewport.viewStart, viewport.pixelsPerSecond, viewport.viewportWidth, rulerHeight,
       frame.clock12, smallTextLifted(), colors.surface, colors.textSecondary, colors.textMuted,
       colors.border},
      [&](QPainter& layer) { paintRuler(layer, layout.ruler, rulerSize, colors); });
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Pins, handle and pill are drawn directly over the ruler image, so selecting or animating them
  // does not redraw the labels.
  paintMarkerPins(painter, frame.pins, frame.selectedPingId, colors);
  // The handle also glows while the pill is open, unlike the line in the lanes, which glows only
  // for a running task.
  paintPlayheadHandle(painter, layout.playhead, rulerHeight, colors.playhead,
                      frame.taskRunning || frame.pillOpen, frame.teardropScale);
  paintPlayheadPill(painter, layout.playhead, frame.pill, colors);
  painter.restore();
}

}  // namespace nolvex
