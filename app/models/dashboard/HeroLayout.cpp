/*
 * Turns stored dashboard JSON into a list of tile placements, derives changed lists from it and
 * works out pixel positions for the tiles. Reading gives one placement per kind, with missing
 * kinds filled in from their defaults. The operations are const and return changed copies, so a
 * caller has to keep the result. Docking clears a tile's position while a plain state change keeps
 * it, and a visible tile without a position waits until autoPlace or arrange gives it one. Both of
 * these fill rows from left to right with boxes from boxOf.
 */
#include "models/dashboard/HeroLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "core/LenientJson.h"

namespace nolvex {

namespace {

// A JSON integer that fits in 64 signed bits; fractions, exponents, unsigned values beyond the
// signed range and everything else give none.
std::optional<qint64> heroJsonInteger(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  // The unsigned test comes first because the library counts unsigned numbers as integers too, and
  // 2^63 or more read as signed would come out wrong.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      return std::nullopt;
    }
    return static_cast<qint64>(value);
  }
  if (found->is_number_integer()) return found->get<std::int64_t>();
  return std::nullopt;
}

std::optional<QString> heroJsonText(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return fromUtf8(found->get_ref<const std::string&>());
}

// Gives 2 for 1 and 999 for 5000, so the later cast to int cannot lose anything.
qint64 clampedHeroUnits(qint64 units) {
  return std::clamp(units, HeroTilePlacement::kSmallestUnits, HeroTilePlacement::kLargestUnits);
}

HeroTilePlacement freshHeroPlacement(HeroTile tile, HeroTileState state) {
  HeroTilePlacement placement;
  placement.tile = tile;
  placement.state = state;
  return placement;
}

// A retired tile is not visible whatever its state, so neither autoPlace nor arrange moves it.
bool heroTileVisible(const HeroTilePlacement& placement) {
  return placement.state != HeroTileState::hidden && !HeroTileX::isRetired(placement.tile);
}

}  // namespace

// Casting a double outside the range of qint64 is undefined, so both ends are tested before the
// cast. NaN gives 0, and -2.5 gives -3.
qint64 saturatedPixel(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is the first double beyond the signed range.
  constexpr double kBeyond = 9223372036854775808.0;
  const double rounded = std::round(value);
  if (rounded >= kBeyond) return std::numeric_limits<qint64>::max();
  // -2^63 itself fits in the type, hence the strict comparison here and >= for the upper end.
  if (rounded < -kBeyond) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(rounded);
}

QSize HeroTilePlacement::effectiveSize() const {
  // Width and height fall back separately: a full timer with w = 5 and no h gives 5 × 1. Only
  // stored sizes are clamped, so an icon without them stays 1 × 1.
  const QSize grid = HeroTileX::gridSize(tile, state);
  return {w ? static_cast<int>(clampedHeroUnits(*w)) : grid.width(),
          h ? static_cast<int>(clampedHeroUnits(*h)) : grid.height()};
}

HeroTilePlacement HeroTilePlacement::withSize(qint64 width, qint64 height) const {
  HeroTilePlacement copy = *this;
  copy.w = clampedHeroUnits(width);
  copy.h = clampedHeroUnits(height);
  return copy;
}

Json HeroTilePlacement::toJson() const {
  Json object = Json::object();
  object["t"] = toUtf8(HeroTileX::name(tile));
  object["s"] = toUtf8(HeroTileX::stateName(state));
  // A tile with just one coordinate set counts as unplaced and writes neither, so both read back
  // as -1.
  if (isPlaced()) {
    object["x"] = x;
    object["y"] = y;
  }
  // Sizes are written as they are held, without clamping; effectiveSize applies the limits on use.
  if (w) object["w"] = *w;
  if (h) object["h"] = *h;
  return object;
}

std::optional<HeroTilePlacement> HeroTilePlacement::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  // A "t" that is not text names no kind, so the element is dropped.
  const std::optional<QString> name = heroJsonText(value, "t");
  if (!name) return std::nullopt;
  const std::optional<HeroTile> tile = HeroTileX::parse(*name);
  if (!tile) return std::nullopt;
  HeroTilePlacement placement;
  placement.tile = *tile;
  const std::optional<QString> stateName = heroJsonText(value, "s");
  const std::optional<HeroTileState> state =
      stateName ? HeroTileX::parseState(*stateName) : std::nullopt;
  // An absent or unknown state does not cost the tile its placement; it takes the kind's default
  // and keeps its position and size.
  placement.state = state ? *state : HeroTileX::defaultState(*tile);
  placement.x = heroJsonInteger(value, "x").value_or(kUnplaced);
  placement.y = heroJsonInteger(value, "y").value_or(kUnplaced);
  placement.w = heroJsonInteger(value, "w");
  placement.h = heroJsonInteger(value, "h");
  return placement;
}

