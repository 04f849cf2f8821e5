#pragma once
// Paints one luxe card design for a seed: field and glows, the engraved motif fading from its
// anchor, film grain, vignette and sheen. One design and seed always give one picture.

#include <QSizeF>
#include <cstdint>

class QPainter;

namespace nolvex {

struct LuxeCombo;
class Xorshift;

// Which steps paint; all do in the app, tests switch some off to look at the others.
struct LuxePaintSteps {
  bool field = true;
  bool motif = true;
  bool grain = true;
  bool vignette = true;
  bool sheen = true;
};

class LuxeBackgroundPainter {
 public:
  LuxeBackgroundPainter(int designIndex, std::int64_t seed);

  // Paints the card over the painter's whole device, its logical size and the device scale
  // taken from the painter: a preview and a scaled export share this path.
  void paint(QPainter& painter) const;
  // Paints a card of that logical size with its top-left at the painter's origin.
  void paint(QPainter& painter, QSizeF size) const;

  // True when the design or the seed differs from what the previous painter drew.
  bool shouldRepaint(const LuxeBackgroundPainter& previous) const;

  int designIndex() const { return designIndex_; }
  std::int64_t seed() const { return seed_; }

  LuxePaintSteps steps;

 private:
  int designIndex_;
  std::int64_t seed_;
};

// The state each of the painter's two generators starts from for a seed: the low 32 bits, or
// 0x9e3779b9 when they are 0 (a zero state would never move).
std::uint32_t luxeMainSeed(std::int64_t seed);
std::uint32_t luxeGrainSeed(std::int64_t seed);

// The motif alone, in the design's colour and capped opacity, before its fade: what the motif
// layer holds. Draws the two placement values from the generator first.
void paintLuxeMotif(QPainter& painter, const LuxeCombo& combo, QSizeF size, Xorshift& random);

}  // namespace nolvex
