// Texture tiles: where a run of a tile's columns shows the same pixels as a run from another start,
// so that blocks whose ends lie over either share one image of their end.

#include <gtest/gtest.h>

#include <QImage>

#include "theme/BlockTextureKind.h"
#include "widgets/timeline/TextureTiles.h"

namespace nolvex {
namespace {

bool sameColumns(const QImage& tile, int a, int b, int count) {
  for (int i = 0; i < count; ++i) {
    for (int y = 0; y < tile.height(); ++y) {
      if (tile.pixel((a + i) % tile.width(), y) != tile.pixel((b + i) % tile.width(), y)) {
        return false;
      }
    }
  }
  return true;
}

TEST(TextureTilesTest, AnAlikeStartShowsExactlyTheSamePixelsAndComesFirst) {
  struct Case {
    const char* name;
    BlockTextureKind kind;
    double height;
    int count;
    bool repeats;  // whether some run is alike to an earlier one
  };
  const Case cases[] = {
      {"dot grid", BlockTextureKind::dotGrid, 52, 18, true},
      {"stripes", BlockTextureKind::stripe, 52, 18, true},
      {"hatch", BlockTextureKind::hatch, 40, 20, true},
      {"facets", BlockTextureKind::facet, 52, 18, true},
      {"grain", BlockTextureKind::grain, 52, 18, false},
      {"one column", BlockTextureKind::dotGrid, 30, 1, true},
  };
  for (const Case& c : cases) {
    TextureTiles tiles;
    const QImage tile = tiles.tile(c.kind, 0xFFFFFFFF, 0.2, c.height)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int shared = 0;
    for (int start = 0; start < TextureTiles::kTileWidth; ++start) {
      const int alike = tiles.firstAlike(c.kind, 0xFFFFFFFF, 0.2, c.height, start, c.count);
      ASSERT_LE(alike, start) << c.name;
      EXPECT_TRUE(sameColumns(tile, alike, start, c.count)) << c.name << " from " << start;
      for (int earlier = 0; earlier < alike; ++earlier) {
        ASSERT_FALSE(sameColumns(tile, earlier, start, c.count))
            << c.name << " from " << start << " is alike to " << earlier << " already";
      }
      if (alike != start) ++shared;
      // Starts past the tile's width wrap around.
      EXPECT_EQ(
          tiles.firstAlike(c.kind, 0xFFFFFFFF, 0.2, c.height, start + TextureTiles::kTileWidth,
                           c.count),
          alike);
    }
    EXPECT_EQ(shared > 0, c.repeats) << c.name;
  }
}

TEST(TextureTilesTest, AlikeStartsFollowTheColourStrengthAndHeightOfTheTile) {
  TextureTiles tiles;
  // A tile of another colour, strength or height is looked at afresh; each answer holds for its
  // own tile.
  const struct {
    QRgb color;
    double opacity;
    double height;
  } looks[] = {{0xFFFFFFFF, 0.2, 52}, {0xFF000000, 0.2, 52}, {0xFFFFFFFF, 0.1, 52},
               {0xFFFFFFFF, 0.2, 31}};
  for (const auto& look : looks) {
    const QImage tile = tiles.tile(BlockTextureKind::wave, look.color, look.opacity, look.height)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int start = 0; start < TextureTiles::kTileWidth; start += 7) {
      const int alike =
          tiles.firstAlike(BlockTextureKind::wave, look.color, look.opacity, look.height, start, 16);
      EXPECT_TRUE(sameColumns(tile, alike, start, 16)) << start;
    }
  }
}

}  // namespace
}  // namespace nolvex
