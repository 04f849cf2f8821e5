#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <limits>

#include "utils/sound/SeededRandom.h"
#include "utils/sound/TrackComposer.h"

namespace nolvex {
namespace {

constexpr int kMelody = 0;
constexpr int kBass = 1;
constexpr int kDrums = 9;

int countOn(const ComposedTrack& track, int channel) {
  int count = 0;
  for (const ChipNote& note : track.song.notes) count += note.channel == channel ? 1 : 0;
  return count;
}

TEST(ComposeTrack, WishedLengthRoundsToWholeChordsBetweenFourAndFourHundred) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double wished;
    int chords;
  } cases[] = {{10.0, 4}, {0.0, 4}, {-50.0, 4}, {-inf, 4}, {std::nan(""), 4},
               {1e300, 400}, {inf, 400}, {std::numeric_limits<double>::max(), 400}};
  for (const auto& c : cases) {
    const ComposedTrack track = composeTrack(11, c.wished);
    EXPECT_EQ(countOn(track, kBass), c.chords) << c.wished;
    // The spans are added one by one, so a long track drifts from the product in its last bits.
    EXPECT_NEAR(track.seconds, c.chords * 8 * 60.0 / track.bpm, 1e-9 * track.seconds) << c.wished;
    EXPECT_DOUBLE_EQ(track.song.seconds, track.seconds);
  }
  // Halves round away from zero: 4.5 chords give 5, just below gives 4.
  const ComposedTrack probe = composeTrack(11, 0.0);
  const double span = 8 * 60.0 / probe.bpm;
  EXPECT_EQ(countOn(composeTrack(11, 4.5 * span), kBass), 5);
  EXPECT_EQ(countOn(composeTrack(11, 4.49 * span), kBass), 4);
}

TEST(ComposeTrack, FourChordsAt78BpmLast24Point6Seconds) {
  std::int64_t seed = 0;
  while (composeTrack(seed, 10.0).bpm != 78) ++seed;
  EXPECT_NEAR(composeTrack(seed, 10.0).seconds, 24.615, 0.0005);
}

TEST(ComposeTrack, ComposingAgainWithTheReturnedLengthGivesTheSameSong) {
  for (const std::int64_t seed : {0LL, 1LL, 42LL, -7LL, 123456789LL}) {
    for (const double wished : {10.0, 95.0, 180.0, 3000.0}) {
      const ComposedTrack first = composeTrack(seed, wished);
      const ComposedTrack again = composeTrack(seed, first.seconds);
      EXPECT_EQ(again.song.notes, first.song.notes) << seed << " / " << wished;
      EXPECT_EQ(again.seconds, first.seconds);
      EXPECT_EQ(again.bpm, first.bpm);
      EXPECT_EQ(again.major, first.major);
    }
  }
}

// Over many seeds: the tempo in range, drums only as channel-9 snares, and every melody note
// between one scale degree below its chord's root and eight above it. Against the bass note of
// its chord (two octaves lower, on the root), that is 22 … 38 semitones above.
TEST(ComposeTrack, StaysWithinItsRangesOverAThousandSeeds) {
  for (std::int64_t seed = 0; seed < 1000; ++seed) {
    const ComposedTrack track = composeTrack(seed, 60.0);
    ASSERT_GE(track.bpm, 78);
    ASSERT_LE(track.bpm, 130);
    const double span = 8 * 60.0 / track.bpm;
    std::vector<int> bassOfChord;
    for (const ChipNote& note : track.song.notes) {
      if (note.channel == kBass) bassOfChord.push_back(note.pitch);
    }
    for (const ChipNote& note : track.song.notes) {
      ASSERT_TRUE(note.channel == kMelody || note.channel == kBass || note.channel == kDrums);
      ASSERT_LT(note.start, note.end);
      if (note.channel == kDrums) {
        ASSERT_EQ(note.pitch, 38);
        continue;
      }
      if (note.channel != kMelody) continue;
      const auto chord = static_cast<std::size_t>(std::floor(note.start / span + 1e-9));
      ASSERT_LT(chord, bassOfChord.size());
      const int above = note.pitch - bassOfChord[chord];
      ASSERT_GE(above, 22) << seed;
      ASSERT_LE(above, 38) << seed;
      ASSERT_GE(note.velocity, 66);
      ASSERT_LE(note.velocity, 95);
    }
  }
}

void expectNote(const ChipNote& note, double start, double end, int pitch, int channel,
                int velocity) {
  EXPECT_DOUBLE_EQ(note.start, start);
  EXPECT_DOUBLE_EQ(note.end, end);
  EXPECT_EQ(note.pitch, pitch);
  EXPECT_EQ(note.channel, channel);
  EXPECT_EQ(note.velocity, velocity);
}

TEST(ComposeTrack, DrawsInTheirFixedOrder) {
  // Every draw 0: C major at 78 bpm, progression (0, 4, 5, 3), drums; each melody step a beat
  // long and two degrees down, so the melody sinks from the third to one degree below the root.
  SeededRandom zeros = SeededRandom::fromDraws([] { return 0.0; });
  const ComposedTrack track = composeTrack(zeros, 10.0);
  EXPECT_TRUE(track.major);
  EXPECT_EQ(track.bpm, 78);
  ASSERT_EQ(track.song.notes.size(), 4U * 9 + 2 * 2);
  const double beat = 60.0 / 78;
  expectNote(track.song.notes[0], 0.0, 0.92 * 8 * beat, 36, kBass, 88);
  expectNote(track.song.notes[1], 0.0, 0.85 * beat, 60, kMelody, 66);  // degree 0: the root
  // Degree −1 sounds the seventh step an octave lower: B below middle C.
  EXPECT_EQ(track.song.notes[2].pitch, 59);
  EXPECT_EQ(track.song.notes[8].pitch, 59);
  // Chord 1 (degree 4, G) begins with its bass, then the melody, then the two snares.
  expectNote(track.song.notes[9], 8 * beat, 8 * beat + 0.92 * 8 * beat, 43, kBass, 88);
  expectNote(track.song.notes[18], 8 * beat, 8 * beat + 0.08, 38, kDrums, 60);
  expectNote(track.song.notes[19], 10 * beat, 10 * beat + 0.08, 38, kDrums, 52);
}

TEST(TrackNames, AreTheHundredAndTwentyWordsInOrder) {
  const auto names = trackNames();
  ASSERT_EQ(names.size(), 120U);
  EXPECT_EQ(names.front(), "Ember");
  EXPECT_EQ(names[40], "Anther");
  EXPECT_EQ(names.back(), "Knot");
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 120);
}

TEST(PickTrackName, PrefersFreeNamesAndRepeatsOnlyWhenAllAreTaken) {
  const auto names = trackNames();
  QSet<QString> allButOne(names.begin(), names.end());
  allButOne.remove("Lark");
  const QSet<QString> all(names.begin(), names.end());
  QSet<QString> pickedWhenFull;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    SeededRandom random(seed);
    EXPECT_EQ(pickTrackName(allButOne, random), "Lark");
    pickedWhenFull.insert(pickTrackName(all, random));
  }
  EXPECT_GT(pickedWhenFull.size(), 50);
  EXPECT_TRUE(all.contains(pickedWhenFull));

  SeededRandom first = SeededRandom::fromDraws([] { return 0.0; });
  EXPECT_EQ(pickTrackName({"Ember"}, first), "Drift");
  SeededRandom last = SeededRandom::fromDraws([] { return 0.999999; });
  EXPECT_EQ(pickTrackName({}, last), "Knot");
}

}  // namespace
}  // namespace nolvex
