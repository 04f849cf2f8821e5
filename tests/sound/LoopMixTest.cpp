// How a loop is closed and finished: what rings past the end comes back at the start, steady
// noise crosses the seam without a jump, and the file begins where its ends match.

#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <numbers>
#include <vector>

#include "WavSamples.h"
#include "utils/sound/SoundFormat.h"
#include "utils/sound/TrackComposer.h"
#include "utils/sound/bundled/GrooveLoops.h"
#include "utils/sound/bundled/LoopFinish.h"
#include "utils/sound/bundled/LoopMix.h"

namespace nolvex {
namespace {

using testing::wavSample;
using testing::wavSampleCount;

TEST(LoopMix, EachLayerFoldsItsTailItsOwnWay) {
  LoopMix mix(1.0, 0.1);
  const std::size_t n = mix.loopSamples();
  ASSERT_EQ(n, static_cast<std::size_t>(kSoundSampleRate));
  ASSERT_EQ(mix.events().size(), n + 2205);
  // A struck sound ringing over the end is heard again at the start, added to what is there.
  mix.events()[n + 10] = 0.5F;
  mix.events()[10] = 0.25F;
  // Periodic sound is kept exactly once.
  mix.periodic()[10] = 0.125F;
  std::vector<float> loop = mix.close();
  ASSERT_EQ(loop.size(), n);
  EXPECT_FLOAT_EQ(loop[10], 0.875F);

  // A steady bed: the start takes over from the tail, which runs on from the loop's last sample.
  LoopMix ramp(1.0, 0.1);
  for (std::size_t i = 0; i < ramp.bed().size(); ++i) ramp.bed()[i] = static_cast<float>(i) * 1e-5F;
  loop = ramp.close();
  EXPECT_NEAR(loop[0], n * 1e-5, 1e-6) << "the bed runs on from its end";
  EXPECT_NEAR(loop[n - 1], (n - 1) * 1e-5, 1e-6);
  EXPECT_NEAR(loop[3000], 3000 * 1e-5, 1e-6) << "after the crossfade the bed is its own";
}

TEST(LoopFinish, TheSeamAvoidsABurstAndTheLevelIsTheSharedOne) {
  // A soft hum with one loud burst right at the start: a loop that began there would open loud
  // and end soft.
  std::vector<float> loop(4 * kSoundSampleRate);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    loop[i] =
        static_cast<float>(0.05 * std::sin(2.0 * std::numbers::pi * 110.0 * i / kSoundSampleRate));
  }
  for (std::size_t i = 0; i < 1500; ++i) loop[i] += static_cast<float>(0.8 * std::sin(0.3 * i));
  const std::size_t seam = quietSeam(loop);
  EXPECT_GT(seam, 1500U + 2205U);
  EXPECT_LT(seam, loop.size() - 2205U);

  const QByteArray wav = finishRecording(loop);
  ASSERT_EQ(wavSampleCount(wav), static_cast<qsizetype>(loop.size()));
  double sum = 0.0;
  for (qsizetype i = 0; i < wavSampleCount(wav); ++i)
    sum += std::pow(wavSample(wav, i) / 32768.0, 2);
  EXPECT_NEAR(20.0 * std::log10(std::sqrt(sum / wavSampleCount(wav)) / kRecordingRms), 0.0, 0.1);
  EXPECT_LT(std::abs(wavSample(wav, wavSampleCount(wav) - 1) - wavSample(wav, 0)), 800)
      << "the filter ran round the loop once first, so its end flows into its start";
}

TEST(LoopFinish, AnEffectPeaksAtItsCeilingAndStartsAndEndsSilent) {
  std::vector<float> mix(2000, 0.0F);
  for (std::size_t i = 0; i < mix.size(); ++i)
    mix[i] = static_cast<float>(3.0 * std::sin(0.05 * i));
  const QByteArray wav = finishEffect(mix);
  int peak = 0;
  for (qsizetype i = 0; i < wavSampleCount(wav); ++i)
    peak = std::max(peak, std::abs(wavSample(wav, i)));
  EXPECT_LE(peak, static_cast<int>(kEffectPeak * 32767.0));
  EXPECT_GT(peak, static_cast<int>(0.5 * 32767.0));
  EXPECT_EQ(wavSample(wav, 0), 0);
  EXPECT_LT(std::abs(wavSample(wav, wavSampleCount(wav) - 1)), 200);
}

TEST(GrooveLoops, ASongIsTheFirstSeedOfItsModeAndTempoInWholeTurnsOfItsChords) {
  struct Case {
    GrooveLoops::GrooveStyle style;
    int chords;
  };
  const Case cases[] = {
      {{1, true, 78, 90, 1}, 4},
      {{1, false, 92, 108, 2}, 8},
      {{40, true, 120, 130, 3}, 12},
  };
  for (const Case& c : cases) {
    const ComposedTrack track = GrooveLoops::grooveTrack(c.style);
    EXPECT_EQ(track.major, c.style.major);
    EXPECT_GE(track.bpm, c.style.slowestBpm);
    EXPECT_LE(track.bpm, c.style.fastestBpm);
    EXPECT_NEAR(track.seconds, c.chords * 8 * 60.0 / track.bpm, 1e-9) << "two bars a chord";
    // No seed between the first one tried and the one taken would have served.
    for (std::uint64_t seed = c.style.firstSeed; seed < c.style.firstSeed + 500; ++seed) {
      const ComposedTrack probe = composeTrack(static_cast<std::int64_t>(seed), 0.0);
      if (probe.bpm == track.bpm && probe.major == track.major) {
        EXPECT_EQ(composeTrack(static_cast<std::int64_t>(seed), track.seconds).song.notes,
                  track.song.notes);
        break;
      }
      EXPECT_FALSE(probe.major == c.style.major && probe.bpm >= c.style.slowestBpm &&
                   probe.bpm <= c.style.fastestBpm);
    }
  }
}

}  // namespace
}  // namespace nolvex
