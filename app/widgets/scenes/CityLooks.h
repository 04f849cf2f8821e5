#pragma once
// The colours and proportions of the city nights (the red-lit noir city, the dark city with its
// signal, the neon city), as data. Sways and pulses stand with their formulas.

#include <QRgb>
#include <array>

#include "widgets/scenes/LandscapeLooks.h"
#include "widgets/scenes/LookDrawings.h"

namespace nolvex::scene {

// A flash of lightning: one every 1/rate scene seconds past the threshold of each period,
// lighting the glow at the flash's strength.
struct FlashLook {
  double rate;
  double threshold;
  GlowLook glow;
};

// The two rows of buildings of a city night.
struct CitySkylineLook {
  QRgb farColor;
  QRgb nearColor;
  QRgb windowColor;
  int salt;
  bool spires;
};

struct NoirRainLook {
  std::array<QRgb, 4> sky{0xFF030205, 0xFF100407, 0xFF1E060B, 0xFF060204};
  std::array<double, 4> skyStops{0, 0.42, 0.78, 1};
  GlowLook cityGlow{0.52, 0.72, 0xFFD91E36, 0.72, 0.18};
  OvalCloudLook clouds{5, 901, 130, 5, 1.5, 150, 160, 0.3, 0.16, 0.34, 0xFF190A0E, 0.65, 18};
  FlashLook lightning{0.14, 0.94, {0.68, 0.22, 0xFFFF8898, 0.55, 0.16}};
  CitySkylineLook skyline{0xFF1A070C, 0xFF050204, 0xFFFF6A5C, 910, true};
};
inline constexpr NoirRainLook kNoirRainLook{};

// A beam of light from a foot below the bottom edge to a head in the sky: half-widths at the
// foot (pixels) and at the head (share of the shorter side), and its colour's opacity at the
// foot and at the head.
struct BeamLook {
  double footX, footY;
  double footHalfWidth;
  double headHalfWidth;
  QRgb color;
  double footOpacity;
  double headOpacity;
};

struct GothamSignalLook {
  std::array<QRgb, 4> sky{0xFF04060A, 0xFF0B111C, 0xFF131C2B, 0xFF06080D};
  std::array<double, 4> skyStops{0, 0.42, 0.78, 1};
  BeamLook signalBeam{0.24, 1.05, 16, 0.22, 0xFFF5C518, 0.14, 0.02};
  // The signal glows at the head of its beam, which sways about the glow's place.
  GlowLook signal{0.56, 0.3, 0xFFF5C518, 0.58, 0.13};
  BeamLook searchlight{0.8, 1.05, 12, 0.154, 0xFFDCE8FF, 0.1, 0};
  // The searchlight's head sways about this place, as shares of width and height.
  double searchX = 0.4;
  double searchY = 0.18;
  OvalCloudLook clouds{4, 901, 130, 4, 1.4, 160, 160, 0.28, 0.18, 0.36, 0xFF0D1420, 0.58, 20};
  FlashLook lightning{0.14, 0.94, {0.72, 0.22, 0xFFC4DCFF, 0.58, 0.16}};
  CitySkylineLook skyline{0xFF121A26, 0xFF05070B, 0xFFFFD27A, 940, false};
};
inline constexpr GothamSignalLook kGothamSignalLook{};

struct NeonTokyoLook {
  std::array<QRgb, 4> sky{0xFF060412, 0xFF140A29, 0xFF0A162B, 0xFF080514};
  std::array<double, 4> skyStops{0, 0.42, 0.78, 1};
  GlowLook magenta{0.24, 0.52, 0xFFE02882, 0.65, 0.22};
  GlowLook cyan{0.78, 0.44, 0xFF00D4FF, 0.62, 0.2};
  // Its radius is a share of the width, not of the shorter side.
  GlowLook street{0.5, 0.88, 0xFFFF7A45, 0.45, 0.11};
  int towerPoints = 23;
  int towerSeed = 91;
  double towerBase = 0.58;
  double towerSpread = 0.24;
  // A tower rises this much higher where its second value is above the threshold.
  double tallTower = 0.14;
  double tallThreshold = 0.74;
  QRgb towerColor = 0xFF070513;
  double towerOpacity = 0.72;
  double towerBlur = 10;
  std::array<QRgb, 6> neon{0xFFFF3E9D, 0xFF2CEBFF, 0xFFFFB86B, 0xFF9F6BFF, 0xFFFF5C77, 0xFF56F0C8};
  int lightCount = 34;
  int lightSeed = 101;
  // Every ringEvery-th light also wears a ring.
  int ringEvery = 3;
  double ringScale = 0.72;
  double ringWidth = 1.1;
  double ringOpacity = 1.15;
  double ringBlur = 2;
  double lightBlur = 0.55;
  double hazeTop = 0.78;
  QRgb hazeMiddle = 0xFF190B2E;
  double hazeMiddleOpacity = 0.45;
  QRgb hazeBottom = 0xFF070412;
  double hazeBottomOpacity = 0.85;
  int streakCount = 14;
  int streakSeed = 111;
  double streakHeight = 3.5;
  double streakCorner = 3;
  double streakOpacity = 0.14;
  double streakBlur = 4;
};
inline constexpr NeonTokyoLook kNeonTokyoLook{};

}  // namespace nolvex::scene
