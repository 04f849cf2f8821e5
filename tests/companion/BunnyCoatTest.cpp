/*
 * Checks the bunny's coat colour twice over: first the plain colour functions, then the providers
 * that combine settings, tuning and theme pack. The fixture routes three app providers to the
 * state cells below, so a test sets a cell and reads a derived provider, which recomputes because
 * the override watches the cell. A coat reaches the screen by two paths: as a hue shift measured
 * against the pack's accent, and as accents written into the theme colours. A previewed coat goes
 * ahead of the stored one in both, but the companion's own blended coat follows the stored colour
 * alone.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "state/ambience/AmbienceCells.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/companion/CompanionSettingsCells.h"
#include "support/AppFixture.h"
#include "theme/BunnyCoat.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/draw/ColorMatrix.h"

namespace nolvex {
namespace {

// Stand-ins for the settings, the tuning and the active pack, set by each test.
const StateCell<CompanionSettings> shownCompanionSettings{"shownCompanionSettings",
                                                          [](Ref&) { return CompanionSettings(); }};
const StateCell<AmbientTuning> shownAmbientTuning{"shownAmbientTuning",
                                                  [](Ref&) { return AmbientTuning::defaults(); }};
const StateCell<ThemePack> shownThemePack{"shownThemePack", [](Ref&) { return ThemePack(); }};

// Lightness is fixed at one half, where saturation has its full range. The result is rounded to
// 8-bit channels, which is why the tests that read a hue or saturation back allow a tolerance.
QRgb hslColour(int hue, double saturation = 0.8) {
  return QColor::fromHslF(hue / 360.0f, static_cast<float>(saturation), 0.5f).rgba();
}

// Without an accent the pack carries no colours at all, which is how a test reaches the fallback
// accent.
ThemePack packWith(const QString& id, std::optional<QRgb> accent,
                   std::optional<QRgb> iconTint = std::nullopt) {
  ThemePack pack;
  pack.id = id;
  pack.iconTint = iconTint;
  if (accent) {
    TarpinColors colours = TarpinColors::darkDefault();
    colours.accent = *accent;
    pack.colors = colours;
  }
  return pack;
}

class BunnyCoatCells : public testing::AppFixture {
 protected:
  BunnyCoatCells() {
    container().overrideFactory(companionSettingsProvider,
                                [](Ref& ref) { return ref.watch(shownCompanionSettings); });
    container().overrideFactory(ambientTuningProvider,
                                [](Ref& ref) { return ref.watch(shownAmbientTuning); });
    container().overrideFactory(activeThemePackProvider,
                                [](Ref& ref) { return ref.watch(shownThemePack); });
  }

  // Reads the current settings first so that only the colour changes and anything else a test
  // stored is kept.
  void storeCoat(QRgb colour) {
    CompanionSettings settings = container().read(shownCompanionSettings);
    settings.colour = colour;
    container().set(shownCompanionSettings, settings);
  }
  // Starts from a blank tuning, so each call replaces the whole tuning; an empty value leaves the
  // choice to the theme.
  void tuneBunny(std::optional<bool> bunny) {
    AmbientTuning tuning;
    tuning.bunny = bunny;
    container().set(shownAmbientTuning, tuning);
  }
  void usePack(const ThemePack& pack) { container().set(shownThemePack, pack); }
  double shift() { return container().read(bunnyHueShiftProvider); }
};

TEST(BunnyCoatColour, TellsWhichCoatsHaveAHue) {
  EXPECT_FALSE(coatHasHue(kDefaultBunnyCoat));
  EXPECT_FALSE(coatHasHue(0xFF808080));
  // The limit lies between saturations 0.11 and 0.13: below it a coat counts as grey, whatever its
  // nominal hue.
  EXPECT_FALSE(coatHasHue(hslColour(200, 0.11)));
  EXPECT_TRUE(coatHasHue(hslColour(200, 0.13)));
  EXPECT_TRUE(coatHasHue(0xFF4C8BF5));
  // Qt reports the hue of a grey as negative, so a plain 0 here shows that greys are handled
  // apart.
  EXPECT_DOUBLE_EQ(hslHueDegrees(0xFF808080), 0.0);
  EXPECT_NEAR(hslHueDegrees(0xFF00FF00), 120.0, 0.01);
}

// The shift is the first hue less the second, brought within half a turn: 350 − 10 = 340 becomes
// −20, and 10 − 350 = −340 becomes 20. Swapping the arguments flips the sign.
TEST(BunnyCoatColour, ShiftsHuesTheShortWayRound) {
  EXPECT_NEAR(hueShiftBetween(hslColour(350), hslColour(10)), -20, 0.01);
  EXPECT_NEAR(hueShiftBetween(hslColour(10), hslColour(350)), 20, 0.01);
  EXPECT_NEAR(hueShiftBetween(hslColour(90), hslColour(30)), 60, 0.01);
}

TEST(BunnyCoatColour, RotatesHuesLikeTheStandardMatrix) {
  for (const double degrees : {0.0, 360.0}) {
    const AmbientColorMatrix m = hueRotateFilter(degrees);
    const AmbientColorMatrix identity = ColorMatrix::identity().m;
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], identity[i], 1e-6) << degrees;
  }
  // The matrix has four rows of five, so 0, 6 and 12 are the red, green and blue diagonal. At 180°
  // the cosine is −1 and the sine drops out, so the first entry is 0.213 − 0.787 = −0.574.
  const AmbientColorMatrix half = hueRotateFilter(180);
  EXPECT_NEAR(half[0], -0.574, 1e-9);
  EXPECT_NEAR(half[6], 0.430, 1e-9);
  EXPECT_NEAR(half[12], -0.856, 1e-9);
  EXPECT_EQ((std::array<double, 5>{half[15], half[16], half[17], half[18], half[19]}),
            (std::array<double, 5>{0, 0, 0, 1, 0}));
  // The fifth entry of a row is a constant offset; a hue rotation adds none.
  for (const int offset : {4, 9, 14}) EXPECT_EQ(half[static_cast<std::size_t>(offset)], 0.0);
}

TEST(BunnyCoatColour, RotatesAnImageThroughTheDrawingKitFilter) {
  QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
  image.setPixel(0, 0, 0xFFFF0000);
  image.setPixel(1, 0, 0xFF808080);
  applyColorFilter(image, ColorMatrix{hueRotateFilter(120)});
  EXPECT_GT(qGreen(image.pixel(0, 0)), qRed(image.pixel(0, 0)));
  // Each colour row sums to 1, so a pixel with equal channels keeps its value apart from rounding.
  EXPECT_NEAR(qRed(image.pixel(1, 0)), 0x80, 1);
}

TEST(BunnyCoatColour, BlendsTheCoatTowardTheTint) {
  const QRgb blue = 0xFF4C8BF5;
  EXPECT_EQ(companionCoatFor(blue, std::nullopt), blue);
  EXPECT_EQ(companionCoatFor(blue, blue), blue);
  // 0x4C + 0.28 × (0xFF − 0x4C) = 76 + 50.12, so 126; 0x8B → 139 − 38.92 = 100.08, so 100.
  EXPECT_EQ(companionCoatFor(blue, 0xFFFF0000), qRgba(126, 100, 176, 255));
  // Alpha is blended like the other channels: 0.28 × 255 = 71.4, so 71.
  EXPECT_EQ(qAlpha(companionCoatFor(0x00000000, 0xFF000000)), 71);
}

TEST(BunnyCoatColour, ColoursTheAccentsDeepAndTheSecondAccentLight) {
  struct Case {
    double saturation;
    double deepSaturation;
  };
  // The deep shade's saturation is held within 0.35 … 0.85; the light one keeps the coat's.
  const Case cases[] = {{0.95, 0.85}, {0.2, 0.35}, {0.6, 0.6}};
  const TarpinColors& base = TarpinColors::darkDefault();
  for (const Case& c : cases) {
    const TarpinColors coated = coatAccents(base, hslColour(200, c.saturation));
    const QColor accent = QColor::fromRgba(coated.accent);
    EXPECT_NEAR(accent.hslHueF() * 360, 200, 1) << c.saturation;
    EXPECT_NEAR(accent.hslSaturationF(), c.deepSaturation, 0.01) << c.saturation;
    EXPECT_NEAR(accent.lightnessF(), 0.45, 0.01) << c.saturation;
    EXPECT_EQ(coated.playhead, coated.accent);
    const QColor light = QColor::fromRgba(coated.accent2);
    // The coat itself went through 8-bit channels.
    EXPECT_NEAR(light.hslSaturationF(), c.saturation, 0.02) << c.saturation;
    EXPECT_NEAR(light.lightnessF(), 0.8, 0.01) << c.saturation;
    // Copying just the three accent fields onto the base and comparing everything proves that no
    // other theme colour was touched.
    EXPECT_EQ(coated, base.copyWith(coated.accent, coated.accent2, coated.playhead));
  }
}

TEST_F(BunnyCoatCells, ShowTheBunnyByTuningElseOnTheBunnyTheme) {
  struct OnCase {
    std::optional<bool> tuning;
    const char* themeId;
    bool on;
  };
  // A set tuning wins over the theme in both directions; only an unset one looks at the pack's id,
  // and then only "bunny" turns the bunny on.
  const OnCase cases[] = {
      {false, "bunny", false},       {true, "bunny", true},           {true, "winter", true},
      {std::nullopt, "bunny", true}, {std::nullopt, "winter", false}, {std::nullopt, "", false},
  };
  for (const OnCase& c : cases) {
    tuneBunny(c.tuning);
    usePack(packWith(c.themeId, std::nullopt));
    EXPECT_EQ(container().read(bunnyOnProvider), c.on) << c.themeId;
  }
}

TEST_F(BunnyCoatCells, FollowThePreviewThenTheStoredColourOnly) {
  storeCoat(0xFF112233);
  int changes = 0;
  // The coat was stored before subscribing, so the count starts at zero. Setting the preview and
  // clearing it are the two changes expected at the end.
  auto subscription = container().subscribe(bunnyCoatProvider, [&](QRgb) { ++changes; });
  EXPECT_EQ(container().read(bunnyCoatProvider), 0xFF112233u);
  CompanionSettings other = container().read(shownCompanionSettings);
  // Adding one guarantees that the settings really differ, so the count staying at zero shows that
  // the coat provider does not notify when its own colour is unchanged.
  other.bunnyChat = other.bunnyChat + 1;
  container().set(shownCompanionSettings, other);
  EXPECT_EQ(changes, 0);
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>(0xFF4C8BF5));
  EXPECT_EQ(container().read(bunnyCoatProvider), 0xFF4C8BF5u);
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>());
  EXPECT_EQ(container().read(bunnyCoatProvider), 0xFF112233u);
  EXPECT_EQ(changes, 2);
}

TEST_F(BunnyCoatCells, ShiftTheHueOnlyForAShownColouredCoat) {
  tuneBunny(true);
  usePack(packWith("winter", hslColour(10)));
  storeCoat(hslColour(350));
  EXPECT_NEAR(shift(), -20, 0.01);
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>(hslColour(40)));
  EXPECT_NEAR(shift(), 30, 0.01);
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>());
  usePack(packWith("winter", std::nullopt));
  // The pack has no accent now, so the fallback's hue is subtracted instead. The −360 is the wrap
  // to the short way round, needed because the plain difference is over 180.
  EXPECT_NEAR(shift(), 350 - hslHueDegrees(kFallbackBunnyAccent) - 360, 0.01);
  storeCoat(kDefaultBunnyCoat);
  EXPECT_EQ(shift(), 0.0);
  storeCoat(0xFF4C8BF5);
  EXPECT_NE(shift(), 0.0);
  // The coat still has a hue here; hiding the bunny alone brings the shift back to zero.
  tuneBunny(false);
  EXPECT_EQ(shift(), 0.0);
}

TEST_F(BunnyCoatCells, BlendTheStoredCoatTowardThePacksIconTint) {
  storeCoat(0xFF4C8BF5);
  usePack(packWith("winter", std::nullopt));
  EXPECT_EQ(container().read(companionCoatProvider), 0xFF4C8BF5u);
  usePack(packWith("winter", std::nullopt, 0xFFFF0000));
  EXPECT_EQ(container().read(companionCoatProvider), qRgba(126, 100, 176, 255));
  // Black would darken the blend visibly if the preview were used, so the unchanged result shows
  // that only the stored coat counts.
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>(0xFF000000));
  EXPECT_EQ(container().read(companionCoatProvider), qRgba(126, 100, 176, 255));
}

TEST_F(BunnyCoatCells, AShownColouredCoatColoursTheThemesAccentsAndPlayhead) {
  QObject root;
  // The link from coat to theme colours is made by this call, so it comes before any coat is set.
  // The pack cell keeps its blank default, which has no colours, and the dark default palette is
  // therefore the base.
  followBunnyAccents(container(), &root);
  const TarpinColors& pack = TarpinColors::darkDefault();
  const auto shown = [&] { return container().read(themeColorsProvider).target(); };
  const QRgb red = hslColour(0, 0.7);
  struct Case {
    const char* name;
    std::optional<bool> bunny;
    QRgb coat;
    bool coloured;
  };
  const Case cases[] = {{"bunny on, red coat", true, red, true},
                        {"cream coat", true, kDefaultBunnyCoat, false},
                        {"grey coat", true, hslColour(200, 0.1), false},
                        {"bunny off", false, red, false}};
  for (const Case& c : cases) {
    tuneBunny(c.bunny);
    storeCoat(c.coat);
    const TarpinColors expected = c.coloured ? coatAccents(pack, c.coat) : pack;
    EXPECT_EQ(shown(), expected) << c.name;
  }
  // A coat under preview colours them too, and they return with the preview's end.
  tuneBunny(true);
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>(hslColour(120)));
  EXPECT_EQ(shown(), coatAccents(pack, hslColour(120)));
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>());
  // The red comes from the last row of the table, which stored it while the bunny was off;
  // reordering the rows changes what is expected here.
  EXPECT_EQ(shown(), coatAccents(pack, red));
}

}  // namespace
}  // namespace nolvex
