#pragma once
// The dashboard canvas as plain rules: which tiles show where, the display re-flow on overflow,
// the canvas height and the room under the tiles, and the layouts a drop or a resize stores.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "models/dashboard/HeroLayout.h"

namespace nolvex {

// What one build of the canvas shows.
struct HeroCanvasPlan {
  int columns = 1;
  // The placements drawn, in layout order (later ones on top): re-flowed when one stuck out.
  QList<HeroTilePlacement> shown;
  // The display re-flow by kind; empty when nothing stuck out.
  QHash<HeroTile, HeroTilePlacement> arranged;
  // The lowest drawn bottom edge, and the canvas height before the pane's minimum.
  double content = 0;
  double tilesHeight = 0;
  // Whether the pane leaves room for the dock under the tiles.
  bool room = false;
  // The canvas height: the tiles' height or what the pane offers, whichever is taller.
  double height = 0;
};

struct HeroCanvas {
  // Room the canvas keeps below the lowest tile, and what the panel takes off the pane.
  static constexpr double kBottomSpace = 74;
  static constexpr double kPanelInsets = 68;
  static constexpr double kPaneToCanvas = 86;
  static constexpr double kDockRoom = 58;
  // The farthest top a tile is dropped at, and drawn at: widget coordinates are 32-bit and a
  // widget at most 16,777,215 px tall, so a damaged row's larger top is drawn here instead.
  static constexpr double kFarthestTop = 1048576;
  // The tallest a resize makes a tile, in grid units.
  static constexpr qint64 kTallestUnits = 24;

  // ⌊width ÷ 68⌋ clamped to 1 … 999.
  static int columnsFor(double width);
  // A visible, unretired tile waiting for a position.
  static bool needsPlacing(const HeroTilePlacement& placement);
  static bool anyNeedsPlacing(const HeroLayout& layout);
  // The layout to store so that waiting tiles get a place, or none: nothing at a width of 0 or
  // less, and nothing when the placed layout's text is the stored text already.
  static std::optional<HeroLayout> placementToStore(const HeroLayout& layout,
                                                    const std::optional<QString>& storedText,
                                                    const HeroTileSizes& measured, double width);
  // The build: shown placements, overflow re-flow, height and room.
  static HeroCanvasPlan plan(const HeroLayout& layout, bool loaded, const HeroTileSizes& measured,
                             double width, double paneHeight);
  // The top a stored y is drawn at: 0 … kFarthestTop.
  static double drawnTop(qint64 y);
  // Each measured width replaced by min(width, W), heights kept.
  static HeroTileSizes cappedTo(const HeroTileSizes& sizes, double width);
  // The farthest left a box of that width may stand; infinite for an unknown canvas width.
  static double maxLeft(double canvasWidth, double boxWidth);
  // Whether the dock opens: room came with a pane grown by more than a pixel, dock closed.
  static bool opensDock(bool room, bool hadRoom, std::optional<double> lastPane, double pane,
                        bool dockOpen);
  // The layout a drop stores; none when the tile did not move. The others come from the display
  // re-flow when there was one, so a move also stores it.
  static std::optional<HeroLayout> dropCarried(const HeroLayout& built,
                                               const QHash<HeroTile, HeroTilePlacement>& arranged,
                                               const HeroTilePlacement& shown, QPointF offset,
                                               double canvasWidth, double boxWidth);
  // The widest a resize makes a tile standing at `left`: its drawn width (w × 68 − 8) fits
  // between that edge and the canvas's right edge; at least 2 units.
  static qint64 widestUnits(int columns, double canvasWidth, double left);
  // The layout a resize end stores: the tile's size grown by the rounded travel in units, its
  // shown position kept.
  static HeroLayout endResize(const HeroLayout& built, const HeroTilePlacement& shown,
                              QPointF offset, double canvasWidth);
};

}  // namespace nolvex
