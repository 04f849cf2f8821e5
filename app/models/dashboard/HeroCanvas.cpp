/*
 * Works out what the dashboard canvas draws and which layout is stored after a drop or a resize.
 * plan picks the placed tiles, re-flows them for display when one sticks out on the right, and
 * derives the heights and the dock's room. The re-flow stays in the plan and the layout passed in
 * is untouched; dropCarried takes it back as arranged and stores it with the move. Everything here
 * is a calculation on its arguments, without state, and widths may be zero or infinite while the
 * canvas is not laid out.
 */
#include "models/dashboard/HeroCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nolvex {

namespace {

// Half a pixel of tolerance, so that a fraction in the width doesn't trigger a re-flow.
constexpr double kCanvasOverflowSlack = 0.5;

bool heroCanvasVisible(const HeroTilePlacement& placement) {
  return placement.state != HeroTileState::hidden && !HeroTileX::isRetired(placement.tile);
}

HeroTilePlacement movedHeroPlacement(const HeroTilePlacement& shown, qint64 x, qint64 y) {
  HeroTilePlacement moved = shown;
  moved.x = x;
  moved.y = y;
  return moved;
}

}  // namespace

int HeroCanvas::columnsFor(double width) {
  // Written as a negation so that NaN ends here too.
  if (!(width > 0)) return 1;
  const double columns = std::floor(width / HeroTileX::kUnitWidth);
  // Clamped before the cast, since converting an infinite or too large double to int is undefined.
  return static_cast<int>(std::clamp(columns, 1.0, 999.0));
}

bool HeroCanvas::needsPlacing(const HeroTilePlacement& placement) {
  return heroCanvasVisible(placement) && !placement.isPlaced();
}

bool HeroCanvas::anyNeedsPlacing(const HeroLayout& layout) {
  return std::any_of(layout.tiles.begin(), layout.tiles.end(),
                     [](const HeroTilePlacement& placement) { return needsPlacing(placement); });
}

std::optional<HeroLayout> HeroCanvas::placementToStore(const HeroLayout& layout,
                                                       const std::optional<QString>& storedText,
                                                       const HeroTileSizes& measured,
                                                       double width) {
  // The cheap tests go first, so the tiles are placed only when one is waiting.
  if (!(width > 0) || !anyNeedsPlacing(layout)) return std::nullopt;
  HeroLayout placed = layout.autoPlace(measured, width);
  if (storedText && placed.encode() == *storedText) return std::nullopt;
  return placed;
}

double HeroCanvas::drawnTop(qint64 y) {
  return std::clamp(static_cast<double>(y), 0.0, kFarthestTop);
}

// Lets plan arrange a tile wider than the canvas as if it just filled it: 500 becomes 400 on a
// canvas of 400.
HeroTileSizes HeroCanvas::cappedTo(const HeroTileSizes& sizes, double width) {
  HeroTileSizes capped;
  for (auto it = sizes.begin(); it != sizes.end(); ++it) {
    capped.insert(it.key(), QSizeF(std::min(it.value().width(), width), it.value().height()));
  }
  return capped;
}

double HeroCanvas::maxLeft(double canvasWidth, double boxWidth) {
  if (!std::isfinite(canvasWidth)) return std::numeric_limits<double>::infinity();
  // A box wider than the canvas stands at 0 and not at a negative left.
  return std::max(0.0, canvasWidth - boxWidth);
}

HeroCanvasPlan HeroCanvas::plan(const HeroLayout& layout, bool loaded,
                                const HeroTileSizes& measured, double width, double paneHeight) {
  HeroCanvasPlan plan;
  plan.columns = columnsFor(width);
  // Until the layout is loaded no tile is shown, and the heights below come from the pane and the
  // fixed spaces alone.
  if (loaded) {
    for (const HeroTilePlacement& placement : layout.placed()) {
      if (placement.isPlaced()) plan.shown.append(placement);
    }
  }
  const bool overflows =
      std::any_of(plan.shown.begin(), plan.shown.end(), [&](const HeroTilePlacement& placement) {
        const double boxWidth = HeroLayout::boxOf(placement, measured).width();
        // The box is capped at the canvas width, so an overly wide tile at the left edge is no
        // overflow. On a canvas of 400, a box of 500 at x 0 gives 400 and passes, while at x 10 it
        // gives 410 and starts the re-flow.
        return static_cast<double>(placement.x) + std::min(boxWidth, width) >
               width + kCanvasOverflowSlack;
      });
  if (overflows) {
    // One tile sticking out re-flows all shown tiles, not just that one.
    const HeroLayout reflowed =
        HeroLayout{plan.shown}.arrange(cappedTo(measured, width), width);
    plan.shown = reflowed.tiles;
    for (const HeroTilePlacement& placement : plan.shown) {
      plan.arranged.insert(placement.tile, placement);
    }
  }
  for (const HeroTilePlacement& placement : plan.shown) {
    const double bottom =
        drawnTop(placement.y) + HeroLayout::boxOf(placement, measured).height();
    plan.content = std::max(plan.content, bottom);
  }
  plan.tilesHeight = plan.content + kBottomSpace;
  // With the lowest edge at 200 the tiles take 274. A pane of 400 leaves 400 - 68 - 274 = 58, just
  // enough room, and the canvas becomes max(274, 314) = 314 high.
  plan.room = (paneHeight - kPanelInsets) - plan.tilesHeight >= kDockRoom;
  plan.height = std::max(plan.tilesHeight, paneHeight - kPaneToCanvas);
  return plan;
}

