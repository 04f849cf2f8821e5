/*
 * Adds single notes to a shared mix buffer as three sine waves under one envelope. `voice` folds
 * the pitch, turns the note's times into sample positions, and asks `envelope` for the gain at
 * each sample. Nothing is kept between calls, and overlapping notes simply sum.
 */
#include "utils/sound/SoftVoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "utils/sound/ChipSong.h"
#include "utils/sound/SoundFormat.h"

namespace nolvex::SoftVoice {
namespace {

constexpr int kVoiceLowestPitch = 33;
constexpr int kVoiceHighestPitch = 55;
constexpr double kVoiceAttack = 0.09;
constexpr double kVoiceRelease = 0.45;
constexpr double kVoiceShortestHold = 0.05;
constexpr double kVoiceSag = 0.3;
constexpr double kVoiceReleaseFrom = 0.7;
constexpr double kVoiceLevel = 0.062;
constexpr double kVoiceDetune = 1.0015;

}  // namespace

int fold(int pitch) {
  // Whole octaves at once, so a wild pitch costs no more than a sane one.
  std::int64_t p = pitch;
  // Pitch 60 gives (5 + 11) / 12 = 1 octave and lands on 48. The range spans 23 semitones, so a
  // pitch brought down ends in 44 … 55 and never needs the next line. The 64-bit type keeps the
  // sums from overflowing at the ends of `int`.
  if (p > kVoiceHighestPitch) p -= 12 * ((p - kVoiceHighestPitch + 11) / 12);
  if (p < kVoiceLowestPitch) p += 12 * ((kVoiceLowestPitch - p + 11) / 12);
  return static_cast<int>(p);
}

double envelope(double t, double held) {
  if (t < 0.0) return 0.0;
  if (t < kVoiceAttack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / kVoiceAttack);
  if (t >= held) {
    const double r = (t - held) / kVoiceRelease;
    return r < 1.0 ? kVoiceReleaseFrom * (0.5 + 0.5 * std::cos(std::numbers::pi * r)) : 0.0;
  }
  // For a note held 1.09 s, the gain at 0.59 s is 1 − 0.3 × 0.5 / 1.0 = 0.85. The floor of 0.001
  // keeps the divisor away from zero when the hold barely outlasts the attack.
  return 1.0 - kVoiceSag * (t - kVoiceAttack) / std::max(held - kVoiceAttack, 0.001);
}

void voice(std::span<float> buffer, const ChipNote& note) {
  if (!std::isfinite(note.start) || !std::isfinite(note.end)) return;
  const int p = fold(note.pitch);
  const double frequency = 440.0 * std::pow(2.0, (p - 69) / 12.0);
  const double omega = 2.0 * std::numbers::pi * frequency;
  const double first = std::round(note.start * kSoundSampleRate);
  if (first < 0.0) return;
  // Limited while still a double, because a very late end would not fit the integer type it is
  // converted to below.
  const double last = std::fmin(std::round((note.end + kVoiceRelease) * kSoundSampleRate),
                                static_cast<double>(buffer.size()));
  if (first >= last) return;
  const double held = std::max(note.end - note.start, kVoiceShortestHold);
  // Velocity 127 gives the full level and velocity 0 still 55 % of it.
  const double level = (note.velocity / 127.0 * 0.45 + 0.55) * kVoiceLevel;
  const double step1 = omega / kSoundSampleRate;
  const double step2 = kVoiceDetune * omega / kSoundSampleRate;
  const double step3 = 0.5 * omega / kSoundSampleRate;
  double phase1 = 0.0;
  double phase2 = 0.0;
  double phase3 = 0.0;
  const auto begin = static_cast<std::size_t>(first);
  const auto end = static_cast<std::size_t>(last);
  for (std::size_t i = begin; i < end; ++i) {
    const double t = static_cast<double>(i - begin) / kSoundSampleRate;
    const double g = envelope(t, held);
    if (g > 0.0) {
      const double tone = std::sin(phase1) + 0.75 * std::sin(phase2) + 0.35 * std::sin(phase3);
      buffer[i] = static_cast<float>(buffer[i] + tone * g * level);
    }
    // The phases advance even where the gain is zero, so they always match the sample position.
    phase1 += step1;
    phase2 += step2;
    phase3 += step3;
  }
}

}  // namespace nolvex::SoftVoice
