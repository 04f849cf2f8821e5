/*
 * Pins the calm and meditation loops from score to file. composeCalm turns random draws into timed
 * pulses, mixCalm sounds them through CalmVoices into a float buffer whose tail folds back to the
 * start, and renderCalm gives the WAV bytes; the meditation loop goes from a seed to a mix or a
 * file directly. Scripted draws expose the order in which the score consumes them, so an added or
 * moved draw changes what a seed gives.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include <vector>

#include "WavSamples.h"
#include "utils/sound/CalmComposer.h"
#include "utils/sound/CalmRender.h"
#include "utils/sound/CalmVoices.h"
#include "utils/sound/SeededRandom.h"
#include "utils/sound/WavWriter.h"

namespace nolvex {
namespace {

using testing::allZero;
using testing::largestMagnitude;
using testing::wavSample;
using testing::wavSampleCount;
using testing::wavUint32At;

// Comparing digests keeps a failure message to 32 bytes, where the files themselves run to about 4
// MB.
QByteArray sha256(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

TEST(ComposeCalm, DrawsAtHalfGiveTheEvenHeartbeat) {
  // A draw of 0.5 is the middle of each range: no jitter, and a gain of 0.96 between 0.92 and 1.0.
  // It is also above the bubble chance of 0.28, so 80 beats of 1.15 s give just a lub and a dub
  // each: 160 pulses in 92 s.
  SeededRandom halves = SeededRandom::fromDraws([] { return 0.5; });
  const CalmBeat beat = composeCalm(halves);
  ASSERT_EQ(beat.pulses.size(), 160U);
  EXPECT_DOUBLE_EQ(beat.seconds, 92.0);
  EXPECT_EQ(beat.pulses[0].kind, PulseKind::lub);
  EXPECT_DOUBLE_EQ(beat.pulses[0].at, 0.0);
  EXPECT_DOUBLE_EQ(beat.pulses[0].gain, 0.96);
  EXPECT_EQ(beat.pulses[1].kind, PulseKind::dub);
  EXPECT_DOUBLE_EQ(beat.pulses[1].at, 0.29);
  EXPECT_DOUBLE_EQ(beat.pulses[1].gain, 0.5952);
  EXPECT_DOUBLE_EQ(beat.pulses[158].at, 1.15 * 79);
  for (const Pulse& pulse : beat.pulses) EXPECT_NE(pulse.kind, PulseKind::bubble);
}

TEST(ComposeCalm, BubbleTakesTwoMoreDrawsOnlyWhenItSounds) {
  // Beat 0: jitter, gain, a bubble (0.1 < 0.28) with its place and gain. Beat 1: jitter, gain,
  // no bubble (0.28 is not below the chance), so beat 2's jitter is the very next draw.
  const std::vector<double> draws{1.0, 0.0, 0.1, 1.0, 0.5, 0.0, 1.0, 0.28, 0.25, 0.5, 0.9};
  std::size_t next = 0;
  SeededRandom scripted = SeededRandom::fromDraws([&] { return draws[next++]; });
  const CalmBeat beat = composeCalm(scripted, 3);
  EXPECT_EQ(next, draws.size());
  ASSERT_EQ(beat.pulses.size(), 7U);
  // Jitter is (2 × draw − 1) × 0.01 s and gain 0.92 + 0.08 × draw. Beat 2 draws 0.25 and 0.5, so
  // its lub falls at 2.30 − 0.005 with gain 0.96. The dub follows 0.29 s later at 0.62 of that
  // gain, sharing the lub's jitter.
  const struct {
    PulseKind kind;
    double at;
    double gain;
  } expected[] = {
      {PulseKind::lub, 0.01, 0.92},
      {PulseKind::dub, 0.30, 0.62 * 0.92},
      {PulseKind::bubble, 0.90, 0.30},
      {PulseKind::lub, 1.15 - 0.01, 1.0},
      {PulseKind::dub, 1.15 + 0.29 - 0.01, 0.62},
      {PulseKind::lub, 2.30 - 0.005, 0.96},
      {PulseKind::dub, 2.30 + 0.29 - 0.005, 0.62 * 0.96},
  };
  for (std::size_t i = 0; i < beat.pulses.size(); ++i) {
    EXPECT_EQ(beat.pulses[i].kind, expected[i].kind) << i;
    EXPECT_NEAR(beat.pulses[i].at, expected[i].at, 1e-12) << i;
    EXPECT_NEAR(beat.pulses[i].gain, expected[i].gain, 1e-12) << i;
  }
  EXPECT_NEAR(beat.seconds, 3.45, 1e-12);
}

TEST(ComposeCalm, SeedReplaysItsScore) {
  // Seed 3's first beat jitters early and its first bubble falls in beat 5.
  const CalmBeat beat = composeCalm(3);
  // 80 beats give 160 lubs and dubs, so 17 bubbles were drawn. None comes before beat 5, which is
  // why index 3 below is still the dub of beat 1.
  ASSERT_EQ(beat.pulses.size(), 177U);
  EXPECT_DOUBLE_EQ(beat.pulses[0].at, -0.00773099315885691);
  EXPECT_DOUBLE_EQ(beat.pulses[0].gain, 0.9760234810874322);
  EXPECT_DOUBLE_EQ(beat.pulses[1].at, 0.2822690068411431);
  EXPECT_DOUBLE_EQ(beat.pulses[3].gain, 0.5811353797955617);
  const auto bubble = std::find_if(beat.pulses.begin(), beat.pulses.end(),
                                   [](const Pulse& p) { return p.kind == PulseKind::bubble; });
  ASSERT_NE(bubble, beat.pulses.end());
  EXPECT_DOUBLE_EQ(bubble->at, 6.3605587914437995);
  EXPECT_DOUBLE_EQ(bubble->gain, 0.3140789138864436);
  EXPECT_EQ(composeCalm(3).pulses, beat.pulses);
}

TEST(ComposeCalm, NoBeatsIsAnEmptyLoopThatRendersToTheBareHeader) {
  for (const int beats : {0, -4}) {
    const CalmBeat beat = composeCalm(11, beats);
    EXPECT_TRUE(beat.pulses.empty());
    EXPECT_EQ(beat.seconds, 0.0);
    EXPECT_EQ(renderCalm(beat), wav({}));
  }
}

TEST(CalmVoices, PulseStartingBeforeTheBufferIsDroppedWhole) {
  std::vector<float> buffer(22050, 0.0F);
  CalmVoices::thump(buffer, -0.001, 1.0, 110.0, 58.0);
  CalmVoices::bubble(buffer, -0.001, 1.0);
  EXPECT_TRUE(allZero(buffer));
  // The same pulses at 0 sound.
  CalmVoices::thump(buffer, 0.0, 1.0, 110.0, 58.0);
  EXPECT_FALSE(allZero(buffer));

  // The mix must not fold an early pulse round to the end of the loop either: it stays out
  // altogether, though later ones do ring past the end.
  const CalmBeat early{{{-0.001, PulseKind::lub, 1.0}, {-0.001, PulseKind::bubble, 1.0}}, 1.0};
  EXPECT_TRUE(allZero(mixCalm(early)));
  EXPECT_TRUE(testing::wavIsSilent(renderCalm(early)));
}

TEST(CalmVoices, PulsesWriteOnlyTheirOwnWindow) {
  // The end is exclusive. A thump lasts 0.42 s, so one at 0.1 s runs to 0.52 s; a bubble lasts
  // 0.20 s and runs to 0.30 s. The last thump would reach 1.40 s but the buffer holds one second.
  const struct {
    bool isBubble;
    double at;
    std::size_t first;
    std::size_t end;
  } cases[] = {
      {false, 0.1, 2205, 11466},    // round(0.52 × 22050)
      {true, 0.1, 2205, 6615},      // round(0.30 × 22050)
      {false, 0.98, 21609, 22050},  // cut at the end of the buffer
  };
  for (const auto& c : cases) {
    std::vector<float> buffer(22050, 0.0F);
    if (c.isBubble) {
      CalmVoices::bubble(buffer, c.at, 0.5);
    } else {
      CalmVoices::thump(buffer, c.at, 0.5, 88.0, 49.0);
    }
    std::size_t first = buffer.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      if (buffer[i] == 0.0F) continue;
      first = std::min(first, i);
      last = i;
    }
    // The attack starts from silence, so the pulse's first sample adds 0.
    EXPECT_EQ(first, c.first + 1) << c.at;
    EXPECT_EQ(last + 1, c.end) << c.at;
    EXPECT_LE(largestMagnitude(buffer), 0.5);
  }
}

TEST(RenderCalm, RingOutPastTheLoopIsHeardAtItsStart) {
  // A lub 0.1 s before the end of a 2-second loop rings 0.32 s past it.
  const CalmBeat beat{{{1.9, PulseKind::lub, 1.0}}, 2.0};
  const std::vector<float> mix = mixCalm(beat);
  ASSERT_EQ(mix.size(), 44100U);
  // The same thump in a buffer with 0.6 s to spare, so its tail is not cut. What lies past sample
  // 44100 here must appear at the start of the mix: 0.32 s, or 7056 samples. The mix plays a lub
  // of gain 1.0 at 0.26.
  std::vector<float> unfolded(44100 + 13230, 0.0F);
  CalmVoices::thump(unfolded, 1.9, 0.26, 110.0, 58.0);
  for (std::size_t k = 0; k < 7056; ++k) ASSERT_EQ(mix[k], unfolded[44100 + k]) << k;
  for (std::size_t k = 7056; k < 41895; ++k) ASSERT_EQ(mix[k], 0.0F) << k;
  EXPECT_NE(mix[0], 0.0F);
  EXPECT_NE(mix[44099], 0.0F);
}

TEST(RenderCalm, NinetyTwoSecondLoopHasItsExactLayout) {
  const QByteArray bytes = renderCalm(composeCalm(4));
  // 92 s × 22050 samples × 2 bytes is 4057200, plus a 44-byte header. The two sizes below are
  // little-endian: the RIFF size leaves out the first 8 bytes (4057236) and the data size leaves
  // out the header (4057200).
  ASSERT_EQ(bytes.size(), 4057244);
  EXPECT_EQ(bytes.mid(4, 4).toHex(), QByteArray("94e83d00"));
  EXPECT_EQ(bytes.mid(40, 4).toHex(), QByteArray("70e83d00"));
  EXPECT_EQ(wavSampleCount(bytes), 2028600);
  EXPECT_FALSE(testing::wavIsSilent(bytes));
}

TEST(CalmRenders, SeedGivesIdenticalBytesAndSeedsDifferOnlyInContent) {
  const QByteArray calm = renderCalm(composeCalm(5));
  EXPECT_EQ(sha256(renderCalm(composeCalm(5))), sha256(calm));
  const QByteArray otherCalm = renderCalm(composeCalm(6));
  // The beat count sets the length and the draws do not, so another seed changes the bytes but not
  // the size.
  EXPECT_EQ(otherCalm.size(), calm.size());
  EXPECT_NE(sha256(otherCalm), sha256(calm));

  const QByteArray meditation = renderMeditation(5);
  EXPECT_EQ(sha256(renderMeditation(5)), sha256(meditation));
  EXPECT_EQ(meditation.size(), 4057244);
  const QByteArray otherMeditation = renderMeditation(6);
  EXPECT_EQ(otherMeditation.size(), meditation.size());
  EXPECT_NE(sha256(otherMeditation), sha256(meditation));
  EXPECT_NE(sha256(meditation), sha256(calm));
}

TEST(RenderMeditation, LoopPointJoinsWithoutAClick) {
  // The filter runs over the loop twice and keeps the second pass, so the last sample leads
  // into the first as smoothly as any two neighbours inside the loop.
  const QByteArray bytes = renderMeditation(2);
  const qsizetype n = wavSampleCount(bytes);
  int largestStep = 0;
  for (qsizetype i = 1; i < n; ++i) {
    largestStep = std::max(largestStep, std::abs(wavSample(bytes, i) - wavSample(bytes, i - 1)));
  }
  EXPECT_LE(std::abs(wavSample(bytes, 0) - wavSample(bytes, n - 1)), largestStep);
  EXPECT_NE(wavSample(bytes, 0), 0);  // not the start of a filter from rest
}

TEST(CalmVoices, BreathBedIsReplayableNoiseOfUnitLoudness) {
  const std::vector<float> bed = CalmVoices::breathBed(100000, 3);
  ASSERT_EQ(bed.size(), 100000U);
  double sumOfSquares = 0.0;
  // Widened before multiplying, so that the sum over 100000 samples keeps enough precision for the
  // 1e-6 tolerance.
  for (const float s : bed) sumOfSquares += static_cast<double>(s) * s;
  EXPECT_NEAR(std::sqrt(sumOfSquares / 100000.0), 1.0, 1e-6);
  EXPECT_EQ(CalmVoices::breathBed(100000, 3), bed);
  EXPECT_NE(CalmVoices::breathBed(100000, 4), bed);
  EXPECT_TRUE(CalmVoices::breathBed(0, 3).empty());
}

TEST(CalmRenders, FloatMixStaysInsideTheSoftClip) {
  // Beyond ±1 the clip jumps from 2/3 to 1; the loops' own levels never reach it.
  for (int seed = 0; seed < 8; ++seed) {
    EXPECT_LT(largestMagnitude(mixCalm(composeCalm(seed))), 1.0) << seed;
    EXPECT_LT(largestMagnitude(mixMeditation(seed)), 1.0) << seed;
  }
}

}  // namespace
}  // namespace nolvex
