/*
 * Checks the built-in chiptune catalogue and the steps that turn MIDI bytes or a seed into
 * samples. The catalogue test pins ids, order, moods and lookups. The loudness tests take shipped
 * files through readAsset, parseMidi and mixSoft, or seeds through composeTrack and mixSoft, and
 * compare the largest magnitude with 1.0. The last test feeds renderMidiSoft input with nothing to
 * play and expects empty bytes.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <QtConcurrent/QtConcurrentMap>
#include <numeric>
#include <vector>

#include "WavSamples.h"
#include "models/sound/ChipTrack.h"
#include "utils/AssetBundle.h"
#include "utils/sound/ChiptuneRender.h"
#include "utils/sound/MidiReader.h"
#include "utils/sound/SoftRender.h"
#include "utils/sound/TrackComposer.h"

namespace nolvex {
namespace {

// Keeps the order of the tracks, so the mood comparisons below check the order as well as the
// membership.
QStringList idsOf(const std::vector<ChipTrack>& tracks) {
  QStringList ids;
  for (const ChipTrack& track : tracks) ids << track.id;
  return ids;
}

TEST(ChipTrack, NineTracksByIdAndMood) {
  ASSERT_EQ(ChipTrack::all().size(), 9U);
  EXPECT_EQ(ChipTrack::all().front().id, "holy_sanctuary");
  EXPECT_EQ(ChipTrack::all().back().id, "dark_factory");
  EXPECT_EQ(idsOf(ChipTrack::withMood(ChipMood::calm)),
            QStringList({"holy_sanctuary", "hidden_cavern", "old_magician"}));
  EXPECT_EQ(idsOf(ChipTrack::withMood(ChipMood::bright)),
            QStringList({"east_town", "peaceful_village", "forest_town"}));
  EXPECT_EQ(idsOf(ChipTrack::withMood(ChipMood::focus)),
            QStringList({"ancient_library", "malicious_scheme", "dark_factory"}));
  EXPECT_EQ(ChipTrack::byId(QStringLiteral("old_magician"))->title, "The Old Magician");
  EXPECT_EQ(ChipTrack::byId(QStringLiteral("nope")), std::nullopt);
  // Ids are matched with case: "East_Town" finds nothing although "east_town" exists.
  EXPECT_EQ(ChipTrack::byId(QStringLiteral("East_Town")), std::nullopt);
  EXPECT_EQ(ChipTrack::byId(std::nullopt), std::nullopt);
  EXPECT_EQ(ChipTrack::byId(QStringLiteral("east_town"))->asset(),
            "assets/companion/music/east_town.mid");
}

// Every shipped track reads, has notes, and plays without its mix reaching the soft clip.
TEST(ChipTrack, ShippedTracksParseRenderAndStayBelowFullScale) {
  for (const ChipTrack& track : ChipTrack::all()) {
    const std::optional<QByteArray> midi = readAsset(track.asset());
    ASSERT_TRUE(midi.has_value()) << track.id.toStdString();
    const Result<ChipSong> song = parseMidi(*midi);
    ASSERT_TRUE(song.ok()) << track.id.toStdString() << ": " << song.error().toStdString();
    EXPECT_GT(song->notes.size(), 50U) << track.id.toStdString();
    EXPECT_GT(song->seconds, 30.0) << track.id.toStdString();
    EXPECT_LT(testing::largestMagnitude(mixSoft(*song)), 1.0) << track.id.toStdString();
  }
  const QByteArray wav = renderMidiSoft(*readAsset(ChipTrack::all().front().asset()));
  // 22050 * 30 is 661,500 samples, thirty seconds at 22,050 samples per second, the same floor as
  // for seconds above.
  EXPECT_GT(testing::wavSampleCount(wav), 22050 * 30);
  EXPECT_FALSE(testing::wavIsSilent(wav));
}

// Four chords, the shortest song: every chord of the loop once, with its melody and its release
// into the next. The songs are mixed side by side on the worker threads.
TEST(ChipTrack, ComposedSongsStayBelowFullScale) {
  std::vector<std::int64_t> seeds(200);
  // Seeds run from 0 to 199 and the mapped results keep that order, so an index into peaks is also
  // the seed to name in a failure.
  std::iota(seeds.begin(), seeds.end(), 0);
  const QList<double> peaks = QtConcurrent::blockingMapped<QList<double>>(
      seeds, [](std::int64_t seed) {
        return testing::largestMagnitude(mixSoft(composeTrack(seed, 0.0).song));
      });
  for (qsizetype seed = 0; seed < peaks.size(); ++seed) EXPECT_LT(peaks[seed], 1.0) << seed;
  // Without this count an empty result would pass the loop above unnoticed.
  EXPECT_EQ(peaks.size(), 200);
}

TEST(RenderMidiSoft, GivesNothingForSongsWithoutNotesAndForBrokenFiles) {
  EXPECT_TRUE(renderMidiSoft(QByteArray("RIFF0000WAVE")).isEmpty());
  // A valid file whose one track holds only its end.
  const QByteArray empty = QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14) +
                           QByteArray("MTrk\0\0\0\x04\0\xFF\x2F\0", 12);
  // The parse must succeed here, so that the empty render comes from the lack of notes and not
  // from a rejected file. The lengths 14 and 12 given above keep the zero bytes that would
  // otherwise end the literals early.
  ASSERT_TRUE(parseMidi(empty).ok());
  EXPECT_TRUE(renderMidiSoft(empty).isEmpty());
}

}  // namespace
}  // namespace nolvex
