/*
 * Builds a fixed table of card designs and supplies the pseudo-random numbers that vary them.
 * Eight palettes are made first, then copied into the designs, so several designs can share one
 * palette's colours while each carries its own motif, placement and finish. The table is made on
 * the first lookup and stays unchanged afterwards, so references handed out stay valid while the
 * program runs. The generator is separate from the table: its output depends only on its starting
 * state and on how many values have been drawn.
 */
#include "widgets/share/LuxeDesigns.h"

namespace nolvex {

namespace {

// Colours are written as 0xAARRGGBB. QColor::fromRgba keeps the alpha byte, so each literal needs
// its leading FF to be opaque; with 00 there the colour would be fully transparent.
LuxePalette luxePaletteOf(const char* name, QRgb base, QRgb deep, QRgb mid, QRgb highlight,
                          QRgb metal, QRgb light) {
  return LuxePalette{QString::fromUtf8(name), QColor::fromRgba(base),      QColor::fromRgba(deep),
                     QColor::fromRgba(mid),   QColor::fromRgba(highlight), QColor::fromRgba(metal),
                     QColor::fromRgba(light)};
}

struct LuxePaletteSet {
  LuxePalette noirRose = luxePaletteOf("Noir Rose", 0xFF0A0709, 0xFF17090F, 0xFF2B0E1C, 0xFFE7A3B6,
                                       0xFFB76E79, 0xFFF6EDEF);
  LuxePalette onyxChampagne = luxePaletteOf("Onyx Champagne", 0xFF08090A, 0xFF111214, 0xFF1B1C20,
                                            0xFFEBDAB0, 0xFFC69B3C, 0xFFF5F2EA);
  LuxePalette midnightPlatinum = luxePaletteOf("Midnight Platinum", 0xFF05070E, 0xFF0F172A,
                                               0xFF1A2440, 0xFFC3CAD6, 0xFFDDE3E8, 0xFFF2F5F9);
  LuxePalette oxbloodAtelier = luxePaletteOf("Oxblood Atelier", 0xFF0E0507, 0xFF26090F, 0xFF3E1014,
                                             0xFFE4C49A, 0xFFA8763E, 0xFFF3E9E2);
  LuxePalette cellarEmerald = luxePaletteOf("Cellar Emerald", 0xFF040F0C, 0xFF0A2019, 0xFF12362B,
                                            0xFFD8C9A3, 0xFFC0A15A, 0xFFEFF3EE);
  LuxePalette vesperPlum = luxePaletteOf("Vesper Plum", 0xFF09060F, 0xFF180C28, 0xFF2C1946,
                                         0xFFC9B6E4, 0xFF9A86C4, 0xFFF0ECF6);
  LuxePalette espressoTaupe = luxePaletteOf("Espresso Taupe", 0xFF0C0A08, 0xFF1B1613, 0xFF2D2420,
                                            0xFFC8B39B, 0xFF8A7968, 0xFFF2EDE6);
  LuxePalette decoInkTeal = luxePaletteOf("Deco Ink Teal", 0xFF030B0D, 0xFF0A1E22, 0xFF123138,
                                          0xFFA9D6D0, 0xFFB87333, 0xFFEDF4F3);
};

LuxeCombo luxeComboOf(const char* id, const LuxePalette& palette, LuxeMotif motif, double scale,
                      double angle, double opacity, QPointF anchor, LuxeFinish finish) {
  return LuxeCombo{QString::fromUtf8(id), palette, motif, scale, angle, opacity, anchor, finish};
}

// A design's index is its place in this list, so inserting or reordering entries changes which
// design an index selects. An entry too many fails to compile, but one too few compiles and leaves
// a blank design at the end.
std::array<LuxeCombo, kLuxeDesignCount> makeLuxeCombos() {
  // Lives only for this call; each design keeps its own copy of its palette.
  const LuxePaletteSet p;
  using M = LuxeMotif;
  // The finish values are positional: grain, vignette, sheen, emboss. Anchors are fractions, so
  // {1.12, -0.18} on a 360 by 640 card lies at (403.2, -115.2), beyond the top right corner.
  return {
      luxeComboOf("noir_rose_guilloche", p.noirRose, M::guilloche, 0.92, 15, 0.055, {1.12, -0.18},
                  {0.062, 0.34, false, true}),
      luxeComboOf("onyx_champagne_quilted", p.onyxChampagne, M::quilted, 1.0, 0, 0.05,
                  {-0.15, 1.05}, {0.055, 0.38, true, false}),
      luxeComboOf("midnight_platinum_contour", p.midnightPlatinum, M::contour, 1.05, 8, 0.06,
                  {-0.22, -0.1}, {0.05, 0, true, true}),
      luxeComboOf("oxblood_lattice", p.oxbloodAtelier, M::lattice, 0.95, 45, 0.045, {1.08, 0.9},
                  {0.065, 0.36, false, true}),
      luxeComboOf("cellar_emerald_guilloche", p.cellarEmerald, M::guilloche, 1.08, 30, 0.05,
                  {-0.18, 1.14}, {0.058, 0.32, false, true}),
      luxeComboOf("vesper_plum_microdot", p.vesperPlum, M::microDot, 1.0, 0, 0.065, {0.92, 0.08},
                  {0.06, 0.35, true, false}),
      luxeComboOf("espresso_quilted", p.espressoTaupe, M::quilted, 1.12, 0, 0.05, {1.1, 1.1},
                  {0.07, 0.30, false, true}),
      luxeComboOf("deco_teal_contour", p.decoInkTeal, M::contour, 0.9, 60, 0.055, {1.15, 0.5},
                  {0.055, 0.34, true, false}),
      luxeComboOf("noir_rose_lattice", p.noirRose, M::lattice, 1.0, 0, 0.05, {-0.12, 0.95},
                  {0.06, 0.36, true, false}),
      luxeComboOf("onyx_champagne_guilloche", p.onyxChampagne, M::guilloche, 1.0, 8, 0.06,
                  {0.5, 1.2}, {0.052, 0.40, false, true}),
      luxeComboOf("midnight_platinum_microdot", p.midnightPlatinum, M::microDot, 0.95, 0, 0.07,
                  {0.06, 0.94}, {0.048, 0.30, true, false}),
      luxeComboOf("noir_rose_contour", p.noirRose, M::contour, 1.0, 15, 0.05, {1.2, 1.05},
                  {0.064, 0.33, false, true}),
  };
}

}  // namespace

const std::array<LuxeCombo, kLuxeDesignCount>& luxeCombos() {
  static const std::array<LuxeCombo, kLuxeDesignCount> combos = makeLuxeCombos();
  return combos;
}

const LuxeCombo& luxeComboAt(int index) {
  // The remainder of a negative number is zero or negative in C++, so adding the count and taking
  // it again brings it into range: -1 gives -1, then 11, while 25 gives 1.
  const int wrapped = ((index % kLuxeDesignCount) + kLuxeDesignCount) % kLuxeDesignCount;
  return luxeCombos()[static_cast<std::size_t>(wrapped)];
}

// The new state is also the result, so the order of draws matters: an extra draw shifts every
// later value. From state 1 the steps give 8193, 8193 and 270369. State 0 would return 0 forever.
std::uint32_t Xorshift::next() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

// A double holds every 32-bit integer exactly, so even the largest draw stays below 1 after the
// division.
double Xorshift::unit() { return static_cast<double>(next()) / 4294967296.0; }

}  // namespace nolvex
