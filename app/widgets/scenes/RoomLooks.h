#pragma once
// The colours and proportions of the room and mood backgrounds (café, stormy study, cosy room,
// night owl, pastel dream, candy pop), as data. Sways and flickers stand with their formulas.

#include <QRgb>
#include <array>

#include "widgets/scenes/LandscapeLooks.h"
#include "widgets/scenes/LookDrawings.h"

namespace nolvex::scene {

struct CafeLofiLook {
  std::array<QRgb, 4> sky{0xFF120C09, 0xFF241710, 0xFF332016, 0xFF17100C};
  GlowLook warmGlow{0.24, 0.3, 0xFFFFC175, 0.56, 0.24};
  GlowLook amberGlow{0.76, 0.62, 0xFFE89854, 0.6, 0.19};
  int bokehCount = 20;
  int bokehSeed = 2001;
  std::array<QRgb, 4> bokehColors{0xFFFFD08A, 0xFFFF9F59, 0xFFFFE7C2, 0xFF8AA8C7};
  double bokehOpacity = 0.08;
  // Centre heights between bokehLevel and bokehLevel + bokehLevelSpread of the height; radii
  // from bokehRadius to bokehRadius + bokehRadiusSpread pixels, blurred by half the radius.
  double bokehLevel = 0.25;
  double bokehLevelSpread = 0.62;
  double bokehRadius = 8;
  double bokehRadiusSpread = 20;
};
inline constexpr CafeLofiLook kCafeLofiLook{};

struct StormyStudyLook {
  std::array<QRgb, 4> sky{0xFF060810, 0xFF101729, 0xFF1B263F, 0xFF090D17};
  std::array<double, 4> skyStops{0, 0.38, 0.74, 1};
  // One flash every 1/rate scene seconds, past the threshold of each period.
  double flashRate = 0.16;
  double flashThreshold = 0.93;
  GlowLook lightning{0.36, 0.28, 0xFF9CC5FF, 0.78, 0.26};
  OvalCloudLook clouds{6, 1901, 140, 6, 1.8, 170, 160, 0.3, 0.16, 0.36, 0xFF162036, 0.65, 20};
};
inline constexpr StormyStudyLook kStormyStudyLook{};

struct CozyAsmrLook {
  std::array<QRgb, 4> sky{0xFF140E0C, 0xFF1F1410, 0xFF2D1A12, 0xFF1A100C};
  // The flickering glows grow and brighten with the flicker; the cool one is steady.
  GlowLook largeWarm{0.22, 0.82, 0xFFFF9E44, 0.85, 0.26};
  GlowLook smallWarm{0.2, 0.88, 0xFFFFD27D, 0.42, 0.22};
  GlowLook cool{0.84, 0.22, 0xFF6B7AA8, 0.56, 0.1};
};
inline constexpr CozyAsmrLook kCozyAsmrLook{};

struct NightOwlLook {
  std::array<QRgb, 4> sky{0xFF070A16, 0xFF0E1429, 0xFF141B33, 0xFF090D1A};
  GlowLook blue{0.24, 0.22, 0xFF6A8CFF, 0.62, 0.14};
  GlowLook warm{0.82, 0.84, 0xFFFFB85C, 0.64, 0.16};
};
inline constexpr NightOwlLook kNightOwlLook{};

// The composition pastelDream and candyPop share: a diagonal sky, two glows that sway sideways
// by a share of the width, and seven blurred white puffs along the bottom edge.
struct PuffedSkyLook {
  std::array<QRgb, 4> sky;
  std::array<double, 4> skyStops;
  GlowLook firstGlow;
  double firstSway, firstSwayRate;
  GlowLook secondGlow;
  double secondSway, secondSwayRate;
  int puffCount;
  double puffLevel;
  double puffSway, puffSwayRate;
  double puffRadius;
  double puffOpacity;
  double puffBlur;
};

inline constexpr PuffedSkyLook kPastelDreamLook{
    {0xFFFFF5FA, 0xFFFFE2F0, 0xFFFED8EC, 0xFFFFF2F8},
    {0, 1.0 / 3, 2.0 / 3, 1},
    {0.25, 0.3, 0xFFFF92C8, 0.6, 0.24},
    0.06,
    0.16,
    {0.76, 0.65, 0xFFFFC5A8, 0.56, 0.22},
    0.06,
    0.14,
    7,
    0.96,
    14,
    0.3,
    0.22,
    0.58,
    12,
};

inline constexpr PuffedSkyLook kCandyPopLook{
    {0xFFF3E4FF, 0xFFFFDFF2, 0xFFFFEBD6, 0xFFDCFDF2},
    {0, 0.36, 0.68, 1},
    {0.3, 0.34, 0xFFFF7DC8, 0.62, 0.24},
    0.08,
    0.2,
    {0.72, 0.56, 0xFF7CF0D6, 0.58, 0.24},
    0.08,
    0.18,
    7,
    0.96,
    16,
    0.35,
    0.2,
    0.7,
    10,
};

}  // namespace nolvex::scene
