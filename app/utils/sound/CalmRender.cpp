/*
 * Turns a score of pulses into a loop of samples and then into WAV bytes. heartbeatLoop serves
 * both sounds: the calm pad is its result alone, while the meditation mix composes a score from
 * the seed and adds a noise bed. Each render call makes its own OutputStage, so no filter state
 * passes from one render to the next.
 */
#include "utils/sound/CalmRender.h"

#include <cmath>
#include <numbers>
#include <span>

#include "utils/sound/CalmComposer.h"
#include "utils/sound/CalmVoices.h"
#include "utils/sound/OutputStage.h"
#include "utils/sound/SoundFormat.h"

namespace nolvex {
namespace {

constexpr double kCalmCutoffHz = 420.0;
constexpr double kCalmPadLevel = 0.26;
constexpr double kMeditationPulseLevel = 0.15;
constexpr double kMeditationBedLevel = 0.05;
constexpr double kBreathSeconds = 9.2;
constexpr std::size_t kCalmTailSamples = 13230;  // round(0.6 × rate): the longest ring-out
constexpr int kMeditationBeats = 80;

std::size_t calmLoopSamples(double seconds) {
  // Converting NaN, infinity or a negative number to an unsigned size is undefined, so these
  // become 0, which heartbeatLoop answers with an empty buffer.
  const double samples = std::round(seconds * kSoundSampleRate);
  return std::isfinite(samples) && samples > 0.0 ? static_cast<std::size_t>(samples) : 0;
}

// The pulses at `level` of their gains into a buffer with room for the tail, the tail folded
// onto the start and then dropped.
std::vector<float> heartbeatLoop(const CalmBeat& beat, double level) {
  const std::size_t loop = calmLoopSamples(beat.seconds);
  if (loop == 0) return {};
  std::vector<float> buffer(loop + kCalmTailSamples, 0.0F);
  for (const Pulse& pulse : beat.pulses) {
    const double gain = pulse.gain * level;
    switch (pulse.kind) {
      case PulseKind::lub:
        CalmVoices::thump(buffer, pulse.at, gain, 110.0, 58.0);
        break;
      case PulseKind::dub:
        CalmVoices::thump(buffer, pulse.at, gain, 88.0, 49.0);
        break;
      case PulseKind::bubble:
        CalmVoices::bubble(buffer, pulse.at, gain);
        break;
    }
  }
  // A thump starting 0.1 s before the loop's end rings 0.32 s past it, and that part is added to
  // the first 0.32 s. The resize must wait until the tail has been read.
  for (std::size_t k = 0; k < kCalmTailSamples; ++k) {
    buffer[k] = static_cast<float>(static_cast<double>(buffer[k]) + buffer[loop + k]);
  }
  buffer.resize(loop);
  return buffer;
}

// Rises from 0.4 at the start of a period to 1.0 halfway and back. The 80 beats last 92 s, exactly
// ten periods of 9.2 s, so the loop ends where the swell begins.
double breathSwell(std::size_t j, double period) {
  const double within = std::fmod(static_cast<double>(j), period);
  return 0.4 + 0.6 * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * within / period));
}

}  // namespace

std::vector<float> mixCalm(const CalmBeat& beat) {
  return heartbeatLoop(beat, kCalmPadLevel);
}

QByteArray renderCalm(const CalmBeat& beat) {
  const std::vector<float> mix = mixCalm(beat);
  OutputStage stage(kCalmCutoffHz);
  return stage.wavOf(mix);
}

std::vector<float> mixMeditation(std::int64_t seed) {
  std::vector<float> mix =
      heartbeatLoop(composeCalm(seed, kMeditationBeats), kMeditationPulseLevel);
  const std::vector<float> bed = CalmVoices::breathBed(mix.size(), seed);
  const double period = kSoundSampleRate * kBreathSeconds;
  for (std::size_t j = 0; j < mix.size(); ++j) {
    // The bed has a root-mean-square of 1 before scaling, so its level swings between 0.02 and
    // 0.05.
    mix[j] = static_cast<float>(mix[j] + bed[j] * kMeditationBedLevel * breathSwell(j, period));
  }
  return mix;
}

QByteArray renderMeditation(std::int64_t seed) {
  const std::vector<float> mix = mixMeditation(seed);
  OutputStage stage(kCalmCutoffHz);
  stage.settle(mix);
  return stage.wavOf(mix);
}

}  // namespace nolvex
