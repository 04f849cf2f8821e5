#pragma once
// The dashboard's layout: one placement per tile kind, its stored JSON and the pure operations
// that derive a changed layout (dock, change state, place new tiles, re-flow).

#include <QHash>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "models/dashboard/HeroTile.h"

namespace nolvex {

// Measured sizes of the tiles on the canvas, in logical pixels.
using HeroTileSizes = QHash<HeroTile, QSizeF>;

// One tile on the canvas: position in logical pixels (-1 = not placed yet), optional size in
// grid units chosen by the user.
struct HeroTilePlacement {
  static constexpr qint64 kUnplaced = -1;
  static constexpr qint64 kSmallestUnits = 2;
  static constexpr qint64 kLargestUnits = 999;

  HeroTile tile = HeroTile::timer;
  HeroTileState state = HeroTileState::hidden;
  qint64 x = kUnplaced;
  qint64 y = kUnplaced;
  std::optional<qint64> w;
  std::optional<qint64> h;

  bool isPlaced() const { return x != kUnplaced && y != kUnplaced; }
  // The stored size clamped to 2 … 999 units, else the kind's size for the state.
  QSize effectiveSize() const;
  // A copy with the size, each side clamped to 2 … 999 units.
  HeroTilePlacement withSize(qint64 width, qint64 height) const;
  Json toJson() const;
  // None for a value that is not an object or names no kind.
  static std::optional<HeroTilePlacement> fromJson(const Json& value);

  bool operator==(const HeroTilePlacement&) const = default;
};

struct HeroLayout {
  // Space the system leaves between tiles it places, in logical pixels.
  static constexpr double kTileGap = 8;
  // Padding a tile's box adds around its grid units, in logical pixels.
  static constexpr double kBoxExtraWidth = 24;
  static constexpr double kBoxExtraHeight = 20;

  QList<HeroTilePlacement> tiles;

  // The stored text; none, empty or unreadable text gives the defaults.
  static HeroLayout resolve(const std::optional<QString>& text);
  // As resolve, but none for text that is there and is not a list of placements.
  static std::optional<HeroLayout> readable(const std::optional<QString>& text);
  // Every kind unplaced; the timer and the two streaks full, the rest hidden.
  static HeroLayout defaults();
  // Every kind hidden and unplaced.
  static HeroLayout allDocked();
  QString encode() const;

  // Visible, unretired placements (placed or waiting), in list order.
  QList<HeroTilePlacement> placed() const;
  // Hidden, unretired kinds, in list order.
  QList<HeroTile> docked() const;
  // The first placement's state, else the kind's default state.
  HeroTileState stateOf(HeroTile tile) const;
  HeroLayout setState(HeroTile tile, HeroTileState state) const;
  // Hidden, unplaced and without size.
  HeroLayout dock(HeroTile tile) const;
  // Every visible, unretired tile waiting for a position gets one at the end of the last row.
  HeroLayout autoPlace(const HeroTileSizes& sizes, double canvasWidth) const;
  // Every visible tile laid out again in reading order.
  HeroLayout arrange(const HeroTileSizes& sizes, double canvasWidth) const;
  // The box a placement occupies, in logical pixels: its measured size when both sides are
  // positive, else from its grid units.
  static QSizeF boxOf(const HeroTilePlacement& placement, const HeroTileSizes& sizes);
  // Negative when a comes before b in reading order, zero when equal, positive after.
  static int _readingOrder(const HeroTilePlacement& a, const HeroTilePlacement& b);

  bool operator==(const HeroLayout&) const = default;
};

// A position computed in doubles, rounded half away from zero and saturated to 64 bits.
qint64 saturatedPixel(double value);

}  // namespace nolvex
