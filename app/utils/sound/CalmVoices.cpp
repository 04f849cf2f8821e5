/*
 * Adds the calm loops' sounds to buffers the caller owns and makes the breathing noise. thump and
 * bubble only describe a pulse's frequency and envelope over time; addPulse places it, clips it to
 * the buffer and adds it to what is there, so pulses may overlap. breathBed instead returns a new
 * buffer, filtered through BreathBand and scaled to an even loudness.
 */
#include "utils/sound/CalmVoices.h"

#include <cmath>
#include <numbers>

#include "utils/sound/SeededRandom.h"
#include "utils/sound/SoundFormat.h"

namespace nolvex::CalmVoices {
namespace {

constexpr double kThumpSeconds = 0.42;
constexpr double kThumpGlide = 0.07;
constexpr double kThumpAttack = 0.009;
constexpr double kThumpDecay = 0.105;
constexpr double kBubbleSeconds = 0.2;
constexpr double kBubbleLowHz = 118.0;
constexpr double kBubbleRiseHz = 150.0;
constexpr double kBubbleGlide = 0.055;
constexpr double kBubbleAttack = 0.012;
constexpr double kBubbleDecay = 0.05;
constexpr double kBreathLowHz = 60.0;
constexpr double kBreathHighHz = 300.0;

// Runs one sine pulse over its window: `shape(t)` answers the frequency and the envelope at t
// seconds into the pulse. The phase advances before each sample is taken.
template <class Shape>
void addPulse(std::span<float> buffer, double at, double seconds, double gain, Shape shape) {
  // NaN would pass both comparisons below and reach the conversion to an index, which is undefined
  // for it.
  if (!std::isfinite(at)) return;
  const double first = std::round(at * kSoundSampleRate);
  if (first < 0.0) return;
  const double size = static_cast<double>(buffer.size());
  // A pulse running past the buffer is cut at its end, so a caller who wants the whole ring-out
  // must leave room for it.
  const double last = std::fmin(std::round((at + seconds) * kSoundSampleRate), size);
  if (first >= last) return;
  const auto begin = static_cast<std::size_t>(first);
  const auto end = static_cast<std::size_t>(last);
  double phase = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const double t = static_cast<double>(i - begin) / kSoundSampleRate;
    const auto [frequency, envelope] = shape(t);
    // The frequency changes during the pulse, so the phase is summed step by step; computing it as
    // frequency times t would bend the glide.
    phase += 2.0 * std::numbers::pi * frequency / kSoundSampleRate;
    buffer[i] = static_cast<float>(buffer[i] + std::sin(phase) * envelope * gain);
  }
}

struct PulseShape {
  double frequency;
  double envelope;
};

// Climbs from 0 through 0.5 at half the attack to 1 at its end, level at both ends so the onset
// does not click.
double raisedCosineAttack(double t, double attack) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
}

// Two one-pole sections over white noise: the part below 60 Hz is taken off, and what is left
// is smoothed twice at 300 Hz.
struct BreathBand {
  double low = 0.0;
  double high = 0.0;
  double smooth = 0.0;
  double lowCoefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * kBreathLowHz / kSoundSampleRate);
  double highCoefficient =
      1.0 - std::exp(-2.0 * std::numbers::pi * kBreathHighHz / kSoundSampleRate);

  // The order matters: each stage reads the value the stage before it has just updated. The state
  // carries over between calls, so samples must be passed in sequence.
  double next(double x) {
    low += (x - low) * lowCoefficient;
    high += ((x - low) - high) * highCoefficient;
    smooth += (high - smooth) * highCoefficient;
    return smooth;
  }
};

}  // namespace

void thump(std::span<float> buffer, double at, double gain, double startHz, double endHz) {
  addPulse(buffer, at, kThumpSeconds, gain, [&](double t) {
    // A lub gliding from 110 to 58 Hz is at about 77 Hz after 0.07 s, when 37 percent of the
    // distance is left.
    const double frequency = endHz + (startHz - endHz) * std::exp(-t / kThumpGlide);
    // Both branches give 1 where the attack ends, so the envelope has no jump. By 0.42 s it has
    // decayed to about 2 percent, which keeps the cut at the window's end faint.
    const double envelope = t < kThumpAttack ? raisedCosineAttack(t, kThumpAttack)
                                             : std::exp(-(t - kThumpAttack) / kThumpDecay);
    return PulseShape{frequency, envelope};
  });
}

void bubble(std::span<float> buffer, double at, double gain) {
  addPulse(buffer, at, kBubbleSeconds, gain, [](double t) {
    const double frequency = kBubbleLowHz + kBubbleRiseHz * (1.0 - std::exp(-t / kBubbleGlide));
    const double envelope = t < kBubbleAttack ? raisedCosineAttack(t, kBubbleAttack)
                                              : std::exp(-(t - kBubbleAttack) / kBubbleDecay);
    return PulseShape{frequency, envelope};
  });
}

std::vector<float> breathBed(std::size_t length, std::int64_t seed) {
  // The unsigned arithmetic wraps around, so negative and very large seeds are well defined.
  SeededRandom random(static_cast<std::uint64_t>(seed) * 7919U + 17U);
  // White noise first; the second filter pass then reads each noise sample before it stores
  // the band in its place.
  std::vector<float> bed(length);
  for (float& sample : bed) sample = static_cast<float>(2.0 * random.nextDouble() - 1.0);
  BreathBand band;
  // This pass only brings the filter to the state it has at the end of the noise, so the first
  // kept sample follows on from the last one when the loop repeats.
  for (const float x : bed) band.next(x);
  for (float& sample : bed) sample = static_cast<float>(band.next(sample));
  double sumOfSquares = 0.0;
  for (const float s : bed) sumOfSquares += static_cast<double>(s) * s;
  const double rms = length > 0 ? std::sqrt(sumOfSquares / static_cast<double>(length)) : 0.0;
  // An empty or silent bed has no level to scale by and is returned as it is.
  if (rms > 0.0) {
    for (float& s : bed) s = static_cast<float>(s / rms);
  }
  return bed;
}

}  // namespace nolvex::CalmVoices
