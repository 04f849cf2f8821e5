#pragma once
// The colours and proportions of the open-sky, underwater and space backgrounds (cloud kingdom,
// magical prism, pixel quest, dragon skies, sakura wind, ocean lagoon, starship), as data.

#include <QRgb>
#include <array>

#include "widgets/scenes/LandscapeLooks.h"
#include "widgets/scenes/LookDrawings.h"

namespace nolvex::scene {

// An aurora ribbon: its colours at the left and right, opacity, amplitude, phase rate and
// offset (the phase is rate × t + offset), thickness as a share of the height, and level.
struct RibbonLook {
  QRgb left;
  QRgb right;
  double opacity;
  double amplitude;
  double phaseRate;
  double phaseOffset;
  double thickness;
  double level;
};

struct CloudKingdomLook {
  std::array<QRgb, 4> sky{0xFF2E81E8, 0xFF69B3FA, 0xFFBCE2FF, 0xFFFFF6EB};
  std::array<double, 4> skyStops{0, 0.42, 0.78, 1};
  GlowLook sun{0.84, 0.16, 0xFFFFF6D6, 0.55, 0.42};
  int cloudCount = 6;
  int bandCount = 3;
  int cloudSeed = 701;
  double cloudMargin = 160;
  // Band b rides at (bandLevel + bandLevelStep × b) of the height, at
  // bandSpeed + bandSpeedStep × b pixels a second.
  double bandLevel = 0.58;
  double bandLevelStep = 0.13;
  double bandSpeed = 4.5;
  double bandSpeedStep = 3;
  double cloudScale = 0.75;
  double cloudScaleSpread = 0.75;
};
inline constexpr CloudKingdomLook kCloudKingdomLook{};

struct StarlightPrismLook {
  std::array<QRgb, 4> sky{0xFF0E0621, 0xFF231047, 0xFF39185C, 0xFF170B33};
  std::array<double, 4> skyStops{0, 0.36, 0.7, 1};
  RibbonLook upperRibbon{0xFFFF8CE0, 0xFF7CF5FF, 0.22, 0.1, 0.32, 0, 0.2, 0.38};
  RibbonLook lowerRibbon{0xFFB388FF, 0xFFFFB5EC, 0.16, 0.08, 0.24, 2, 0.16, 0.62};
  // The moon at (moonX, moonY) of the area with a radius of moonRadius of the shorter side.
  double moonX = 0.8;
  double moonY = 0.28;
  double moonRadius = 0.095;
  QRgb haloColor = 0xFFFFCCF2;
  double haloScale = 3.8;
  double haloOpacity = 0.26;
  QRgb moonColor = 0xFFFFF5D8;
  // The erased disc: its radius and its offset left and up, in moon radii.
  double biteScale = 0.88;
  double biteLeft = 0.36;
  double biteUp = 0.14;
};
inline constexpr StarlightPrismLook kStarlightPrismLook{};

struct PixelQuestLook {
  std::array<QRgb, 4> sky{0xFF060C1F, 0xFF0D203B, 0xFF123648, 0xFF0A1B2A};
  std::array<double, 4> skyStops{0, 0.45, 0.78, 1};
  RibbonLook ribbon{0xFF3DF28B, 0xFF38D4FF, 0.2, 0.08, 0.35, 0, 0.22, 0.3};
  GlowLook moonGlow{0.8, 0.24, 0xFFFFE69A, 0.34, 0.24};
  double moonRadius = 0.065;
  QRgb moonColor = 0xFFFFF3C7;
  RidgeLook farRidge{0xFF0C2236, 0.85, 410, 0.14, 0.76};
  RidgeLook nearRidge{0xFF07131E, 1.0, 420, 0.09, 0.88};
  GlowLook groundGlow{0.32, 0.88, 0xFFFFC857, 0.25, 0.16};
};
inline constexpr PixelQuestLook kPixelQuestLook{};

struct DragonSkiesLook {
  std::array<QRgb, 5> sky{0xFF140718, 0xFF3A1026, 0xFF8C2A24, 0xFFD96426, 0xFFFFB24A};
  std::array<double, 5> skyStops{0, 0.28, 0.58, 0.82, 1};
  GlowLook sunGlow{0.54, 0.64, 0xFFFFC966, 0.72, 0.36};
  double sunRadius = 0.14;
  QRgb sunCore = 0xFFFFF5D6;
  double sunCoreOpacity = 0.88;
  QRgb sunRim = 0xFFFFAE42;
  // Dark cloud bodies; under each a lit rim, rimWidth × rimHeight of the body's width and
  // rimDrop of it lower.
  OvalCloudLook clouds{5, 301, 130, 4, 1.4, 95, 110, 0.24, 0.2, 0.28, 0xFF2B0A1B, 0.42, 12};
  double rimWidth = 0.85;
  double rimHeight = 0.11;
  double rimDrop = 0.06;
  QRgb rimColor = 0xFFFFAE42;
  double rimOpacity = 0.24;
  double rimBlur = 8;
  std::array<RidgeLook, 3> ridges{{{0xFF4F1622, 0.65, 310, 0.16, 0.74},
                                   {0xFF2B0A16, 0.82, 320, 0.13, 0.82},
                                   {0xFF14050B, 1.0, 330, 0.09, 0.9}}};
};
inline constexpr DragonSkiesLook kDragonSkiesLook{};

// A blossom cluster: its centre as shares of width and height, its radius in pixels.
struct BlossomLook {
  double fx, fy;
  double radius;
};

struct SakuraWindLook {
  std::array<QRgb, 4> sky{0xFFC4E4FF, 0xFFE6ECFF, 0xFFFFE5EE, 0xFFFFF4E8};
  std::array<double, 4> skyStops{0, 0.36, 0.74, 1};
  int shaftCount = 3;
  double shaftOpacity = 0.22;
  RidgeLook farRidge{0xFFF3C6D8, 0.65, 510, 0.08, 0.78};
  RidgeLook nearRidge{0xFFFFD8E6, 0.92, 520, 0.07, 0.87};
  QRgb branchColor = 0xFF7D4B5D;
  double branchOpacity = 0.38;
  double branchWidth = 3.2;
  std::array<BlossomLook, 7> blossoms{{{0.03, 0.09, 26},
                                       {0.09, 0.14, 22},
                                       {0.15, 0.11, 24},
                                       {0.21, 0.08, 19},
                                       {0.06, 0.04, 20},
                                       {0.92, 0.07, 25},
                                       {0.97, 0.12, 22}}};
  QRgb evenBlossom = 0xFFFFB7D2;
  QRgb oddBlossom = 0xFFFFD6E7;
  double blossomOpacity = 0.46;
  double blossomBlur = 7;
};
inline constexpr SakuraWindLook kSakuraWindLook{};

struct OceanLagoonLook {
  std::array<QRgb, 4> sky{0xFF147D99, 0xFF0A4E69, 0xFF05283C, 0xFF02111D};
  std::array<double, 4> skyStops{0, 0.34, 0.72, 1};
  // Centred above the area; its radius is a share of the width.
  GlowLook surface{0.5, -0.08, 0xFF7CF8EE, 0.58, 0.34};
  int shaftCount = 6;
  int shaftSeed = 801;
  QRgb shaftTop = 0xFF8CFDF3;
  double shaftTopOpacity = 0.18;
  QRgb shaftMiddle = 0xFF3FD7DE;
  double shaftMiddleOpacity = 0.05;
  double shaftMiddleStop = 0.55;
  RidgeLook seaFloor{0xFF021826, 0.85, 810, 0.07, 0.88};
};
inline constexpr OceanLagoonLook kOceanLagoonLook{};

struct StarshipLook {
  std::array<QRgb, 4> sky{0xFF02040D, 0xFF081430, 0xFF121036, 0xFF030510};
  std::array<double, 4> skyStops{0, 0.38, 0.72, 1};
  GlowLook blueNebula{0.28, 0.35, 0xFF1898D8, 0.78, 0.22};
  GlowLook violetNebula{0.68, 0.56, 0xFF7B3FF2, 0.74, 0.21};
  GlowLook tealNebula{0.5, 0.42, 0xFF42F5E6, 0.48, 0.11};
  // The planet's centre and radius as shares of the height (its top at 0.8 of the height).
  double planetCentre = 2.45;
  double planetRadius = 1.65;
  QRgb atmosphere = 0xFF38E8FF;
  double atmosphereOpacity = 0.18;
  double atmosphereWidth = 10;
  double atmosphereBlur = 14;
  QRgb planetColor = 0xFF030714;
  double planetOpacity = 0.92;
};
inline constexpr StarshipLook kStarshipLook{};

}  // namespace nolvex::scene
