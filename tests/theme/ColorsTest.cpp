/*
 * Checks the colour roles, the blending of two colour sets, the scheme derived from a set, and the
 * contrast in the built-in packs. The expected values are mostly literal ARGB numbers, so a
 * deliberate change of palette has to be made here too. Blending runs from darkDefault to
 * lightSet, whereas the scheme tests alter copies of darkDefault to reach the cases where ink and
 * paper are too close to help.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "theme/BuiltInThemePacks.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "theme/TarpinScheme.h"

namespace nolvex {
namespace {

// Differs from darkDefault in background, text, brightness and task colours, so a blend between
// the two has something to show in each of these. The other roles stay equal at both ends.
TarpinColors lightSet() {
  TarpinColors c = TarpinColors::darkDefault();
  c.background = 0xFFFFFFFF;
  c.text = 0xFF101010;
  c.brightness = Brightness::light;
  c.taskColors.fill(0xFF123456);
  return c;
}

TEST(TarpinColorsTest, DarkDefaultHoldsTheDocumentedRoles) {
  const TarpinColors& c = TarpinColors::darkDefault();
  EXPECT_EQ(c.background, 0xFF020202u);
  EXPECT_EQ(c.grid, 0x14201E1Au);
  EXPECT_EQ(c.focus, 0xFFF3EDE0u);
  EXPECT_EQ(c.taskColors[7], 0xFFEC4899u);
  EXPECT_EQ(c.glass, 0x1AFFFFFFu);
  EXPECT_TRUE(c.isDark());
}

TEST(TarpinColorsTest, LerpInterpolatesColoursTakesTaskColoursAndFlipsBrightnessHalfWay) {
  const TarpinColors a = TarpinColors::darkDefault();
  const TarpinColors b = lightSet();

  const TarpinColors start = a.lerp(b, 0.0);
  EXPECT_EQ(start.background, a.background);
  EXPECT_EQ(start.taskColors, b.taskColors);  // always the other's, even at 0
  EXPECT_EQ(start.brightness, Brightness::dark);

  EXPECT_EQ(a.lerp(b, 0.49).brightness, Brightness::dark);
  EXPECT_EQ(a.lerp(b, 0.5).brightness, Brightness::light);
  // NaN compares false with everything, so it must land on the same side as 0.5 and above, giving
  // the other set's brightness.
  EXPECT_EQ(a.lerp(b, std::nan("")).brightness, Brightness::light);

  const TarpinColors half = a.lerp(b, 0.5);
  EXPECT_EQ(qRed(half.background), 129);  // 2 + (255 - 2) / 2, rounded
  EXPECT_EQ(a.lerp(b, 1.0), b);
}

TEST(TarpinColorsTest, CopyWithReplacesOnlyTheAccentsAndPlayhead) {
  const TarpinColors& a = TarpinColors::darkDefault();
  // nullopt keeps the current value, which is why accent2 is expected unchanged between two
  // replaced colours.
  const TarpinColors copy = a.copyWith(0xFF111111, std::nullopt, 0xFF333333);
  EXPECT_EQ(copy.accent, 0xFF111111u);
  EXPECT_EQ(copy.accent2, a.accent2);
  EXPECT_EQ(copy.playhead, 0xFF333333u);
  // Comparing with a hand-edited copy covers the whole set, so a role changed by accident fails
  // too.
  TarpinColors expected = a;
  expected.accent = copy.accent;
  expected.playhead = copy.playhead;
  EXPECT_EQ(copy, expected);
}

TEST(TarpinSchemeTest, InkPaperAndReadableColours) {
  const TarpinColors& c = TarpinColors::darkDefault();
  EXPECT_EQ(TarpinScheme::ink(c), c.background);
  EXPECT_EQ(TarpinScheme::paper(c), c.text);
  const TarpinScheme scheme = TarpinScheme::of(c);
  EXPECT_EQ(scheme.onPrimary, c.background);
  EXPECT_GT(contrastRatio(scheme.onPrimary, c.accent), 3.0);
  EXPECT_EQ(scheme.primaryContainer, lerpRgb(c.raised, c.accent, 0.18));
  EXPECT_EQ(scheme.surfaceDim, c.background);
  EXPECT_EQ(scheme.outline, c.border);

  // A mid grey reaches 3:1 with neither ink nor paper when both sit near it.
  TarpinColors flat = c;
  flat.background = 0xFF808080;
  flat.text = 0xFF909090;
  // Against 888888 black reaches about 5.9:1 and white 3.5:1, so black is the answer. Against
  // 5A5A5A it is about 3:1 for black and 6.9:1 for white, so white is.
  EXPECT_EQ(TarpinScheme::onColor(flat, 0xFF888888), 0xFF000000u);
  EXPECT_EQ(TarpinScheme::onColor(flat, 0xFF5A5A5A), 0xFFFFFFFFu);

  // Equal luminance: text is the ink.
  TarpinColors same = c;
  same.background = 0xFF777777;
  same.text = 0xFF777777;
  EXPECT_EQ(TarpinScheme::ink(same), same.text);
}

TEST(TarpinSchemeTest, GameColoursWrapByAbsoluteValue) {
  // The sign is dropped before the palette is indexed: -3 gives the entry of 3, and 8 comes round
  // to the entry of 0.
  EXPECT_EQ(gameColorFor(3), 0xFF6BCB77u);
  EXPECT_EQ(gameColorFor(-3), 0xFF6BCB77u);
  EXPECT_EQ(gameColorFor(8), gameColorFor(0));
  EXPECT_EQ(gameColorFor(0), 0xFFFF5C7Au);
}

TEST(PackColorSetsTest, EveryBuiltInSetKeepsTextReadableOnItsSurfaces) {
  for (const ThemePack& pack : builtInThemePacks()) {
    // Adds the pack's id to a failure message, as the loop runs the same checks for each pack.
    SCOPED_TRACE(pack.id.toStdString());
    const TarpinColors& c = pack.colorsOrDefault();
    // Both text colours need 4.5:1 on three surfaces, while the accent needs 3:1 and is measured
    // on the background alone.
    for (QRgb surface : {c.background, c.surface, c.raised}) {
      EXPECT_GE(contrastRatio(c.text, surface), 4.5);
      EXPECT_GE(contrastRatio(c.textSecondary, surface), 4.5);
    }
    EXPECT_GE(contrastRatio(c.accent, c.background), 3.0);
  }
}

}  // namespace
}  // namespace nolvex
