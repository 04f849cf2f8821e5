// The block palette: accent hue by state and pack, palette rows, ink.

#include <gtest/gtest.h>

#include "theme/BuiltInThemePacks.h"
#include "theme/ColorMath.h"
#include "widgets/timeline/BlockPalette.h"

namespace nolvex {
namespace {

// Checks the two steps that colour a timeline block: resolveAccentHue picks a hue from the block's
// own colour, its tone and the theme pack, and computePalette builds fill rows, outline, shadows
// and ink from a look and a hue. The palette tests hand kOwn straight to computePalette, so a
// wrong hue choice cannot disturb them. Expected values are mostly written as the mixes
// themselves, which shows the share of each colour.
constexpr QRgb kOwn = 0xFF3366CC;

// Only brightness and background differ from the dark set; the other colours stay those of
// darkDefault().
TarpinColors lightColors() {
  TarpinColors colors = TarpinColors::darkDefault();
  colors.brightness = Brightness::light;
  colors.background = 0xFFFAF8F5;
  return colors;
}

// The look holds the addresses of colors and pack, so both must stay alive for as long as the look
// is used.
BlockLook lookOf(BlockTone tone, const ThemePack& pack, const TarpinColors& colors,
                 bool narrow = false) {
  return {kOwn, tone, &colors, &pack, narrow};
}

TEST(BlockPaletteTest, HueByStateAndPackStrength) {
  const TarpinColors& dark = TarpinColors::darkDefault();
  ThemePack plain;
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::completed, plain, dark)), 0xFF44C488u);
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::failed, plain, dark)), 0xFFD95B6Eu);
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::live, plain, dark)), kOwn);

  ThemePack based;
  based.blockBase = 0xFF000000;
  // The strength moves the hue in stages: at 0 a base colour has no effect, at 0.4 the own colour
  // goes a tenth of the way to the base, and at 0.52 it goes 0.55 of the way to the accent instead
  // of the base.
  based.blockBaseStrength = 0;
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::live, based, dark)), kOwn);
  based.blockBaseStrength = 0.4;
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::live, based, dark)), lerpRgb(kOwn, 0xFF000000, 0.1));
  based.blockBaseStrength = 0.52;
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::live, based, dark)),
            lerpRgb(kOwn, dark.accent, 0.55));
  // An accent set by the pack takes the place of the theme's accent in the same mix.
  based.blockAccent = 0xFFFFFFFF;
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::live, based, dark)),
            lerpRgb(kOwn, 0xFFFFFFFF, 0.55));
  // Finished and failed blocks ignore the pack, even at a strength that recolours live ones.
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::completed, based, dark)), dark.success);
  EXPECT_EQ(resolveAccentHue(lookOf(BlockTone::failed, based, dark)), dark.danger);
}

TEST(BlockPaletteTest, NarrowBlocksUseTheNarrowRowsWithoutShadowsInEveryStyle) {
  const TarpinColors& dark = TarpinColors::darkDefault();
  for (const BlockVisualStyle style :
       {BlockVisualStyle::classic, BlockVisualStyle::neonCyber, BlockVisualStyle::brushedMetal}) {
    ThemePack pack;
    pack.blockStyle = style;
    const BlockPalette narrow = computePalette(lookOf(BlockTone::live, pack, dark, true), kOwn);
    EXPECT_TRUE(narrow.shadows.empty());
    EXPECT_EQ(narrow.top, lerpRgb(dark.raised, kOwn, 0.54));
    EXPECT_EQ(narrow.outline, atAlpha(kOwn, 0.72));
    // The wide block of the same style must have shadows; otherwise the empty list above could
    // come from the style and not from the narrow width.
    EXPECT_FALSE(computePalette(lookOf(BlockTone::live, pack, dark, false), kOwn).shadows.empty());
  }
}

TEST(BlockPaletteTest, DarkClassicRowsFollowLiveness) {
  const TarpinColors& dark = TarpinColors::darkDefault();
  const ThemePack pack;
  const BlockPalette live = computePalette(lookOf(BlockTone::live, pack, dark), kOwn);
  EXPECT_EQ(live.top, lerpRgb(kOwn, 0xFFFFFFFF, 0.1));
  EXPECT_EQ(live.bottom, lerpRgb(kOwn, 0xFF000000, 0.1));
  ASSERT_EQ(live.shadows.size(), 1u);
  EXPECT_EQ(live.shadows[0].blur, 8);
  // The hue is the same as for the live block, so the tone alone switches the row: the fill now
  // starts from the raised surface with 26 percent of the hue, and the shadow blur shrinks from 8
  // to 5.
  const BlockPalette done = computePalette(lookOf(BlockTone::completed, pack, dark), kOwn);
  EXPECT_EQ(done.top, lerpRgb(dark.raised, kOwn, 0.26));
  EXPECT_EQ(done.shadows[0].color, atAlpha(0xFF000000, 0.28));
  EXPECT_EQ(done.shadows[0].blur, 5);
}

TEST(BlockPaletteTest, NeonShadowsGlowOnlyWhileLive) {
  const TarpinColors& dark = TarpinColors::darkDefault();
  ThemePack pack;
  pack.blockStyle = BlockVisualStyle::neonCyber;
  EXPECT_EQ(computePalette(lookOf(BlockTone::live, pack, dark), kOwn).shadows.size(), 2u);
  EXPECT_EQ(computePalette(lookOf(BlockTone::failed, pack, dark), kOwn).shadows.size(), 1u);
}

TEST(BlockPaletteTest, InkIsDarkOnBrightBlocksAndLightOnDarkOnes) {
  const TarpinColors light = lightColors();
  const ThemePack pack;
  // Tone, pack and hue are equal in both checks, so the colour set alone decides between dark ink
  // tinted by the hue and the fixed light ink.
  EXPECT_EQ(computePalette(lookOf(BlockTone::live, pack, light), kOwn).ink,
            lerpRgb(kOwn, 0xFF140D1A, 0.78));
  EXPECT_EQ(computePalette(lookOf(BlockTone::live, pack, TarpinColors::darkDefault()), kOwn).ink,
            0xFFF6F5F2u);
}

TEST(BlockPaletteTest, LightKawaiiRowsAreStronger) {
  const TarpinColors light = lightColors();
  ThemePack pack;
  pack.blockStyle = BlockVisualStyle::kawaiiCandy;
  const BlockPalette p = computePalette(lookOf(BlockTone::live, pack, light), kOwn);
  // The fill starts from white, not from the raised surface, and takes 22 percent of the hue.
  EXPECT_EQ(p.top, lerpRgb(0xFFFFFFFF, kOwn, 0.22));
  EXPECT_EQ(p.outline, atAlpha(kOwn, 0.62));
  EXPECT_EQ(p.shadows[0].offset, QPointF(0, 2.5));
}

}  // namespace
}  // namespace nolvex
