#pragma once
// Paints one task block at its rectangle: shape, gradient, border and shadows, texture, style
// accents, title lines, strike, progress, overrun, handles, badges and checkpoint ticks.

#include <QPainter>
#include <QRect>
#include <QRectF>
#include <optional>
#include <vector>

#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"
#include "widgets/timeline/BlockBodies.h"
#include "widgets/timeline/BlockFace.h"
#include "widgets/timeline/OpaqueCover.h"
#include "widgets/timeline/TextStamps.h"
#include "widgets/timeline/TextureTiles.h"

namespace nolvex {

struct BlockViewState {
  bool selected = false;
  bool dimmed = false;  // something else is selected
  bool pastDue = false;
  bool hasBoard = false;
  bool sealed = false;  // sealed and not opened in this run: only a lock shows
  // x of the stored end from the block's left edge when the block is drawn past it.
  std::optional<double> overrunX;
  double overrunPulse = 0;  // 0..1, the overrun overlay's breathing
};

struct BlockPaintContext {
  const TarpinColors* colors;
  const ThemePack* pack;
  TextStamps* stamps;
  TextureTiles* textures;
  // When given, the parts that stay put between frames are drawn from kept images; the pixels
  // are those of drawing them afresh.
  BlockBodies* bodies = nullptr;
};

// The block's edges are moved to whole device pixels, so a kept image of it lands exactly.
void paintTaskBlock(QPainter& painter, const QRectF& rect, const BlockFace& face,
                    const BlockViewState& view, const BlockPaintContext& context);

// A block worked out for the painter's current transform, ready to be painted.
struct PreparedBlock {
  QRectF rect;                        // on whole device pixels
  std::optional<BlockChrome> chrome;  // none for a sealed block
};
// With `palettes` the block's palette is taken from those kept there.
PreparedBlock prepareTaskBlock(const QPainter& painter, const QRectF& rect, const BlockFace& face,
                               const BlockViewState& view, const TarpinColors& colors,
                               const ThemePack& pack, BlockPalettes* palettes = nullptr);
// The device pixels the block paints opaque, whatever lay beneath; none where it is translucent.
OpaqueBands opaquePixelsOf(const QPainter& painter, const PreparedBlock& block);
// Paints the block; what `hidden` holds (device pixels that blocks drawn later cover with
// opaque paint) may be left out, the frame's pixels are the same.
void paintPreparedBlock(QPainter& painter, const PreparedBlock& block, const BlockFace& face,
                        const BlockViewState& view, const BlockPaintContext& context,
                        const CoverPatch* hidden);

}  // namespace nolvex
