/*
 * Implements the filters, wave helpers and grains that sounds are mixed from. A grain first finds
 * its sample window, then adds its enveloped sound to what the buffer already holds, so grains may
 * overlap and come in any order. Filters carry state from sample to sample: each needs its own
 * instance per signal, fed in order.
 */
#include "utils/sound/bundled/TextureKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "utils/sound/SeededRandom.h"
#include "utils/sound/SoundFormat.h"

namespace nolvex::TextureKit {
namespace {

constexpr double kTextureTwoPi = 2.0 * std::numbers::pi;

double textureAttack(double t, double attack) {
  // An attack of zero or less starts at full level and avoids a division by zero. Halfway through
  // an attack the level is 0.5.
  if (attack <= 0.0 || t >= attack) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
}

// The sample window [first, last) of a grain at `at` lasting `length`, inside the buffer.
bool grainWindow(std::size_t size, double at, double length, std::size_t& first,
                 std::size_t& last) {
  if (!std::isfinite(at) || at < 0.0) return false;
  const double begin = std::round(at * kSoundSampleRate);
  const double end =
      std::fmin(std::round((at + length) * kSoundSampleRate), static_cast<double>(size));
  // Covers grains that start past the buffer as well as empty ones. On false, `first` and `last`
  // are left untouched, so callers set them beforehand.
  if (begin >= end) return false;
  first = static_cast<std::size_t>(begin);
  last = static_cast<std::size_t>(end);
  return true;
}

}  // namespace

// For a positive `hz` this lies between 0 and 1, so the state moves towards the input without
// overshooting.
LowPass::LowPass(double hz) : coefficient(1.0 - std::exp(-kTextureTwoPi * hz / kSoundSampleRate)) {}

BandPass::BandPass(double hz, double q) {
  tune(hz, q);
}

void BandPass::tune(double hz, double q) {
  // The centre is kept below half the sample rate and `q` above zero, so the filter stays stable.
  // Only coefficients change here; the past samples remain, which lets a sweep go on without a
  // restart.
  const double w = kTextureTwoPi * std::clamp(hz, 10.0, 0.45 * kSoundSampleRate) / kSoundSampleRate;
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
  const double a0 = 1.0 + alpha;
  b0 = alpha / a0;
  a1 = -2.0 * std::cos(w) / a0;
  a2 = (1.0 - alpha) / a0;
}

double BandPass::next(double x) {
  const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

double BrownNoise::next(double white) {
  // The leak bounds the level: even a constant input of 1 would settle at 0.045 / 0.002 = 22.5
  // instead of growing without end.
  level = 0.998 * level + 0.045 * white;
  return drift.next(level);
}

double whiteSample(SeededRandom& random) {
  return 2.0 * random.nextDouble() - 1.0;
}

double between(SeededRandom& random, double low, double high) {
  return low + (high - low) * random.nextDouble();
}

double loopHz(double hz, double loopSeconds) {
  if (loopSeconds <= 0.0) return hz;
  // At least one cycle is kept: over 40 s, 0.01 Hz gives 0.4 cycles, rounds to 0 and becomes 1
  // cycle, 0.025 Hz.
  return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
}

double loopWave(double seconds, double loopSeconds, int cycles, double phase) {
  return std::sin(kTextureTwoPi * cycles * seconds / loopSeconds + phase);
}

void addPing(std::span<float> buffer, double at, double gain, const Ping& ping) {
  std::size_t first = 0;
  std::size_t last = 0;
  if (!grainWindow(buffer.size(), at, ping.length, first, last)) return;
  double phase = 0.0;
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSoundSampleRate;
    // `glide` and `decay` must not be zero, as 0 / 0 at the first sample would put a NaN into the
    // buffer.
    const double hz = ping.endHz + (ping.startHz - ping.endHz) * std::exp(-t / ping.glide);
    // The phase is summed step by step, so the pitch can glide without a jump in the wave.
    phase += kTextureTwoPi * hz / kSoundSampleRate;
    const double envelope = textureAttack(t, ping.attack) * std::exp(-t / ping.decay);
    buffer[i] = static_cast<float>(buffer[i] + std::sin(phase) * envelope * gain);
  }
}

void addBurst(std::span<float> buffer, double at, double gain, const Burst& burst,
              SeededRandom& random) {
  std::size_t first = 0;
  std::size_t last = 0;
  // The noise is drawn whatever the window, so a grain cut by the buffer's end leaves the draws
  // after it where they were.
  const bool inside = grainWindow(buffer.size(), at, burst.length, first, last);
  const auto count = static_cast<std::size_t>(std::round(burst.length * kSoundSampleRate));
  BandPass band(burst.hz, burst.q);
  for (std::size_t k = 0; k < count; ++k) {
    const double shaped = band.next(whiteSample(random));
    const std::size_t i = first + k;
    if (!inside || i >= last) continue;
    const double t = static_cast<double>(k) / kSoundSampleRate;
    const double envelope = textureAttack(t, burst.attack) * std::exp(-t / burst.decay);
    buffer[i] = static_cast<float>(buffer[i] + shaped * envelope * gain);
  }
}

}  // namespace nolvex::TextureKit

namespace nolvex::TextureKit {

void addSwell(std::span<float> buffer, double at, double seconds, double gain, double hz, double q,
              SeededRandom& random) {
  std::size_t first = 0;
  std::size_t last = 0;
  const bool inside = grainWindow(buffer.size(), at, seconds, first, last);
  const auto count = static_cast<std::size_t>(std::round(seconds * kSoundSampleRate));
  BandPass band(hz, q);
  for (std::size_t k = 0; k < count; ++k) {
    const double shaped = band.next(whiteSample(random));
    const std::size_t i = first + k;
    if (!inside || i >= last) continue;
    const double x = static_cast<double>(k) / static_cast<double>(count);
    // The window is 0 at the start and 1 halfway, so the filter's start from rest is not heard.
    // With a count of zero the loop never runs, so nothing is divided by it.
    const double window = 0.5 - 0.5 * std::cos(kTextureTwoPi * x);
    buffer[i] = static_cast<float>(buffer[i] + shaped * window * gain);
  }
}

}  // namespace nolvex::TextureKit
