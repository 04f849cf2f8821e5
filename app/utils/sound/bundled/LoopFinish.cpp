/*
 * Brings raw mixes to their final level and writes them as WAV bytes. A loop is first turned so
 * that it begins at an inconspicuous point, then scaled to the shared RMS and rendered, with the
 * level measured on the written file and corrected. A one-shot effect is faded at both ends and
 * scaled by its peak instead. Scaling acts on the float mix before rendering, not on the 16-bit
 * samples.
 */
#include "utils/sound/bundled/LoopFinish.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

#include "utils/sound/OutputStage.h"
#include "utils/sound/SoundFormat.h"
#include "utils/sound/WavWriter.h"

namespace nolvex {
namespace {

// The output stage's low-pass sits near the top of the band: it only rounds off the edges.
constexpr double kBundledCutoffHz = 9000.0;
constexpr std::size_t kSeamWindowSamples = 2205;   // 100 ms
constexpr std::size_t kSeamCandidateStride = 220;  // 10 ms
constexpr double kSeamStepPercentile = 0.99;
constexpr std::size_t kEffectFadeSamples = 44;  // 2 ms
// In decibels; 0.05 is a level error of about 0.6 percent.
constexpr double kLevelSettledDb = 0.05;
constexpr int kLevelCorrections = 4;
constexpr qsizetype kFinishedWavHeader = 44;

double mixRms(std::span<const float> mix) {
  if (mix.empty()) return 0.0;
  double sum = 0.0;
  for (const float x : mix) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / static_cast<double>(mix.size()));
}

// Measures what the file really holds. Dividing by 32768 puts the samples on the scale of the
// float mix, so the result compares directly with kRecordingRms. The 44 bytes skipped must match
// the header WavWriter writes.
double writtenRms(const QByteArray& wav) {
  const qsizetype count = (wav.size() - kFinishedWavHeader) / 2;
  if (count <= 0) return 0.0;
  double sum = 0.0;
  for (qsizetype i = 0; i < count; ++i) {
    const double s =
        qFromLittleEndian<qint16>(wav.constData() + kFinishedWavHeader + 2 * i) / 32768.0;
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

void scaleMix(std::vector<float>& mix, double gain) {
  for (float& x : mix) x = static_cast<float>(x * gain);
}

// A fresh stage for each render keeps filter state from an earlier pass out of the next one; it is
// settled on the loop before the bytes are taken.
QByteArray settledWav(std::span<const float> loop) {
  OutputStage stage(kBundledCutoffHz);
  stage.settle(loop);
  return stage.wavOf(loop);
}

}  // namespace

// Finds the index where the loop should begin: a place where the 100 ms before and after are about
// equally loud and the jump between neighbouring samples is ordinary. A loop under 200 ms, or one
// without a fitting candidate, gives 0.
std::size_t quietSeam(std::span<const float> loop) {
  const std::size_t n = loop.size();
  if (n < 2 * kSeamWindowSamples) return 0;
  // Running sums of squares give the energy of any window by subtraction, so a candidate costs the
  // same whatever the window length.
  std::vector<double> prefix(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    prefix[i + 1] = prefix[i] + static_cast<double>(loop[i]) * loop[i];
  const auto energy = [&](std::size_t from, std::size_t length) {
    const std::size_t to = from + length;
    if (to <= n) return prefix[to] - prefix[from];
    // The window runs over the end: 2205 samples from n - 100 are the last 100 plus the first
    // 2105.
    return (prefix[n] - prefix[from]) + prefix[to - n];
  };
  const auto step = [&](std::size_t at) {
    // Index 0 is compared with the last sample; adding n first keeps the unsigned subtraction from
    // wrapping.
    return std::abs(static_cast<double>(loop[at]) - loop[(at + n - 1) % n]);
  };
  std::vector<double> steps(n);
  for (std::size_t i = 0; i < n; ++i) steps[i] = step(i);
  const auto rank = static_cast<std::size_t>(kSeamStepPercentile * static_cast<double>(n - 1));
  // This reorders steps, so the search below computes the step of a candidate anew.
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
  const double ordinaryStep = steps[rank];

  constexpr double kTiny = 1e-12;
  std::size_t best = 0;
  double bestScore = std::numeric_limits<double>::infinity();
  for (std::size_t at = 0; at < n; at += kSeamCandidateStride) {
    if (step(at) > ordinaryStep) continue;
    const double before = energy((at + n - kSeamWindowSamples) % n, kSeamWindowSamples);
    const double after = energy(at, kSeamWindowSamples);
    // The logarithm treats a rise and a fall alike: twice or half the energy both score about 0.3.
    // kTiny makes two silent windows score 0 instead of dividing by zero.
    const double score = std::abs(std::log10((after + kTiny) / (before + kTiny)));
    if (score < bestScore) {
      bestScore = score;
      best = at;
    }
  }
  return best;
}

QByteArray finishRecording(std::vector<float> loop) {
  const std::size_t seam = quietSeam(loop);
  // Turning the loop moves its start without changing the order of samples round the circle.
  std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(seam), loop.end());
  const double rms = mixRms(loop);
  if (rms > 0.0) scaleMix(loop, kRecordingRms / rms);
  QByteArray wav = settledWav(loop);
  // The soft clip and the filter take a little off, more the harder a loud moment is clipped;
  // a few corrections bring the file itself to the level.
  for (int pass = 0; pass < kLevelCorrections; ++pass) {
    const double written = writtenRms(wav);
    if (written <= 0.0 || std::abs(20.0 * std::log10(kRecordingRms / written)) <= kLevelSettledDb) {
      break;
    }
    // The gain adds to earlier ones: a file 1 dB too quiet raises the mix by 1 dB. The result of
    // the last pass is returned without another check.
    scaleMix(loop, kRecordingRms / written);
    wav = settledWav(loop);
  }
  return wav;
}

QByteArray finishEffect(std::vector<float> mix) {
  // Half the length as the limit keeps the two ramps from overlapping: 10 samples get two fades of
  // 5.
  const std::size_t fade = std::min(kEffectFadeSamples, mix.size() / 2);
  for (std::size_t k = 0; k < fade; ++k) {
    const double weight = static_cast<double>(k) / static_cast<double>(fade);
    mix[k] = static_cast<float>(mix[k] * weight);
    mix[mix.size() - 1 - k] = static_cast<float>(mix[mix.size() - 1 - k] * weight);
  }
  // The peak is taken after the fade, since the fade may have lowered the loudest sample.
  double peak = 0.0;
  for (const float x : mix) peak = std::max(peak, std::abs(static_cast<double>(x)));
  if (peak > 0.0) scaleMix(mix, kEffectPeak / peak);
  // A chain of one-pole low-passes never overshoots, so the file peaks no higher than the mix.
  OutputStage stage(kBundledCutoffHz);
  return stage.wavOf(mix);
}

}  // namespace nolvex
