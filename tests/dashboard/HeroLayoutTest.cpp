/*
 * Tests the hero layout as a plain value: reading and writing its stored text, changing single
 * tiles, and computing positions. Reading is forgiving, so damaged entries are repaired or dropped
 * one by one and a resolved layout holds each of the 32 kinds. The operations return a new layout
 * and leave their input alone, which lets a test derive several results from one start. The last
 * test covers the JSON reader that keeps one oversized number from spoiling the whole text.
 */
#include <gtest/gtest.h>

#include <QPoint>
#include <limits>

#include "core/LenientJson.h"
#include "models/dashboard/HeroLayout.h"

namespace nolvex {
namespace {

// A missing tile is reported without stopping the test, so the caller goes on with an empty
// placement and may report further failures that follow from the first.
HeroTilePlacement placementOf(const HeroLayout& layout, HeroTile tile) {
  for (const HeroTilePlacement& placement : layout.tiles) {
    if (placement.tile == tile) return placement;
  }
  ADD_FAILURE() << "no placement of " << HeroTileX::name(tile).toStdString();
  return {};
}

TEST(HeroTileKinds, DeclarationOrderNamesAndRetiredKinds) {
  ASSERT_EQ(HeroTileX::all().size(), 32u);
  EXPECT_EQ(HeroTileX::name(HeroTileX::all().front()), "timer");
  EXPECT_EQ(HeroTileX::name(HeroTileX::all().back()), "teamStatus");
  EXPECT_EQ(HeroTileX::label(HeroTile::dayLoad), "Today's load");
  EXPECT_EQ(HeroTileX::iconName(HeroTile::pins), "push_pin");
  EXPECT_EQ(HeroTileX::iconStyle(HeroTile::pins), HeroIconStyle::outlined);
  EXPECT_EQ(HeroTileX::fullSize(HeroTile::nowNext), QSize(10, 2));
  EXPECT_EQ(HeroTileX::gridSize(HeroTile::quotes, HeroTileState::icon), QSize(1, 1));
  // Hidden has no size of its own and gives the full 6 by 5; only the icon state shrinks a tile to
  // one cell.
  EXPECT_EQ(HeroTileX::gridSize(HeroTile::quotes, HeroTileState::hidden), QSize(6, 5));
  int retired = 0;
  for (HeroTile tile : HeroTileX::all()) {
    retired += HeroTileX::isRetired(tile) ? 1 : 0;
    EXPECT_EQ(HeroTileX::parse(HeroTileX::name(tile)), tile);
  }
  EXPECT_EQ(retired, 5);
  // Names are matched with exact case, so a stored "Timer" would count as an unknown kind.
  EXPECT_EQ(HeroTileX::parse("Timer"), std::nullopt);
  EXPECT_EQ(HeroTileX::parse(""), std::nullopt);
}

TEST(HeroLayoutResolve, UnreadableTextGivesTheDefaults) {
  const HeroLayout defaults = HeroLayout::defaults();
  // Even an empty but valid list counts as the defaults, because kinds that are not stored are
  // filled in with their default state.
  for (const std::optional<QString>& text :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("[]"),
        std::optional<QString>("{}"), std::optional<QString>("x"), std::optional<QString>("[5]")}) {
    EXPECT_EQ(HeroLayout::resolve(text), defaults) << text.value_or("(none)").toStdString();
  }
  const QString encoded = defaults.encode();
  // Pins the exact text: "t" before "s", no blanks, and no position keys for tiles that have none.
  EXPECT_TRUE(encoded.startsWith(R"([{"t":"timer","s":"full"},{"t":"focused","s":"hidden"},)"));
  EXPECT_EQ(encoded.count("{"), 32);
  EXPECT_FALSE(encoded.contains(' '));
  EXPECT_EQ(HeroLayout::allDocked().encode().count(R"("s":"hidden")"), 32);
}

TEST(HeroLayoutResolve, ResizedTileReencodesByteForByte) {
  // The size 8 by 6 differs from the kind's own 6 by 5, so it has to be written out. The 31 kinds
  // not stored follow after it.
  const QString quotes = R"({"t":"quotes","s":"full","x":176,"y":0,"w":8,"h":6})";
  const HeroLayout layout = HeroLayout::resolve("[" + quotes + "]");
  ASSERT_EQ(layout.tiles.size(), 32);
  EXPECT_EQ(layout.tiles.front().tile, HeroTile::quotes);
  EXPECT_TRUE(layout.encode().startsWith("[" + quotes + ","));
}

TEST(HeroLayoutResolve, StoredEdgeCases) {
  // Eleven elements go in. The second timer and the element with kind 7 are dropped, so nine
  // remain at indexes 0 to 8 and the missing kinds start at 9.
  const HeroLayout layout = HeroLayout::resolve(QStringLiteral(
      R"([{"t":"timer","s":"icon","x":10,"y":20},{"t":"timer","s":"full","x":99,"y":99},)"
      R"({"t":"storage","s":"full","x":0,"y":0},{"t":"level","s":"full","x":40},)"
      R"({"t":"pins","s":"huge"},{"t":"quotes","s":"full","x":1.0,"y":0,"w":1,"h":5000},)"
      R"({"t":7},{"t":"habits","s":"full","x":100000000000000000000,"y":5},)"
      R"({"t":"moodboard","s":"full","x":1099511627776,"y":0},)"
      R"({"t":"trend","s":"full","x":4,"y":1e400},{"t":"dayLoad","s":"full","x":3,"y":4}])"));
  ASSERT_EQ(layout.tiles.size(), 32);
  // The first timer wins; the stored order comes first, retired storage keeps its place.
  EXPECT_EQ(layout.tiles[0], (HeroTilePlacement{HeroTile::timer, HeroTileState::icon, 10, 20}));
  // A retired kind is forced to hidden and loses its position, although the text says full at 0,
  // 0.
  EXPECT_EQ(layout.tiles[1], (HeroTilePlacement{HeroTile::storage, HeroTileState::hidden}));
  EXPECT_EQ(layout.tiles[2].tile, HeroTile::level);
  // "x" without "y" reads unplaced and is written back without either key.
  EXPECT_EQ(layout.tiles[2].x, 40);
  EXPECT_EQ(layout.tiles[2].y, -1);
  EXPECT_EQ(dumpJson(layout.tiles[2].toJson()), R"({"t":"level","s":"full"})");
  // An unknown state is the kind's default.
  EXPECT_EQ(layout.tiles[3].state, HeroTileState::hidden);
  // The fallback depends on the kind: the same sort of unknown state made pins hidden above and
  // makes the timer full here.
  EXPECT_EQ(HeroLayout::resolve(R"([{"t":"timer","s":"?"}])").stateOf(HeroTile::timer),
            HeroTileState::full);
  // A fraction is not an integer; sizes are clamped on use, not on read.
  const HeroTilePlacement quotes = layout.tiles[4];
  EXPECT_EQ(quotes.x, -1);
  EXPECT_EQ(quotes.w, 1);
  // The stored 1 by 5000 stays in the placement and is limited to 2 by 999 only when asked for its
  // size.
  EXPECT_EQ(quotes.effectiveSize(), QSize(2, 999));
  // An element whose kind is not text is dropped.
  EXPECT_EQ(layout.tiles[5].tile, HeroTile::habits);
  // An integer beyond 64 bits reads unplaced rather than wrapped.
  EXPECT_EQ(layout.tiles[5].x, -1);
  EXPECT_EQ(layout.tiles[5].y, 5);
  // A huge integer is kept and written back unchanged.
  EXPECT_EQ(layout.tiles[6].x, 1099511627776LL);
  EXPECT_TRUE(dumpJson(layout.tiles[6].toJson()).contains(R"("x":1099511627776,"y":0)"));
  // A number beyond doubles spoils only its own tile.
  EXPECT_EQ(layout.tiles[7].tile, HeroTile::trend);
  EXPECT_EQ(layout.tiles[7].y, -1);
  EXPECT_EQ(layout.tiles[7].state, HeroTileState::full);
  EXPECT_EQ(layout.tiles[8], (HeroTilePlacement{HeroTile::dayLoad, HeroTileState::full, 3, 4}));
  // Missing kinds follow in declaration order.
  EXPECT_EQ(layout.tiles[9].tile, HeroTile::focused);
}

TEST(HeroLayoutOperations, SizesStatesAndDocking) {
  HeroTilePlacement quotes{HeroTile::quotes, HeroTileState::full, 176, 0};
  EXPECT_EQ(quotes.withSize(1, 1).w, 2);
  EXPECT_EQ(quotes.withSize(1, 1).h, 2);
  quotes = quotes.withSize(8, 6);
  HeroLayout layout = HeroLayout::defaults();
  // Indexing by the enum value works because the defaults list the kinds in declaration order; a
  // layout read from stored text may have another order.
  layout.tiles[static_cast<int>(HeroTile::quotes)] = quotes;

  const HeroLayout icon = layout.setState(HeroTile::quotes, HeroTileState::icon);
  // Turning a tile into an icon keeps its chosen size and position, so it can be opened again as
  // it was.
  EXPECT_EQ(placementOf(icon, HeroTile::quotes).effectiveSize(), QSize(8, 6));
  EXPECT_EQ(placementOf(icon, HeroTile::quotes).x, 176);

  const HeroLayout docked = layout.dock(HeroTile::quotes);
  EXPECT_EQ(placementOf(docked, HeroTile::quotes),
            (HeroTilePlacement{HeroTile::quotes, HeroTileState::hidden}));
  const HeroLayout back = docked.setState(HeroTile::quotes, HeroTileState::full);
  // Docking has erased the chosen 8 by 6, so the tile comes back with the size of its kind.
  EXPECT_EQ(placementOf(back, HeroTile::quotes).effectiveSize(), QSize(6, 5));
  EXPECT_TRUE(docked.docked().contains(HeroTile::quotes));
  // Retired kinds are hidden as well, but must not be offered among the docked ones.
  EXPECT_FALSE(docked.docked().contains(HeroTile::storage));
  // The input is left untouched.
  EXPECT_EQ(placementOf(layout, HeroTile::quotes), quotes);

  // An empty layout answers with the default state of the kind instead of failing.
  EXPECT_EQ(HeroLayout{}.stateOf(HeroTile::dailyStreak), HeroTileState::full);
  EXPECT_EQ(HeroLayout{}.stateOf(HeroTile::pins), HeroTileState::hidden);
  // These three count as placed by their state alone, as the defaults give them no coordinates
  // yet.
  EXPECT_EQ(HeroLayout::defaults().placed().size(), 3);
}

TEST(HeroLayoutGeometry, BoxesComeFromUnitsUnlessMeasured) {
  const HeroTilePlacement timer{HeroTile::timer, HeroTileState::full};
  EXPECT_EQ(HeroLayout::boxOf(timer, {}), QSizeF(160, 94));
  EXPECT_EQ(HeroLayout::boxOf({HeroTile::quotes, HeroTileState::icon}, {}), QSizeF(92, 94));
  // A measured box with a width of zero is ignored as a whole, its height of 50 included, and the
  // box computed from units is used.
  EXPECT_EQ(HeroLayout::boxOf(timer, {{HeroTile::timer, QSizeF(0, 50)}}), QSizeF(160, 94));
  EXPECT_EQ(HeroLayout::boxOf(timer, {{HeroTile::timer, QSizeF(30, 50)}}), QSizeF(30, 50));
}

TEST(HeroLayoutGeometry, AutoPlaceJoinsTheLastRowAndWraps) {
  struct Case {
    double width;
    QList<QPoint> expected;
  };
  // Boxes are 160 wide and 94 high with a gap of 8, so the second tile starts at 168 and the third
  // at 336. The third ends at 336 + 160 = 496, which just fits the first width; at 400 it wraps to
  // y 94 + 8 = 102. With a width of 0 the tiles stay unplaced at -1.
  const QList<Case> cases = {
      {496, {{0, 0}, {168, 0}, {336, 0}}},
      {400, {{0, 0}, {168, 0}, {0, 102}}},
      {0, {{-1, -1}, {-1, -1}, {-1, -1}}},
  };
  const QList<HeroTile> waiting = {HeroTile::timer, HeroTile::dailyStreak, HeroTile::taskStreaks};
  for (const Case& c : cases) {
    const HeroLayout placed = HeroLayout::defaults().autoPlace({}, c.width);
    for (int i = 0; i < waiting.size(); ++i) {
      const HeroTilePlacement p = placementOf(placed, waiting[i]);
      EXPECT_EQ(QPoint(int(p.x), int(p.y)), c.expected[i]) << "W " << c.width << " tile " << i;
    }
  }
  // A tile of a damaged row far out saturates instead of overflowing.
  HeroLayout far = HeroLayout::defaults();
  far.tiles[0].x = std::numeric_limits<qint64>::max();
  far.tiles[0].y = std::numeric_limits<qint64>::max();
  const HeroLayout placed = far.autoPlace({}, 400);
  EXPECT_EQ(placementOf(placed, HeroTile::dailyStreak).x, 0);
  // The row below would lie at the largest value plus 94 and 8, which a signed integer cannot
  // hold, so y stays at the limit.
  EXPECT_EQ(placementOf(placed, HeroTile::dailyStreak).y, std::numeric_limits<qint64>::max());
}

TEST(HeroLayoutGeometry, ArrangeFollowsReadingOrder) {
  const HeroTilePlacement a{HeroTile::timer, HeroTileState::full, 300, 80};
  const HeroTilePlacement b{HeroTile::dailyStreak, HeroTileState::full, 10, 140};
  const HeroTilePlacement c{HeroTile::taskStreaks, HeroTileState::full, 500, 73};
  const HeroTilePlacement waiting{HeroTile::level, HeroTileState::full};
  // Rows are bands of y, not distances between two tiles: a and b lie 60 apart yet share a row, so
  // the smaller x puts b first, while c is just 7 above a and still belongs to an earlier row.
  EXPECT_GT(HeroLayout::_readingOrder(a, b), 0);
  EXPECT_LT(HeroLayout::_readingOrder(c, b), 0);
  // Tiles without a position sort after those that have one, and two of them compare equal, as a
  // consistent sort order requires.
  EXPECT_LT(HeroLayout::_readingOrder(a, waiting), 0);
  EXPECT_EQ(HeroLayout::_readingOrder(waiting, waiting), 0);

  HeroLayout layout = HeroLayout::defaults();
  // Level takes the timer's slot and the timer takes level's, so each kind still appears once
  // while the list order differs from the reading order.
  layout.tiles[0] = waiting;  // level first in the list, waiting
  layout.tiles[static_cast<int>(HeroTile::level)] = a;
  layout.tiles[static_cast<int>(HeroTile::dailyStreak)] = b;
  layout.tiles[static_cast<int>(HeroTile::taskStreaks)] = c;
  const HeroLayout arranged = layout.arrange({}, 10000);
  EXPECT_EQ(placementOf(arranged, HeroTile::taskStreaks).x, 0);
  EXPECT_EQ(placementOf(arranged, HeroTile::dailyStreak).x, 168);
  EXPECT_EQ(placementOf(arranged, HeroTile::timer).x, 336);
  EXPECT_EQ(placementOf(arranged, HeroTile::level).x, 504);
  // Only the coordinates change; the order of the list stays as it was.
  EXPECT_EQ(arranged.tiles[0].tile, HeroTile::level);
  // Without any width there is nothing to lay out, so the input comes back unchanged.
  EXPECT_EQ(layout.arrange({}, 0), layout);
  // Rows wrap below the tallest box of the row before; hidden tiles stay as they were.
  const HeroLayout narrow = layout.arrange({{HeroTile::dailyStreak, QSizeF(100, 130)}}, 400);
  EXPECT_EQ(placementOf(narrow, HeroTile::taskStreaks).x, 0);
  EXPECT_EQ(placementOf(narrow, HeroTile::dailyStreak).x, 168);
  EXPECT_EQ(placementOf(narrow, HeroTile::timer).x, 0);
  EXPECT_EQ(placementOf(narrow, HeroTile::timer).y, 138);
  EXPECT_EQ(placementOf(narrow, HeroTile::level).x, 168);
  EXPECT_EQ(placementOf(narrow, HeroTile::level).y, 138);
  EXPECT_EQ(placementOf(narrow, HeroTile::pins), placementOf(layout, HeroTile::pins));
}

TEST(LenientJson, OverflowingNumbersReadAsInfinity) {
  // Mixes overflow in both signs and both spellings of the exponent with the same digits inside
  // quotes, which must stay text, and with a number too small for a double, which becomes zero.
  const Json value = parseLenientJson(std::string_view(R"([1e400,-2E+999,"1e400",1e-400,7])"));
  ASSERT_TRUE(value.is_array());
  EXPECT_EQ(value[0].get<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(value[1].get<double>(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(value[2], "1e400");
  EXPECT_EQ(value[3].get<double>(), 0.0);
  EXPECT_EQ(value[4], 7);
  // Being lenient about large numbers does not extend to broken structure: the unclosed list is
  // still discarded.
  EXPECT_TRUE(parseLenientJson(std::string_view("[1e400")).is_discarded());
  // Ordinary text that happens to spell this phrase must come back as text and not as infinity.
  EXPECT_EQ(parseLenientJson(std::string_view(R"(["nolvex-overflowing-number+"])"))[0],
            "nolvex-overflowing-number+");
}

}  // namespace
}  // namespace nolvex