bool HeroCanvas::opensDock(bool room, bool hadRoom, std::optional<double> lastPane, double pane,
                           bool dockOpen) {
  // Opens on the change only, and only when the pane grew. Room gained by removing a tile doesn't
  // open it, nor does the first layout, which has no earlier pane height.
  return room && !hadRoom && lastPane && pane > *lastPane + 1 && !dockOpen;
}

std::optional<HeroLayout> HeroCanvas::dropCarried(
    const HeroLayout& built, const QHash<HeroTile, HeroTilePlacement>& arranged,
    const HeroTilePlacement& shown, QPointF offset, double canvasWidth, double boxWidth) {
  if (offset.isNull()) return std::nullopt;
  double farthestLeft = maxLeft(canvasWidth, boxWidth);
  // With an unknown canvas width the left is bounded only by the largest finite double.
  if (!std::isfinite(farthestLeft)) farthestLeft = std::numeric_limits<double>::max();
  const qint64 x = saturatedPixel(
      std::clamp(static_cast<double>(shown.x) + offset.x(), 0.0, farthestLeft));
  const qint64 y = std::clamp<qint64>(saturatedPixel(static_cast<double>(shown.y) + offset.y()),
                                      0, static_cast<qint64>(kFarthestTop));
  HeroLayout stored = built;
  for (HeroTilePlacement& placement : stored.tiles) {
    if (placement.tile == shown.tile) {
      placement = movedHeroPlacement(placement, x, y);
    } else if (auto found = arranged.find(placement.tile); found != arranged.end()) {
      placement = *found;
    }
  }
  return stored;
}

qint64 HeroCanvas::widestUnits(int columns, double canvasWidth, double left) {
  // The last unit needs no gap after it, so one gap is added back. With a gap of 8, a canvas of
  // 400 and a left of 136, 272 / 68 gives 4 units, drawn 264 wide and ending exactly at the edge.
  const double fitting = std::floor((canvasWidth - left + HeroLayout::kTileGap) /
                                    static_cast<double>(HeroTileX::kUnitWidth));
  const double bound = std::isfinite(fitting) ? std::min<double>(columns, fitting) : columns;
  // The lower bound also keeps the limits of the clamp in endResize in order when hardly any space
  // is left.
  return std::max<qint64>(HeroTilePlacement::kSmallestUnits, static_cast<qint64>(bound));
}

HeroLayout HeroCanvas::endResize(const HeroLayout& built, const HeroTilePlacement& shown,
                                 QPointF offset, double canvasWidth) {
  const QSize units = shown.effectiveSize();
  // Travel in pixels becomes travel in grid units: 136 to the right makes the tile 2 units wider.
  const qint64 dw = saturatedPixel(offset.x() / HeroTileX::kUnitWidth);
  const qint64 dh = saturatedPixel(offset.y() / HeroTileX::kUnitHeight);
  const qint64 widest =
      widestUnits(columnsFor(canvasWidth), canvasWidth, static_cast<double>(shown.x));
  const qint64 width = std::clamp<qint64>(units.width() + dw, HeroTilePlacement::kSmallestUnits,
                                          widest);
  const qint64 height = std::clamp<qint64>(units.height() + dh,
                                           HeroTilePlacement::kSmallestUnits, kTallestUnits);
  HeroLayout stored = built;
  for (HeroTilePlacement& placement : stored.tiles) {
    if (placement.tile != shown.tile) continue;
    // The shown position is stored along with the size, because the widest size was worked out
    // from it. The other tiles stay as built.
    placement = movedHeroPlacement(placement, shown.x, shown.y).withSize(width, height);
  }
  return stored;
}

}  // namespace nolvex
