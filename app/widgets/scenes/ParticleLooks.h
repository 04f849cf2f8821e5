#pragma once
// The counts, seeds, colours, sizes and opacities of the particle layers, as data. The motion of
// each layer (its speeds, sways and periods) stands with its formula in the layer's routine.

#include <QRgb>
#include <array>

namespace nolvex::scene {

// Falling, rising and drifting particles.

struct SakuraPetalsLook {
  int count = 36;
  int seed = 531;
  std::array<QRgb, 3> colors{0xFFFFF7FA, 0xFFFF9EC0, 0xFFFFC1D8};
  double opacity = 0.78;
};
inline constexpr SakuraPetalsLook kSakuraPetalsLook{};

struct MapleLeavesLook {
  int count = 30;
  int seed = 1731;
  std::array<QRgb, 4> colors{0xFFFF6B35, 0xFFE03E2D, 0xFFFFB240, 0xFFD95829};
  double opacity = 0.8;
};
inline constexpr MapleLeavesLook kMapleLeavesLook{};

struct SnowflakesLook {
  int count = 64;
  int seed = 1831;
  QRgb haloColor = 0xFFE0F5FF;
  // Flakes larger than this radius get a halo of haloScale times their radius.
  double haloFrom = 2.6;
  double haloScale = 1.4;
  double haloOpacity = 0.55;
  double haloBlur = 3;
  QRgb flakeColor = 0xFFFFFFFF;
};
inline constexpr SnowflakesLook kSnowflakesLook{};

struct DandelionsLook {
  int count = 28;
  int seed = 1631;
  QRgb stemColor = 0xFF4F8A6E;
  double stemOpacity = 0.45;
  double stemWidth = 0.8;
  QRgb headColor = 0xFFFFFFFF;
};
inline constexpr DandelionsLook kDandelionsLook{};

// A glow under a core, both at shares of the layer's pulse.
struct GlowCoreLook {
  QRgb glowColor;
  double glowRadius;
  double glowOpacity;
  double glowBlur;
  QRgb coreColor;
  double coreRadius;
  double coreOpacity;
};

struct GoldenPollenLook {
  int count = 32;
  int seed = 1531;
  // Radii as multiples of the grain's size.
  GlowCoreLook grain{0xFFFFE79E, 2.4, 0.32, 4, 0xFFFFFCF0, 0.8, 0.72};
};
inline constexpr GoldenPollenLook kGoldenPollenLook{};

struct CandySparklesLook {
  int count = 34;
  int seed = 1401;
  std::array<QRgb, 5> colors{0xFFFF5EB2, 0xFFA26BFF, 0xFF3CD9B5, 0xFFFF9B6A, 0xFFFFFFFF};
  double starScale = 1.6;
  double starOpacity = 0.72;
  double heartScale = 0.95;
  double heartOpacity = 0.55;
  double dotOpacity = 0.28;
  // The dot's white gloss: its radius and offset up and left as shares of the dot's size.
  double glossScale = 0.3;
  double glossOffset = 0.3;
  double glossOpacity = 0.75;
};
inline constexpr CandySparklesLook kCandySparklesLook{};

struct PastelHeartsLook {
  int count = 28;
  int seed = 1001;
  std::array<QRgb, 4> colors{0xFFFF75B5, 0xFFFF9FD0, 0xFFFFC499, 0xFFFFFFFF};
  double starScale = 1.35;
  double starOpacity = 1.1;
  double dotScale = 1.6;
  double dotOpacity = 0.45;
  double dotBlur = 4;
};
inline constexpr PastelHeartsLook kPastelHeartsLook{};

struct PearlBubblesLook {
  int bubbleCount = 30;
  int bubbleSeed = 821;
  int glintCount = 20;
  int glintSeed = 831;
  QRgb bubbleColor = 0xFF9EFFF7;
  double bubbleOpacity = 0.1;
  QRgb ringColor = 0xFFA6FFF8;
  double ringOpacity = 0.34;
  double ringWidth = 0.9;
  // The white highlight: radius and offset up and left as shares of the bubble's radius.
  double highlightScale = 0.26;
  double highlightOffset = 0.34;
  double highlightOpacity = 0.65;
  QRgb glintColor = 0xFF7CF8EE;
  double glintRadius = 1.5;
  double glintOpacity = 0.48;
};
inline constexpr PearlBubblesLook kPearlBubblesLook{};

struct EmbersLook {
  int count = 44;
  int seed = 341;
  // Every third ember burns pale; the rest orange.
  QRgb paleColor = 0xFFFFE58A;
  QRgb hotColor = 0xFFFF8C2E;
  double glowScale = 2.8;
  double glowOpacity = 0.28;
  double glowBlur = 4;
  double heat = 0.85;
};
inline constexpr EmbersLook kEmbersLook{};

struct CrystalDustLook {
  int count = 46;
  int seed = 601;
  std::array<QRgb, 4> colors{0xFFFFC2F2, 0xFF8FF7FF, 0xFFFFF0B8, 0xFFD8B5FF};
  double starScale = 1.9;
  double starOpacity = 0.82;
  double glowScale = 1.4;
  double glowOpacity = 0.22;
  double glowBlur = 4;
  double coreScale = 0.48;
  double coreOpacity = 0.78;
};
inline constexpr CrystalDustLook kCrystalDustLook{};

struct WarmDustLook {
  int count = 34;
  int seed = 1101;
  // Radii as multiples of the mote's size.
  GlowCoreLook mote{0xFFFFC978, 3, 0.16, 4.5, 0xFFFFE7B8, 0.85, 0.65};
};
inline constexpr WarmDustLook kWarmDustLook{};

// Rain drawn as slanted streaks.

// A layer of streaks: streak i is `lengthBase + lengthSpread r2` long, falls at
// `speedBase + speedSpread r1`, is placed across `width + span` and leans left by `lean` of
// its height. Its strength is `opacityBase + opacitySpread r5`, its width
// `widthBase + widthSpread r6`. Its colour is colors[i mod cycle]. A fading streak is painted
// with a gradient from nothing at its top end to its strength at its bottom end; a plain one
// in its colour at its strength.
struct StreakLook {
  int count;
  int seed;
  double lengthBase, lengthSpread;
  double speedBase, speedSpread;
  double span;
  double lean;
  double opacityBase, opacitySpread;
  double widthBase, widthSpread;
  bool fades;
  int cycle;
  std::array<QRgb, 9> colors;
};

inline constexpr StreakLook kStormRainStreaks{
    62, 1921, 18, 32, 175, 210, 140, 0.16, 0.1, 0.22, 0.8, 0.6, false, 1, {0xFFBBD6FF}};

inline constexpr QRgb kNoirRainPale = 0xFFE0CDD2;
inline constexpr StreakLook kNoirRainStreaks{
    54,   921, 16, 28, 155, 195, 120, 0.12, 0.08, 0.18, 0.8, 0, true, 6,
    {0xFFFF4D5E, kNoirRainPale, kNoirRainPale, kNoirRainPale, kNoirRainPale, kNoirRainPale}};

// The same seeds as the noir rain: its first 54 streaks share their lengths, starts and places.
inline constexpr QRgb kSkylineRainPale = 0xFFC8D6E8;
inline constexpr StreakLook kSkylineRainStreaks{
    56,   921, 16, 28, 160, 200, 120, 0.12, 0.08, 0.18, 0.8, 0, true, 9,
    {0xFFF5C518, kSkylineRainPale, kSkylineRainPale, kSkylineRainPale, kSkylineRainPale,
     kSkylineRainPale, kSkylineRainPale, kSkylineRainPale, kSkylineRainPale}};

inline constexpr QRgb kNeonRainPale = 0xFFDDE8FF;
inline constexpr StreakLook kNeonRainStreaks{
    48,   121, 14, 28, 135, 180, 140, 0.14, 0.12, 0.24, 0.75, 0.7, true, 5,
    {0xFF56EEFF, 0xFFFF6EB8, kNeonRainPale, kNeonRainPale, kNeonRainPale}};

struct NeonDropsLook {
  int count = 20;
  int seed = 131;
  QRgb color = 0xFFA8D8FF;
  double opacity = 0.14;
  double glossScale = 0.34;
  double glossOffset = 0.28;
  double glossOpacity = 0.48;
};
inline constexpr NeonDropsLook kNeonDropsLook{};

// Hovering lights.

struct StarlightLook {
  int count = 82;
  int seed = 201;
  std::array<QRgb, 4> colors{0xFFFFFFFF, 0xFFB5ECFF, 0xFFFFE7BA, 0xFFD6C2FF};
  // Every glintEvery-th star carries a four-pointed glint.
  int glintEvery = 11;
  double glintScale = 4.2;
  double glintOpacity = 0.55;
  // One shooting star every 1/rate scene seconds, crossing in `shootShare` of that period.
  double shootRate = 0.16;
  double shootShare = 0.24;
  QRgb shootHead = 0xFFFFFFFF;
  double shootHeadOpacity = 0.85;
  QRgb shootTail = 0xFF38E8FF;
  double shootTailX = 62;
  double shootTailY = 24;
  double shootWidth = 1.6;
};
inline constexpr StarlightLook kStarlightLook{};

struct LanternFirefliesLook {
  int dotCount = 40;
  int dotSeed = 431;
  QRgb dotColor = 0xFFE4F7FF;
  double dotOpacity = 0.65;
  int lanternCount = 24;
  int lanternSeed = 441;
  // Every third lantern glows green, the rest gold.
  QRgb greenColor = 0xFF5CF5A8;
  QRgb goldColor = 0xFFFFDF6B;
  double glowRadius = 6.5;
  double glowOpacity = 0.24;
  double glowBlur = 5;
  double coreRadius = 1.8;
  double coreOpacity = 0.88;
};
inline constexpr LanternFirefliesLook kLanternFirefliesLook{};

struct ForestFirefliesLook {
  int count = 28;
  int seed = 1241;
  QRgb greenColor = 0xFFA8FF9E;
  QRgb yellowColor = 0xFFE8FF8A;
  double glowRadius = 8;
  double glowOpacity = 0.22;
  double glowBlur = 6;
  double coreRadius = 1.7;
  double coreOpacity = 0.85;
};
inline constexpr ForestFirefliesLook kForestFirefliesLook{};

struct MoonMistLook {
  int starCount = 36;
  int starSeed = 1301;
  QRgb starColor = 0xFFD6E3FF;
  double starOpacity = 0.45;
  int moteCount = 14;
  int moteSeed = 1311;
  QRgb moteColor = 0xFFFFD599;
  double moteRadius = 2.2;
  double moteOpacity = 0.28;
  double moteBlur = 2.5;
};
inline constexpr MoonMistLook kMoonMistLook{};

// Layers drawn with strokes.

struct SummerBreezeLook {
  int birdCount = 6;
  int birdSeed = 731;
  QRgb birdColor = 0xFF1F4B7A;
  double birdOpacity = 0.42;
  double birdWidth = 1.4;
  int dotCount = 18;
  int dotSeed = 741;
  QRgb dotColor = 0xFFFFFFFF;
  double dotOpacity = 0.45;
};
inline constexpr SummerBreezeLook kSummerBreezeLook{};

struct KoiRipplesLook {
  int count = 5;
  int seed = 840;
  int ringsPerSource = 2;
  // Each further ring follows the one before by this share of the source's period.
  double ringLag = 0.15;
  QRgb color = 0xFFFFFFFF;
  double opacity = 0.35;
  double width = 1.2;
};
inline constexpr KoiRipplesLook kKoiRipplesLook{};

struct CafeSteamLook {
  int wispCount = 6;
  int wispPoints = 11;
  QRgb wispColor = 0xFFFFEAD2;
  double wispOpacity = 0.07;
  double wispBlur = 7;
  int speckCount = 22;
  int speckSeed = 2021;
  QRgb speckColor = 0xFFFFDEC0;
  double speckOpacity = 0.14;
  double glossScale = 0.3;
  double glossOffset = 0.25;
  double glossOpacity = 0.42;
};
inline constexpr CafeSteamLook kCafeSteamLook{};

}  // namespace nolvex::scene
