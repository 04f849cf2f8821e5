#pragma once
// The colours and proportions of the six landscape backgrounds, as data.

#include <QRgb>
#include <array>

namespace nolvex::scene {

// A ridge: colour with its opacity, seed, amplitude and base level as shares of the height.
struct RidgeLook {
  QRgb color;
  double opacity;
  int seed;
  double amplitude;
  double base;
};

// A glow: centre as shares of width and height, colour, radius as a share of the shorter side,
// opacity.
struct GlowLook {
  double x, y;
  QRgb color;
  double radius;
  double opacity;
};

// The still composition the three seasons share: a four-colour sky, a glow and two ridges.
struct SeasonLook {
  std::array<QRgb, 4> sky;
  std::array<double, 4> skyStops;
  GlowLook glow;
  RidgeLook farRidge;
  RidgeLook nearRidge;
};

inline constexpr SeasonLook kSpringMeadowLook{
    {0xFF9EDEF7, 0xFFD2F5E9, 0xFFEAFCEB, 0xFFD6F2D2},
    {0, 0.38, 0.76, 1},
    {0.24, 0.14, 0xFFFFFAE0, 0.62, 0.46},
    {0xFF9ADBB8, 0.52, 1610, 0.08, 0.79},
    {0xFF7BCFA3, 0.62, 1620, 0.06, 0.88},
};

inline constexpr SeasonLook kAutumnMapleLook{
    {0xFF1A0C0C, 0xFF471A14, 0xFF8C361B, 0xFF33140E},
    {0, 0.35, 0.72, 1},
    {0.46, 0.56, 0xFFFFA84C, 0.75, 0.26},
    {0xFF3D1610, 0.78, 1710, 0.12, 0.76},
    {0xFF1C0A08, 1.0, 1720, 0.08, 0.88},
};

inline constexpr SeasonLook kWinterSnowLook{
    {0xFF071122, 0xFF102440, 0xFF1E3E63, 0xFF0D1D33},
    {0, 0.38, 0.74, 1},
    {0.72, 0.22, 0xFFB3E6FF, 0.62, 0.22},
    {0xFF183252, 0.82, 1810, 0.13, 0.78},
    {0xFF0C1A2E, 1.0, 1820, 0.08, 0.88},
};

// A layer of drifting elements: seed of the spread, margin, speed of element 0 and the step
// by which each further element is faster.
struct DriftLook {
  int seed;
  double margin;
  double speed;
  double speedStep;
};

struct GoldenSummerLook {
  std::array<QRgb, 4> sky{0xFF72B7F5, 0xFFC5DCFA, 0xFFFFD8A3, 0xFFFFB86C};
  std::array<double, 4> skyStops{0, 0.34, 0.72, 1};
  GlowLook sun{0.78, 0.44, 0xFFFFF0B8, 0.72, 0.48};
  DriftLook clouds{1501, 130, 4, 1.4};
  int cloudWidthSeed = 1502;
  double cloudWidth = 120;
  double cloudWidthSpread = 110;
  double cloudHeightShare = 0.32;
  // Centre heights of even and odd clouds, as shares of the height.
  double evenCloudLevel = 0.48;
  double oddCloudLevel = 0.62;
  QRgb cloudColor = 0xFFFFF3DA;
  double cloudOpacity = 0.65;
  double cloudBlur = 10;
  RidgeLook farRidge{0xFFE08C45, 0.45, 1510, 0.08, 0.84};
  RidgeLook nearRidge{0xFFC46B2E, 0.55, 1520, 0.06, 0.92};
};
inline constexpr GoldenSummerLook kGoldenSummerLook{};

struct BunnyMeadowLook {
  std::array<QRgb, 2> sky{0xFFFBF6EC, 0xFFF4ECDC};
  QRgb hatchColor = 0xFFE4D8C2;
  double hatchOpacity = 0.55;
  double hatchWidth = 1;
  double hatchSpacing = 14;
  GlowLook sun{0.82, 0.22, 0xFFFFE2A8, 0.35, 0.55};
  DriftLook clouds{701, 100, 3, 1};
  int cloudLevelSeed = 702;
  int cloudSizeSeed = 703;
  double cloudSize = 70;
  double cloudSizeSpread = 60;
  double cloudLevel = 0.14;
  double cloudLevelSpread = 0.25;
  double cloudOpacity = 0.85;
  // Each cloud is three ovals of these shares of its size, the outer ones this far out and the
  // middle one raised by that share.
  double puffWidth = 0.55;
  double puffHeight = 0.32;
  double puffOffset = 0.32;
  double puffRaise = 0.08;
  RidgeLook farRidge{0xFFDDE5C8, 1.0, 720, 0.06, 0.8};
  RidgeLook nearRidge{0xFFC9D6AE, 1.0, 730, 0.04, 0.88};
};
inline constexpr BunnyMeadowLook kBunnyMeadowLook{};

struct ForestMistLook {
  std::array<QRgb, 4> sky{0xFF071614, 0xFF0E2B26, 0xFF174038, 0xFF091B18};
  std::array<double, 4> skyStops{0, 0.38, 0.72, 1};
  GlowLook moon{0.68, 0.18, 0xFFA8F0D8, 0.66, 0.16};
  RidgeLook farRidge{0xFF0F2E28, 0.75, 1210, 0.12, 0.68};
  DriftLook mist{1221, 130, 4, 1.4};
  double bandWidthShare = 0.55;
  double bandHeight = 34;
  double bandLevel = 0.64;
  double bandLevelStep = 0.08;
  QRgb bandColor = 0xFFBDF2E2;
  double bandOpacity = 0.09;
  double bandBlur = 18;
  RidgeLook nearRidge{0xFF061512, 1.0, 1230, 0.1, 0.84};
};
inline constexpr ForestMistLook kForestMistLook{};

// Drifting layers of the landscapes hold four elements.
inline constexpr int kLandscapeDriftCount = 4;

}  // namespace nolvex::scene