HeroLayout HeroLayout::resolve(const std::optional<QString>& text) {
  std::optional<HeroLayout> layout = readable(text);
  return layout ? *std::move(layout) : defaults();
}

std::optional<HeroLayout> HeroLayout::readable(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return defaults();
  const Json list = parseLenientJson(*text);
  if (!list.is_array()) return std::nullopt;
  HeroLayout layout;
  std::set<HeroTile> seen;
  for (const Json& element : list) {
    const std::optional<HeroTilePlacement> placement = HeroTilePlacement::fromJson(element);
    // A kind is marked as seen only once its element has parsed, so an unusable element does not
    // block a later good one. Of two good elements for one kind, the first wins.
    if (!placement || !seen.insert(placement->tile).second) continue;
    // A retired kind keeps its place in the list but loses its stored state, position and size.
    layout.tiles.append(HeroTileX::isRetired(placement->tile)
                            ? freshHeroPlacement(placement->tile, HeroTileState::hidden)
                            : *placement);
  }
  // Kinds the text lacks go after the stored ones, so the stored order survives. An empty array
  // therefore gives the same list as defaults().
  for (HeroTile tile : HeroTileX::all()) {
    if (!seen.count(tile))
      layout.tiles.append(freshHeroPlacement(tile, HeroTileX::defaultState(tile)));
  }
  return layout;
}

HeroLayout HeroLayout::defaults() {
  HeroLayout layout;
  for (HeroTile tile : HeroTileX::all()) {
    layout.tiles.append(freshHeroPlacement(tile, HeroTileX::defaultState(tile)));
  }
  return layout;
}

HeroLayout HeroLayout::allDocked() {
  HeroLayout layout;
  for (HeroTile tile : HeroTileX::all()) {
    layout.tiles.append(freshHeroPlacement(tile, HeroTileState::hidden));
  }
  return layout;
}

QString HeroLayout::encode() const {
  Json list = Json::array();
  for (const HeroTilePlacement& placement : tiles) list.push_back(placement.toJson());
  return dumpJson(list);
}

QList<HeroTilePlacement> HeroLayout::placed() const {
  QList<HeroTilePlacement> visible;
  for (const HeroTilePlacement& placement : tiles) {
    if (heroTileVisible(placement)) visible.append(placement);
  }
  return visible;
}

QList<HeroTile> HeroLayout::docked() const {
  QList<HeroTile> kinds;
  for (const HeroTilePlacement& placement : tiles) {
    if (placement.state == HeroTileState::hidden && !HeroTileX::isRetired(placement.tile)) {
      kinds.append(placement.tile);
    }
  }
  return kinds;
}

HeroTileState HeroLayout::stateOf(HeroTile tile) const {
  for (const HeroTilePlacement& placement : tiles) {
    if (placement.tile == tile) return placement.state;
  }
  return HeroTileX::defaultState(tile);
}

// Position and size stay, so a tile hidden this way returns to its old spot, whereas one put away
// with dock has to be placed anew.
HeroLayout HeroLayout::setState(HeroTile tile, HeroTileState state) const {
  HeroLayout copy = *this;
  for (HeroTilePlacement& placement : copy.tiles) {
    if (placement.tile == tile) placement.state = state;
  }
  return copy;
}

HeroLayout HeroLayout::dock(HeroTile tile) const {
  HeroLayout copy = *this;
  for (HeroTilePlacement& placement : copy.tiles) {
    if (placement.tile == tile) placement = freshHeroPlacement(tile, HeroTileState::hidden);
  }
  return copy;
}

QSizeF HeroLayout::boxOf(const HeroTilePlacement& placement, const HeroTileSizes& sizes) {
  const auto measured = sizes.constFind(placement.tile);
  // A side that is zero, negative or NaN fails this test, and the box then comes from the grid
  // units.
  if (measured != sizes.constEnd() && measured->width() > 0 && measured->height() > 0) {
    return *measured;
  }
  // A full timer of 2 × 1 units gives 2 · 68 + 24 = 160 by 74 + 20 = 94 pixels.
  const QSize units = placement.effectiveSize();
  return {units.width() * double(HeroTileX::kUnitWidth) + kBoxExtraWidth,
          units.height() * double(HeroTileX::kUnitHeight) + kBoxExtraHeight};
}

