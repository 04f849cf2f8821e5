#pragma once
// The colours, counts and proportions of the koi pond, as data. Lengths in pixels are those of
// an area whose shorter side is 260 pixels and scale with it.

#include <QRgb>
#include <array>

namespace nolvex::scene {

// The colours of one koi; an accent that is fully transparent means the fish has none.
struct KoiPalette {
  QRgb base;
  QRgb pattern;
  QRgb accent;
};

struct KoiPondLook {
  // The shorter side on which the lengths below hold.
  double referenceSide = 260;
  // Water lit from the upper left.
  double waterX = 0.4;
  double waterY = 0.35;
  double waterRadius = 1.3;
  std::array<QRgb, 3> water{0xFF1C5C6E, 0xFF0E3A4A, 0xFF07202B};
  std::array<double, 3> waterStops{0, 0.55, 1};
  int pebbleCount = 40;
  int pebbleSeed = 801;
  QRgb pebbleColor = 0xFF0A2C38;
  double pebbleOpacity = 0.6;
  int patchCount = 9;
  int patchSeed = 804;
  QRgb patchColor = 0xFF7FE0E8;
  double patchOpacity = 0.08;
  int koiCount = 6;
  std::array<KoiPalette, 6> palettes{{
      {0xFFF8F4EC, 0xFFE5482A, 0x00000000},
      {0xFFF4B23F, 0xFFFFE1A0, 0x00000000},
      {0xFFF8F4EC, 0xFF1E1B1B, 0xFFE5482A},
      {0xFFE5482A, 0xFFF8F4EC, 0x00000000},
      {0xFFF8F4EC, 0xFFF08A2E, 0xFF1E1B1B},
      {0xFFE9EEF2, 0xFF8FA6BD, 0xFFF08A2E},
  }};
  // Seeds of each koi's speed, length, burst period and burst offset.
  int speedSeed = 810;
  int lengthSeed = 811;
  int periodSeed = 812;
  int offsetSeed = 813;
  QRgb shadowColor = 0xFF031015;
  double shadowOpacity = 0.42;
  QRgb eyeColor = 0xFF151313;
  int padCount = 6;
  int padSeed = 820;
  // Pads whose index is a multiple of this flower.
  int flowerEvery = 3;
  QRgb padShadow = 0xFF041820;
  double padShadowOpacity = 0.35;
  double padShadowBlur = 4;
  QRgb padColor = 0xFF3E8A4E;
  QRgb padEdge = 0xFF6FBF6A;
  double padEdgeOpacity = 0.7;
  // The pad's notch, in radians.
  double padNotch = 0.7;
  QRgb petalColor = 0xFFF7B6CC;
  double petalOpacity = 0.95;
  QRgb heartColor = 0xFFFFE08A;
};
inline constexpr KoiPondLook kKoiPondLook{};

}  // namespace nolvex::scene
