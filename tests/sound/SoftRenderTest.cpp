#include <gtest/gtest.h>

#include <QByteArray>
#include <limits>
#include <vector>

#include "WavSamples.h"
#include "utils/sound/ChipSong.h"
#include "utils/sound/SoftRender.h"
#include "utils/sound/SoftVoice.h"
#include "utils/sound/WavWriter.h"

namespace nolvex {
namespace {

using testing::allZero;
using testing::largestMagnitude;
using testing::wavSample;
using testing::wavSampleCount;

// Concert A, held one second at full velocity, in a song of one second.
ChipSong oneSecondA(int channel = 0) {
  return ChipSong{{ChipNote{0.0, 1.0, 69, channel, 127}}, 1.0};
}

TEST(SoftVoice, FoldMovesPitchesByOctavesIntoTheLowRegister) {
  const struct {
    int pitch;
    int folded;
  } cases[] = {{45, 45}, {93, 45}, {21, 33}, {56, 44}, {32, 44}, {33, 33}, {55, 55},
               {0, 36},  {127, 55}, {-100, 44}, {std::numeric_limits<int>::max(), 55},
               {std::numeric_limits<int>::min(), 40}};
  for (const auto& c : cases) {
    EXPECT_EQ(SoftVoice::fold(c.pitch), c.folded) << c.pitch;
    EXPECT_EQ((static_cast<long long>(c.pitch) - c.folded) % 12, 0) << c.pitch;
  }
}

TEST(SoftVoice, EnvelopeRisesSagsAndReleasesInItsOrder) {
  const struct {
    double t;
    double held;
    double gain;
  } cases[] = {
      {-0.01, 1.0, 0.0},
      {0.0, 1.0, 0.0},
      {0.045, 1.0, 0.5},
      {0.045, 0.01, 0.5},        // a short note still takes its whole attack
      {0.09, 0.05, 0.686442},    // then drops onto its release at 90 ms
      {0.09, 1.0, 1.0},
      {0.5, 1.0, 0.864835},
      {1.0, 1.0, 0.7},           // the release starts where the sag ends
      {1.225, 1.0, 0.35},
      {1.45, 1.0, 0.0},
      {0.09, 0.09, 0.7},
      {0.0899999, 0.09, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SoftVoice::envelope(c.t, c.held), c.gain, 1e-6) << c.t << " / " << c.held;
  }
}

TEST(RenderSoft, OneHeldNoteSoundsAsComputed) {
  const QByteArray bytes = renderSoft(oneSecondA());
  ASSERT_EQ(wavSampleCount(bytes), 22050);
  const struct {
    qsizetype index;
    int sample;
  } cases[] = {{1000, -630}, {5000, -1686}, {11025, -350}};
  for (const auto& c : cases) EXPECT_NEAR(wavSample(bytes, c.index), c.sample, 1) << c.index;
}

TEST(RenderSoft, PercussionIsLeftOutButTheSongKeepsItsLength) {
  const QByteArray bytes = renderSoft(oneSecondA(9));
  EXPECT_EQ(wavSampleCount(bytes), 22050);
  EXPECT_TRUE(testing::wavIsSilent(bytes));
}

TEST(RenderSoft, LengthIsTheSongsUpToTheCap) {
  const struct {
    double seconds;
    std::size_t samples;
  } cases[] = {
      {0.0, 0},
      {-3.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {0.5, 11025},
      {1.00001, 22051},  // ⌈22050.2205⌉
      {250.0, 4410000},
      {std::numeric_limits<double>::infinity(), 4410000},
  };
  for (const auto& c : cases) {
    ChipSong song{{ChipNote{0.0, 1.0, 60, 0, 100}}, c.seconds};
    EXPECT_EQ(mixSoft(song).size(), c.samples) << c.seconds;
  }
  EXPECT_EQ(renderSoft(ChipSong{{ChipNote{0.0, 1.0, 60, 0, 100}}, 0.0}), wav({}));
}

TEST(RenderSoft, NotesFromTheCapOnAreNotRenderedAndLongerOnesAreCut) {
  const double cap = kSoftRenderCapSeconds;
  EXPECT_TRUE(allZero(mixSoft(ChipSong{{ChipNote{cap, cap + 1.0, 60, 0, 100}}, 300.0})));
  EXPECT_TRUE(allZero(mixSoft(ChipSong{{ChipNote{1.0, 2.0, 60, 0, 100}}, 1.0})));

  // A note that starts before the end but rings past it is the same note, cut.
  const ChipNote across{0.5, 3.0, 60, 0, 100};
  const std::vector<float> cut = mixSoft(ChipSong{{across}, 1.0});
  const std::vector<float> whole = mixSoft(ChipSong{{across}, 4.0});
  ASSERT_EQ(cut.size(), 22050U);
  EXPECT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin()));
  EXPECT_NE(cut.back(), 0.0F);
}

TEST(RenderSoft, NotesBeforeTheStartOrWithoutFiniteTimesAddNothing) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ChipNote broken[] = {
      {-0.5, 1.0, 69, 0, 127},   // its first sample would come before the song
      {-0.001, 0.5, 69, 0, 127},  // round(−22.05) is still before it
      {nan, 1.0, 69, 0, 127},   {0.2, nan, 69, 0, 127}, {-inf, 1.0, 69, 0, 127},
      {0.2, inf, 69, 0, 127},   {0.2, -inf, 69, 0, 127},
  };
  for (const ChipNote& note : broken) {
    std::vector<float> buffer(44100, 0.0F);
    SoftVoice::voice(buffer, note);
    EXPECT_TRUE(allZero(buffer)) << note.start << " … " << note.end;
    EXPECT_TRUE(testing::wavIsSilent(renderSoft(ChipSong{{note}, 2.0})))
        << note.start << " … " << note.end;
  }
  // A start that rounds to sample 0 is the start of the song, not before it.
  std::vector<float> buffer(44100, 0.0F);
  SoftVoice::voice(buffer, ChipNote{-0.00002, 0.5, 69, 0, 127});
  EXPECT_FALSE(allZero(buffer));
}

TEST(RenderSoft, NoteWritesItsLengthAndOneReleaseAndNoMore) {
  std::vector<float> buffer(44100, 0.0F);
  SoftVoice::voice(buffer, ChipNote{0.2, 0.55, 50, 0, 64});
  std::size_t first = buffer.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (buffer[i] == 0.0F) continue;
    first = std::min(first, i);
    last = i;
  }
  EXPECT_EQ(first, 4411U);        // sample 4410 starts the attack from silence
  EXPECT_LT(last, 22050U);        // round(1.0 × 22050): the release ends there
  EXPECT_GT(last, 22050U - 200);  // and runs nearly to it
}

TEST(RenderSoft, QuietestNoteIsFiftyFivePercentOfTheLoudest) {
  const std::vector<float> loud = mixSoft(ChipSong{{ChipNote{0.0, 1.0, 45, 0, 127}}, 1.0});
  const std::vector<float> quiet = mixSoft(ChipSong{{ChipNote{0.0, 1.0, 45, 0, 0}}, 1.0});
  EXPECT_NEAR(largestMagnitude(quiet) / largestMagnitude(loud), 0.55, 1e-6);
  // One loudest note stays far inside the soft clip.
  EXPECT_LT(largestMagnitude(loud), 0.125);
}

}  // namespace
}  // namespace nolvex