HeroLayout HeroLayout::autoPlace(const HeroTileSizes& sizes, double canvasWidth) const {
  const auto needsPlacing = [](const HeroTilePlacement& placement) {
    return heroTileVisible(placement) && !placement.isPlaced();
  };
  // The negated comparison also catches a NaN width, which canvasWidth <= 0 would let through.
  if (!(canvasWidth > 0) || std::none_of(tiles.begin(), tiles.end(), needsPlacing)) return *this;
  // The last row starts at the greatest y of the placed tiles, or at 0 when there are none or they
  // all lie above it.
  double lastTop = 0;
  for (const HeroTilePlacement& placement : tiles) {
    if (heroTileVisible(placement) && placement.isPlaced()) {
      lastTop = std::max(lastTop, double(placement.y));
    }
  }
  double cursor = 0;
  double rowHeight = 0;
  for (const HeroTilePlacement& placement : tiles) {
    if (!heroTileVisible(placement) || !placement.isPlaced()) continue;
    // Tiles less than one unit height (74 pixels) above the last top belong to the last row; with
    // a top of 100, y = 60 counts and y = 26 does not.
    if (lastTop - double(placement.y) >= HeroTileX::kUnitHeight) continue;
    const QSizeF box = boxOf(placement, sizes);
    const double width = std::min(box.width(), canvasWidth);
    cursor = std::max(cursor, double(placement.x) + width + kTileGap);
    // Only the part reaching below the row's top counts: for a top of 100, a tile at y = 60 and 94
    // high adds -40 + 94 + 8 = 62.
    rowHeight = std::max(rowHeight, double(placement.y) - lastTop + box.height() + kTileGap);
  }
  HeroLayout copy = *this;
  for (HeroTilePlacement& placement : copy.tiles) {
    if (!needsPlacing(placement)) continue;
    const QSizeF box = boxOf(placement, sizes);
    const double width = std::min(box.width(), canvasWidth);
    // On a canvas 400 wide with one 160 × 94 tile at the origin, the next such tile goes to x =
    // 168. The one after would end at 336 + 160 = 496, so it wraps to x = 0, y = 102.
    if (cursor > 0 && cursor + width > canvasWidth) {
      cursor = 0;
      lastTop += rowHeight;
      rowHeight = 0;
    }
    placement.x = saturatedPixel(cursor);
    placement.y = saturatedPixel(lastTop);
    rowHeight = std::max(rowHeight, box.height() + kTileGap);
    cursor += width + kTileGap;
  }
  return copy;
}

HeroLayout HeroLayout::arrange(const HeroTileSizes& sizes, double canvasWidth) const {
  if (!(canvasWidth > 0)) return *this;
  // Positions in the list of the visible placements, in reading order.
  QList<qsizetype> order;
  for (qsizetype i = 0; i < tiles.size(); ++i) {
    if (heroTileVisible(tiles[i])) order.append(i);
  }
  // Sorting indexes leaves the list order itself alone, which encode and docked depend on. The
  // stable sort keeps tiles that compare equal in list order.
  std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
    return _readingOrder(tiles[a], tiles[b]) < 0;
  });
  HeroLayout copy = *this;
  double rowTop = 0;
  double rowHeight = 0;
  double cursor = 0;
  for (const qsizetype index : order) {
    HeroTilePlacement& placement = copy.tiles[index];
    const QSizeF box = boxOf(placement, sizes);
    // Capping the width at the canvas lets a wider tile fit an empty row, where it sits alone.
    const double width = std::min(box.width(), canvasWidth);
    if (cursor > 0 && cursor + width > canvasWidth) {
      rowTop += rowHeight;
      rowHeight = 0;
      cursor = 0;
    }
    placement.x = saturatedPixel(cursor);
    placement.y = saturatedPixel(rowTop);
    rowHeight = std::max(rowHeight, box.height() + kTileGap);
    cursor += width + kTileGap;
  }
  return copy;
}

int HeroLayout::_readingOrder(const HeroTilePlacement& a, const HeroTilePlacement& b) {
  // Waiting tiles come after the placed ones; two with both coordinates at -1 compare equal.
  if (a.isPlaced() != b.isPlaced()) return a.isPlaced() ? -1 : 1;
  // Rows are bands of 74 pixels, so small differences in height do not matter: y = 10 and y = 70
  // share band 0 and x decides, while y = 80 is in band 1.
  const qint64 bandA = a.y / HeroTileX::kUnitHeight;
  const qint64 bandB = b.y / HeroTileX::kUnitHeight;
  if (bandA != bandB) return bandA < bandB ? -1 : 1;
  if (a.x != b.x) return a.x < b.x ? -1 : 1;
  return 0;
}

}  // namespace nolvex
