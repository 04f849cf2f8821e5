#pragma once
// The twelve luxe card designs: palettes, motifs, finishes and their placement, as data.

#include <QColor>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>

namespace nolvex {

enum class LuxeMotif { guilloche, quilted, microDot, contour, lattice };

// `light` is part of each palette but never drawn.
struct LuxePalette {
  QString name;
  QColor base;
  QColor deep;
  QColor mid;
  QColor highlight;
  QColor metal;
  QColor light;
};

struct LuxeFinish {
  double grain = 0;
  // 0 turns the vignette (and its corner light) off.
  double vignette = 0;
  bool sheen = false;
  // Gives motif strokes a shadow and a light edge.
  bool emboss = false;
};

struct LuxeCombo {
  QString id;
  LuxePalette palette;
  LuxeMotif motif = LuxeMotif::guilloche;
  double scale = 1;
  double angle = 0;
  // Capped at kLuxeMotifOpacityCap when drawn.
  double opacity = 0;
  // Fractions of the card's width and height; may lie outside the card.
  QPointF anchor;
  LuxeFinish finish;
};

inline constexpr int kLuxeDesignCount = 12;
inline constexpr double kLuxeMotifOpacityCap = 0.07;

// The designs in their fixed order; a position is the design's index.
const std::array<LuxeCombo, kLuxeDesignCount>& luxeCombos();

// The design at that index, wrapped into 0..11.
const LuxeCombo& luxeComboAt(int index);

// The small generator that makes a seed's variations: one 32-bit state, shifted 13, 17, 5.
class Xorshift {
 public:
  explicit Xorshift(std::uint32_t state) : state_(state) {}
  std::uint32_t next();
  // next() / 2^32, in [0, 1).
  double unit();

 private:
  std::uint32_t state_;
};

}  // namespace nolvex
