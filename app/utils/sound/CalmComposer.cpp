/*
 * Builds the score beat by beat from one generator, so the order and number of draws decide every
 * later pulse of a seed.
 */
#include "utils/sound/CalmComposer.h"

#include "utils/sound/SeededRandom.h"

namespace nolvex {
namespace {

constexpr double kCalmBeatSeconds = 1.15;
constexpr double kCalmDubDelay = 0.29;
constexpr double kCalmBubbleChance = 0.28;

}  // namespace

CalmBeat composeCalm(std::int64_t seed, int beats) {
  SeededRandom random(static_cast<std::uint64_t>(seed));
  return composeCalm(random, beats);
}

CalmBeat composeCalm(SeededRandom& random, int beats) {
  CalmBeat beat;
  // Leaves the length at 0, and keeps a negative count from becoming a huge size in the reserve
  // below.
  if (beats <= 0) return beat;
  beat.pulses.reserve(static_cast<std::size_t>(beats) * 3);
  for (int i = 0; i < beats; ++i) {
    const double t = kCalmBeatSeconds * i;
    const double jitter = (random.nextDouble() - 0.5) * 0.02;
    const double gain = 0.92 + 0.08 * random.nextDouble();
    beat.pulses.push_back({t + jitter, PulseKind::lub, gain});
    // The dub shares the lub's jitter, so their spacing stays 0.29 s: with a jitter of 0.005, beat
    // 2 has them at 2.305 and 2.595.
    beat.pulses.push_back({t + kCalmDubDelay + jitter, PulseKind::dub, 0.62 * gain});
    if (random.nextDouble() < kCalmBubbleChance) {
      const double at = t + 0.55 + 0.35 * random.nextDouble();
      const double bubbleGain = 0.22 + 0.16 * random.nextDouble();
      beat.pulses.push_back({at, PulseKind::bubble, bubbleGain});
    }
  }
  beat.seconds = beats * kCalmBeatSeconds;
  return beat;
}

}  // namespace nolvex
