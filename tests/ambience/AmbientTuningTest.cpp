// The ambient tuning: how stored text reads field by field, what is written back, copies, the
// default test and the hue and saturation colour matrix.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "theme/AmbientTuning.h"

namespace nolvex {
namespace {

// Drives the tuning from stored text to fields, back to text, through partial copies and into a
// colour matrix. Reading is forgiving: a bad field normally falls back to its own default, and
// text that is no object gives a default tuning. Writing omits most fields that still hold their
// defaults, so an encoded tuning must decode to an equal one. Copies take just the fields named in
// AmbientTuningChanges, which lets the tests here alter one setting at a time.
AmbientTuning readTuning(const char* text) {
  return decodeAmbientTuning(QString::fromUtf8(text));
}

TEST(AmbientTuningRead, TextThatIsNoObjectGivesTheDefaults) {
  EXPECT_EQ(decodeAmbientTuning(std::nullopt), AmbientTuning());
  for (const char* text : {"", "[]", "{", "5", "\"opacity\"", "null", "not json"}) {
    EXPECT_EQ(readTuning(text), AmbientTuning()) << text;
  }
}

TEST(AmbientTuningRead, NumbersAreClampedAndWrongTypesFallBack) {
  // Two rules meet here: a number out of range moves to the nearest limit (opacity 1.5 to 1, hue
  // -20 to 0), while a wrong type gives the default (saturation "2" to 1, not 2). The waveSpeed of
  // 2 is in range and stays.
  const AmbientTuning read =
      readTuning(R"({"opacity":1.5,"hue":-20,"saturation":"2","waveSpeed":2,"mono":false})");
  EXPECT_EQ(read.opacity, 1.0);
  EXPECT_EQ(read.hue, 0.0);
  EXPECT_EQ(read.saturation, 1.0);
  EXPECT_EQ(read.waveSpeed, 2.0);
  EXPECT_FALSE(read.mono);
  EXPECT_EQ(readTuning(R"({"hue":400,"saturation":5,"waveSpeed":-1})").hue, 360.0);
  EXPECT_EQ(readTuning(R"({"saturation":5})").saturation, 2.0);
  EXPECT_EQ(readTuning(R"({"waveSpeed":9})").waveSpeed, 3.0);
  // Null counts as a wrong type, so it gives the default 1 and not the lower limit.
  EXPECT_EQ(readTuning(R"({"waveSpeed":null})").waveSpeed, 1.0);
}

TEST(AmbientTuningRead, AnOverflowingNumberResetsOnlyItsField) {
  for (const char* key : {"opacity", "hue", "saturation", "waveSpeed"}) {
    // 1e400 is beyond the range of a double. The two other keys hold non-default values to show
    // that they survive next to the bad number.
    const std::string text = std::string(R"({")") + key + R"(":1e400,"mono":false,"clock24h":true})";
    const AmbientTuning read = decodeAmbientTuning(QString::fromStdString(text));
    SCOPED_TRACE(key);
    // Setting mono and clock24h back leaves a tuning equal to the defaults, so the overflowing
    // field itself was reset. Hue shows the difference from clamping: it reads 0, where a clamp
    // would give 360.
    EXPECT_EQ(read.copyWith({.mono = true, .clock24h = false}), AmbientTuning());
    EXPECT_FALSE(read.mono);
    EXPECT_TRUE(read.clock24h);
  }
  // The default opacity equals its upper limit, so only the negative overflow can tell a reset (1)
  // from a clamp (0).
  EXPECT_EQ(readTuning(R"({"opacity":-1e400})").opacity, 1.0);
}

TEST(AmbientTuningRead, AnInfiniteIdleTimeoutSpoilsTheWholeText) {
  // The one field that cannot be rounded: the whole text reads as the defaults.
  EXPECT_EQ(readTuning(R"({"idleClockTimeoutSeconds":1e400,"mono":false})"), AmbientTuning());
  // Neither the sign nor the place of the key matters: a mono already read before it is lost too.
  EXPECT_EQ(readTuning(R"({"mono":false,"idleClockTimeoutSeconds":-1e400})"), AmbientTuning());
}

TEST(AmbientTuningRead, IdleTimeoutRoundsHalvesAwayAndClamps) {
  // The number is rounded and kept within 10 to 3600; a wrong type gives 60. 10.5 becomes 11,
  // where rounding halves to even would give 10. 1e300 is huge but still finite, so it clamps to
  // 3600 instead of spoiling the text as 1e400 does.
  const struct {
    const char* stored;
    int seconds;
  } cases[] = {{"5", 10},    {"4000", 3600}, {"59.5", 60},  {"29.4", 29},  {"10.5", 11},
               {"\"30\"", 60}, {"true", 60},   {"null", 60},  {"-7", 10},    {"3600.4", 3600},
               {"1e300", 3600}};
  for (const auto& c : cases) {
    const std::string text = std::string(R"({"idleClockTimeoutSeconds":)") + c.stored + "}";
    EXPECT_EQ(decodeAmbientTuning(QString::fromStdString(text)).idleClockTimeoutSeconds, c.seconds)
        << c.stored;
  }
}

TEST(AmbientTuningRead, TextsBoolsAndStylesByTheirRules) {
  // Style names match by exact case, and anything else becomes "glass".
  const struct {
    const char* stored;
    const char* style;
  } styles[] = {{"\"Minimal\"", "glass"},   {"\"bold\"", "bold"},   {"\"minimal\"", "minimal"},
                {"\"editorial\"", "editorial"}, {"\"glass\"", "glass"}, {"7", "glass"}};
  for (const auto& c : styles) {
    const std::string text = std::string(R"({"clockStyle":)") + c.stored + "}";
    EXPECT_EQ(decodeAmbientTuning(QString::fromStdString(text)).clockStyle,
              QString::fromLatin1(c.style))
        << c.stored;
  }
  // An empty override means no override, the same as a missing key.
  EXPECT_FALSE(readTuning(R"({"particleOverride":""})").particleOverride);
  EXPECT_FALSE(readTuning(R"({"soundOverride":3})").soundOverride);
  EXPECT_EQ(readTuning(R"({"soundOverride":"rain"})").soundOverride, QStringLiteral("rain"));
  // No conversion between types: the string "false" is not a bool, so mono keeps its default of
  // true.
  EXPECT_TRUE(readTuning(R"({"staticWallpaper":1,"mono":"false"})").mono);
  // This field is optional, so the check is that it holds no value, not that it holds false.
  EXPECT_FALSE(readTuning(R"({"bunny":"no"})").bunny);

  // A stored value the writer would leave out still reads, and is not written back.
  const AmbientTuning themed = readTuning(R"({"useThemeBackground":true})");
  EXPECT_TRUE(themed.useThemeBackground);
  EXPECT_EQ(encodeAmbientTuning(themed),
            R"({"opacity":1.0,"hue":0.0,"saturation":1.0,"waveSpeed":1.0,"mono":true})");
}

TEST(AmbientTuningWrite, KeysOnlyUnderTheirConditionsInOrder) {
  // The first five keys are written even at their defaults, and whole doubles keep their ".0".
  // Both matter to the exact text comparison.
  EXPECT_EQ(encodeAmbientTuning(AmbientTuning()),
            R"({"opacity":1.0,"hue":0.0,"saturation":1.0,"waveSpeed":1.0,"mono":true})");
  EXPECT_EQ(encodeAmbientTuning(AmbientTuning::stillDefaults()),
            R"({"opacity":1.0,"hue":0.0,"saturation":1.0,"waveSpeed":1.0,"mono":true,)"
            R"("staticWallpaper":true,"useThemeParticles":false})");

  // All eighteen fields are moved off their defaults, so every key has to appear. The literal
  // below fixes their order as well, which a writer that sorted its keys would fail.
  AmbientTuning every;
  every.opacity = 0.35;
  every.hue = 360;
  every.saturation = 0.1;
  every.waveSpeed = 2;
  every.mono = false;
  every.useThemeBackground = false;
  every.staticWallpaper = true;
  every.useThemeParticles = false;
  every.particleOverride = QStringLiteral("koiPond");
  every.useThemeSound = true;
  every.soundOverride = QStringLiteral("cafeMurmur");
  every.clockWidgetEnabled = false;
  every.idleClockAutoFullscreen = false;
  every.idleClockTimeoutSeconds = 300;
  every.clockStyle = QStringLiteral("bold");
  every.clock24h = true;
  every.clockShowSeconds = true;
  every.bunny = false;
  const QString text = encodeAmbientTuning(every);
  EXPECT_EQ(text,
            R"({"opacity":0.35,"hue":360.0,"saturation":0.1,"waveSpeed":2.0,"mono":false,)"
            R"("useThemeBackground":false,"staticWallpaper":true,"useThemeParticles":false,)"
            R"("particleOverride":"koiPond","useThemeSound":true,"soundOverride":"cafeMurmur",)"
            R"("clockWidgetEnabled":false,"idleClockAutoFullscreen":false,)"
            R"("idleClockTimeoutSeconds":300,"clockStyle":"bold","clock24h":true,)"
            R"("clockShowSeconds":true,"bunny":false})");
  EXPECT_EQ(decodeAmbientTuning(text), every);

  // A missing "bunny" stays none and is not written; a stored false comes back as false.
  EXPECT_FALSE(readTuning("{}").bunny);
  // Comparing the optional with false passes only when a value is present, so this differs from
  // the empty case above.
  EXPECT_EQ(readTuning(R"({"bunny":false})").bunny, false);
  EXPECT_TRUE(encodeAmbientTuning(readTuning(R"({"bunny":false})")).contains("\"bunny\":false"));
}

TEST(AmbientTuningCopy, GivenFieldsReplaceAndTheClearFlagsWin) {
  AmbientTuning base;
  base.bunny = true;
  base.soundOverride.emplace(QStringLiteral("rain"));
  // The value and its clear flag are given together, and the flag wins.
  const AmbientTuning cleared =
      base.copyWith({.particleOverride = QStringLiteral("koiPond"), .clearParticleOverride = true});
  EXPECT_FALSE(cleared.particleOverride);
  EXPECT_EQ(cleared.bunny, true) << "a copy without bunny keeps the old value";
  EXPECT_EQ(cleared.soundOverride, QStringLiteral("rain"));

  // Fields not named keep the base's values. The style "x" passes through here, although reading
  // it from stored text would give "glass".
  const AmbientTuning changed = base.copyWith(
      {.hue = 90, .soundOverride = QStringLiteral("ocean"), .clockStyle = QStringLiteral("x")});
  EXPECT_EQ(changed.hue, 90.0);
  EXPECT_EQ(changed.soundOverride, QStringLiteral("ocean"));
  EXPECT_EQ(changed.clockStyle, QStringLiteral("x")) << "a copy checks nothing";
  EXPECT_FALSE(base.copyWith({.clearSoundOverride = true}).soundOverride);
  EXPECT_EQ(base.copyWith({.bunny = false}).bunny, false);
}

TEST(AmbientTuningCopy, IsDefaultLooksAtAllEighteenFields) {
  EXPECT_TRUE(AmbientTuning().isDefault());
  // Nineteen changes for eighteen fields, as opacity comes twice. NaN is there because it is
  // unequal to every number, so a tuning holding it must not pass for the default. A new field
  // needs its own row here.
  const AmbientTuningChanges changes[] = {
      {.opacity = std::numeric_limits<double>::quiet_NaN()},
      {.opacity = 0.99},
      {.hue = 1},
      {.saturation = 0},
      {.waveSpeed = 0},
      {.mono = false},
      {.useThemeBackground = false},
      {.staticWallpaper = true},
      {.useThemeParticles = false},
      {.particleOverride = QStringLiteral("snow")},
      {.useThemeSound = true},
      {.soundOverride = QStringLiteral("rain")},
      {.clockWidgetEnabled = false},
      {.idleClockAutoFullscreen = false},
      {.idleClockTimeoutSeconds = 61},
      {.clockStyle = QStringLiteral("minimal")},
      {.clock24h = true},
      {.clockShowSeconds = true},
      {.bunny = false},
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    EXPECT_FALSE(AmbientTuning().copyWith(changes[i]).isDefault()) << "change " << i;
  }
  EXPECT_FALSE(AmbientTuning::stillDefaults().isDefault());
}

// The matrix is stored row by row with five columns, so row 2 begins at index 10.
void expectRow(const AmbientColorMatrix& m, int row, std::array<double, 5> want, double within) {
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(m[static_cast<std::size_t>(row * 5 + j)], want[static_cast<std::size_t>(j)], within)
        << "row " << row << " column " << j;
  }
}

TEST(AmbientTuningColorFilter, NoneOnlyAtTheNeutralSettings) {
  EXPECT_FALSE(AmbientTuning().colorFilter());
  // Opacity and mono play no part in the colour filter.
  EXPECT_FALSE(AmbientTuning().copyWith({.opacity = 0.2, .mono = false}).colorFilter());
  // The neutral test is exact: the smallest turn of the hue already yields a matrix.
  EXPECT_TRUE(AmbientTuning().copyWith({.hue = 1e-9}).colorFilter());

  // A full turn is not treated as neutral, though its matrix is the identity to within the
  // rounding of sine and cosine.
  const auto full = AmbientTuning().copyWith({.hue = 360}).colorFilter();
  ASSERT_TRUE(full);
  for (int i = 0; i < 4; ++i) {
    std::array<double, 5> identity{};
    identity[static_cast<std::size_t>(i)] = 1;
    expectRow(*full, i, identity, 1e-12);
  }
}

TEST(AmbientTuningColorFilter, SaturationFirstThenHueRotation) {
  const auto half = AmbientTuning().copyWith({.hue = 180}).colorFilter();
  ASSERT_TRUE(half);
  // At 180 degrees the cosine is -1 and the sine 0, so each entry is its luminance weight minus
  // the rest: 0.213 - 0.787 = -0.574, 0.715 + 0.715 = 1.430 and 0.072 + 0.072 = 0.144.
  expectRow(*half, 0, {-0.574, 1.430, 0.144, 0, 0}, 1e-9);

  const auto grey = AmbientTuning().copyWith({.saturation = 0}).colorFilter();
  ASSERT_TRUE(grey);
  // With no saturation the three colour rows are the same luminance weights. They add up to 1, so
  // white stays white.
  for (int row = 0; row < 3; ++row) expectRow(*grey, row, {0.213, 0.715, 0.072, 0, 0}, 1e-15);

  const auto vivid = AmbientTuning().copyWith({.saturation = 2}).colorFilter();
  ASSERT_TRUE(vivid);
  expectRow(*vivid, 0, {0.213 + 0.787 * 2, 0.715 * (1 - 2), 0.072 * (1 - 2), 0, 0}, 1e-12);
  expectRow(*vivid, 0, {1.787, -0.715, -0.072, 0, 0}, 1e-12);
  expectRow(*vivid, 1, {-0.213, 1.285, -0.072, 0, 0}, 1e-12);
  expectRow(*vivid, 2, {-0.213, -0.715, 1.928, 0, 0}, 1e-12);

  // Grey then rotated stays grey: the hue rotation keeps luminance, so the order shows.
  const auto greyTurned = AmbientTuning().copyWith({.hue = 90, .saturation = 0}).colorFilter();
  ASSERT_TRUE(greyTurned);
  for (int row = 0; row < 3; ++row) expectRow(*greyTurned, row, {0.213, 0.715, 0.072, 0, 0}, 1e-12);

  // Alpha passes through unchanged, with no rounding allowed.
  for (const auto& m : {*half, *grey, *vivid, *greyTurned}) expectRow(m, 3, {0, 0, 0, 1, 0}, 0);
}

}  // namespace
}  // namespace nolvex
