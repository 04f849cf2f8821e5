/*
 * Synthesises short one-shot sounds into silent buffers of fixed length. Bells, drips and pops are
 * built from pings, the dry and crackling sounds from noise bursts, and thunder adds filtered
 * noise sample by sample. Each function with noise starts its own generator from a family number
 * and the variant, so its sound does not depend on which others were made before. Peaks are left
 * as they fall, since finishEffect sets the level later.
 */
#include "utils/sound/bundled/InterfaceEffects.h"

#include <array>
#include <cmath>
#include <numbers>

#include "utils/sound/SeededRandom.h"
#include "utils/sound/SoundFormat.h"
#include "utils/sound/bundled/TextureKit.h"

namespace nolvex::InterfaceEffects {
namespace {

using TextureKit::addBurst;
using TextureKit::addPing;
using TextureKit::between;
using TextureKit::Burst;
using TextureKit::Ping;

std::vector<float> effectBuffer(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(std::round(seconds * kSoundSampleRate)), 0.0F);
}

// Three pings at ratios that are not whole numbers give the metallic tone. The higher ones die
// sooner: a ring of 0.3 leaves 0.09 for the second and 0.03 for the third, so the bell starts
// bright and ends nearly pure.
void addEffectBell(std::vector<float>& out, double at, double hz, double gain, double ring) {
  addPing(out, at, gain, Ping{hz, hz, 1.0, 0.002, ring, ring * 4.0});
  addPing(out, at, gain * 0.3, Ping{hz * 2.76, hz * 2.76, 1.0, 0.001, ring * 0.3, ring});
  addPing(out, at, gain * 0.12, Ping{hz * 5.4, hz * 5.4, 1.0, 0.001, ring * 0.1, ring * 0.5});
}

// Crunch 1 gets 101 and pop 2 gets 502. Families stay apart as long as variants are below 100 and
// each noisy effect keeps its own family number.
std::uint64_t effectSeed(int family, int variant) {
  return static_cast<std::uint64_t>(family) * 100U + static_cast<std::uint64_t>(variant);
}

}  // namespace

std::vector<float> done() {
  std::vector<float> out = effectBuffer(1.2);
  addEffectBell(out, 0.0, 1318.5, 0.8, 0.22);
  addEffectBell(out, 0.09, 1975.5, 1.0, 0.28);
  return out;
}

std::vector<float> chime(int variant) {
  constexpr std::array<double, 4> kChimeNotes{1568.0, 1760.0, 2093.0, 2349.3};
  // The variant wraps round the table, so 4 gives the first note again.
  const double hz = kChimeNotes[static_cast<std::size_t>(variant) % kChimeNotes.size()];
  std::vector<float> out = effectBuffer(1.2);
  addEffectBell(out, 0.0, hz, 1.0, 0.3);
  // A quieter, shorter bell an octave higher enters 40 ms later and adds sparkle.
  addEffectBell(out, 0.04, hz * 2.0, 0.25, 0.15);
  return out;
}

std::vector<float> crunch(int variant) {
  SeededRandom random(effectSeed(1, variant));
  std::vector<float> out = effectBuffer(0.4);
  // Higher variants are denser: 22 grains for variant 0 and 28 for variant 1.
  const int grains = 22 + 6 * variant;
  for (int g = 0; g < grains; ++g) {
    // Denser in the middle of the step than at its edges.
    const double at = 0.02 + 0.26 * (0.5 - 0.5 * std::cos(std::numbers::pi * random.nextDouble()));
    const Burst grain{between(random, 1500.0, 5000.0), 1.0, 0.0003, between(random, 0.002, 0.006),
                      0.03};
    addBurst(out, at, between(random, 0.3, 1.0), grain, random);
  }
  return out;
}

std::vector<float> crackle(int variant) {
  SeededRandom random(effectSeed(2, variant));
  std::vector<float> out = effectBuffer(0.45);
  const int sparks = 4 + 2 * variant;
  for (int s = 0; s < sparks; ++s) {
    const Burst spark{between(random, 1500.0, 5000.0), 1.5, 0.0002, between(random, 0.001, 0.004),
                      0.02};
    addBurst(out, between(random, 0.0, 0.3), between(random, 0.3, 1.0), spark, random);
  }
  // A longer, lower knock near the start sits under the sparks, at 900, 1050 or 1200 Hz for
  // variants 0 to 2.
  addBurst(out, 0.01, 1.2, Burst{900.0 + 150.0 * variant, 2.0, 0.0005, 0.012, 0.06}, random);
  return out;
}

std::vector<float> drip(int variant) {
  SeededRandom random(effectSeed(3, variant));
  std::vector<float> out = effectBuffer(0.3);
  // Variants 0 to 2 start at 700, 850 and 1000 Hz, and the blip rises to 2.2 times that, for
  // example from 700 to 1540 Hz.
  const double hz = 700.0 + 150.0 * variant;
  addPing(out, 0.005, 1.0, Ping{hz, hz * 2.2, 0.015, 0.0008, 0.04, 0.25});
  addBurst(out, 0.005, 0.25, Burst{3000.0, 1.0, 0.0003, 0.003, 0.02}, random);
  return out;
}

std::vector<float> thunder() {
  SeededRandom random(effectSeed(4, 0));
  std::vector<float> out = effectBuffer(3.2);
  addBurst(out, 0.01, 0.8, Burst{1500.0, 0.5, 0.002, 0.08, 0.4}, random);
  TextureKit::BrownNoise brown;
  TextureKit::LowPass low(200.0);
  // Two equal low-passes in series cut the highs more steeply than one. Each keeps its own state,
  // so they cannot share an object.
  TextureKit::LowPass lower(200.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundSampleRate;
    const double rise = t < 0.15 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.15) : 1.0;
    // The volume swings between 0.4 and 1.0 three times a second, which makes the rumble roll.
    const double roll = 0.7 + 0.3 * std::sin(2.0 * std::numbers::pi * 3.0 * t);
    const double x = lower.next(low.next(brown.next(TextureKit::whiteSample(random))));
    // The rumble is added, because the buffer already holds the crack. The decay brings it to
    // about 3 percent by the end of the 3.2 s.
    out[i] = static_cast<float>(out[i] + x * 6.0 * rise * roll * std::exp(-t / 0.9));
  }
  return out;
}

std::vector<float> pop(int variant) {
  SeededRandom random(effectSeed(5, variant));
  std::vector<float> out = effectBuffer(0.15);
  // Variants 0 to 2 start at 420, 525 and 630 Hz and rise to three times that.
  const double hz = 420.0 * (1.0 + 0.25 * variant);
  addPing(out, 0.003, 1.0, Ping{hz, hz * 3.0, 0.01, 0.0005, 0.025, 0.12});
  addBurst(out, 0.003, 0.4, Burst{3000.0, 0.8, 0.0002, 0.002, 0.01}, random);
  return out;
}

}  // namespace nolvex::InterfaceEffects
