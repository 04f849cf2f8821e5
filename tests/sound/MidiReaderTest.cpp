#include <gtest/gtest.h>

#include <QByteArray>

#include "MidiBytes.h"
#include "utils/sound/ChipSong.h"
#include "utils/sound/MidiReader.h"

namespace nolvex {
namespace {

using testing::midiChunk;
using testing::midiHeader;
using testing::midiRaw;
using testing::midiTrack;

// A format-1 file at 480 ticks a quarter note (a quarter is 0.5 s at the default tempo).
QByteArray fileOf(std::initializer_list<QByteArray> tracks, int announced = -1) {
  QByteArray file = midiHeader(1, announced >= 0 ? announced : static_cast<int>(tracks.size()), 480);
  for (const QByteArray& track : tracks) file += track;
  return file;
}

ChipSong parsed(const QByteArray& bytes) {
  const Result<ChipSong> song = parseMidi(bytes);
  EXPECT_TRUE(song.ok()) << song.error().toStdString();
  return song.ok() ? *song : ChipSong{};
}

// Key 60 on channel 0 from tick 0 to tick 480: one note of 0.5 s.
const QByteArray kHalfSecondNote = midiRaw({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0});

TEST(ParseMidi, RefusesWhatIsNoUsableMidiFileWithItsMessage) {
  const struct {
    QByteArray bytes;
    const char* error;
  } cases[] = {
      {QByteArray(13, '\0'), "not a MIDI file"},
      {midiHeader(0, 0, 480).left(13), "not a MIDI file"},
      {QByteArray("RIFF") + QByteArray(40, '\0'), "not a MIDI file"},
      {midiHeader(2, 1, 480), "MIDI format 2 is not supported"},
      {midiHeader(7, 1, 480), "MIDI format 7 is not supported"},
      {midiHeader(2, 1, 0xE728), "SMPTE timing is not supported"},
      {midiHeader(0, 1, 0), "not a MIDI file"},
      // A read that runs past the last byte: a note cut off after its key.
      {fileOf({midiRaw({'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0x90, 60})}),
       "MIDI file ends early"},
  };
  for (const auto& c : cases) {
    const Result<ChipSong> song = parseMidi(c.bytes);
    ASSERT_FALSE(song.ok()) << c.error;
    EXPECT_EQ(song.error(), QString::fromLatin1(c.error));
  }
}

TEST(ParseMidi, ReadsTracksWhereTheHeaderLengthSaysTheyBegin) {
  // A header length of 10: four bytes of header extension before the first track at offset 18.
  const QByteArray file = midiHeader(0, 1, 480, 10) + midiRaw({0xAA, 0xBB, 0xCC, 0xDD}) +
                          midiTrack(kHalfSecondNote);
  const ChipSong song = parsed(file);
  ASSERT_EQ(song.notes.size(), 1U);
  EXPECT_EQ(song.notes[0], (ChipNote{0.0, 0.5, 60, 0, 100}));
  EXPECT_DOUBLE_EQ(song.seconds, 0.5);
}

TEST(ParseMidi, TempoChangesOfAnyTrackTimeEveryTrack) {
  // Track 1 halves the quarter note to 250,000 µs at tick 960; track 2 holds a note to 1440.
  const QByteArray tempo = midiTrack(midiRaw({0x87, 0x40, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}));
  const QByteArray notes =
      midiTrack(midiRaw({0x00, 0x91, 64, 90, 0x8B, 0x20, 0x81, 64, 0, 0x00, 0xFF, 0x2F, 0x00}));
  const ChipSong song = parsed(fileOf({tempo, notes}));
  ASSERT_EQ(song.notes.size(), 1U);
  EXPECT_DOUBLE_EQ(song.notes[0].start, 0.0);
  EXPECT_DOUBLE_EQ(song.notes[0].end, 1.25);
  EXPECT_EQ(song.notes[0].channel, 1);
  EXPECT_DOUBLE_EQ(song.seconds, 1.25);
}

TEST(ParseMidi, PairsNoteOffsWithTheLatestNoteOnOfTheirChannelAndKey) {
  const struct {
    const char* what;
    QByteArray events;
    std::vector<ChipNote> notes;
  } cases[] = {
      {"a note-on of velocity 0 ends a note",
       midiRaw({0x00, 0x92, 50, 70, 0x83, 0x60, 0x92, 50, 0}),
       {{0.0, 0.5, 50, 2, 70}}},
      {"a note-off at the tick of its note-on gives no note",
       midiRaw({0x00, 0x90, 60, 100, 0x00, 0x80, 60, 0}),
       {}},
      {"two note-ons before one note-off give one note from the second",
       midiRaw({0x00, 0x90, 60, 100, 0x83, 0x60, 0x90, 60, 80, 0x83, 0x60, 0x80, 60, 0}),
       {{0.5, 1.0, 60, 0, 80}}},
      {"a note-off without a note-on is ignored, and other channels do not pair",
       midiRaw({0x00, 0x80, 60, 0, 0x00, 0x90, 60, 100, 0x83, 0x60, 0x81, 60, 0, 0x00, 0x80, 60, 0}),
       {{0.0, 0.5, 60, 0, 100}}},
      {"events of one tick keep their order: the key ends, then starts again",
       midiRaw({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0x90, 60, 90, 0x83, 0x60, 0x80,
                60, 0}),
       {{0.0, 0.5, 60, 0, 100}, {0.5, 1.0, 60, 0, 90}}},
      {"running status repeats the last status for data bytes",
       midiRaw({0x00, 0x90, 60, 100, 0x00, 64, 90, 0x83, 0x60, 60, 0, 0x00, 64, 0}),
       {{0.0, 0.5, 60, 0, 100}, {0.0, 0.5, 64, 0, 90}}},
      {"notes still held at the end are dropped",
       midiRaw({0x00, 0x90, 60, 100, 0x83, 0x60, 0x90, 62, 100, 0x00, 0x80, 60, 0}),
       {{0.0, 0.5, 60, 0, 100}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsed(fileOf({midiTrack(c.events)})).notes, c.notes) << c.what;
  }
}

TEST(ParseMidi, EventsOfOneTickInDifferentTracksKeepTheTrackOrder) {
  // Track 1 ends key 60 at tick 480 as track 2 strikes it again: the end comes first.
  const QByteArray first = midiTrack(kHalfSecondNote);
  const QByteArray second =
      midiTrack(midiRaw({0x83, 0x60, 0x90, 60, 90, 0x83, 0x60, 0x80, 60, 0}));
  EXPECT_EQ(parsed(fileOf({first, second})).notes,
            (std::vector<ChipNote>{{0.0, 0.5, 60, 0, 100}, {0.5, 1.0, 60, 0, 90}}));
  // The other way round the strike comes first and replaces the held note; the end at the same
  // tick then closes the new note before it had any length, so neither sounds.
  EXPECT_TRUE(parsed(fileOf({second, first})).notes.empty());
}

TEST(ParseMidi, SkipsWhatItDoesNotPlay) {
  const QByteArray events = midiRaw({
      0x00, 0xF0, 0x05, 1, 2, 3, 4, 5,          // system exclusive of 5 data bytes
      0x00, 0xFF, 0x03, 0x02, 'H', 'i',         // a track name
      0x00, 0xFF, 0x51, 0x04, 0x01, 2, 3, 4,    // a tempo of the wrong length
      0x00, 0xB0, 7, 100,                       // a controller
      0x00, 0xC0, 5,                            // a program change
      0x00, 0xE0, 0, 64,                        // a pitch bend
      0x00, 0xF7, 0x01, 0x7F,                   // an escaped system-exclusive packet
      0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0});
  const ChipSong song = parsed(fileOf({midiTrack(events)}));
  ASSERT_EQ(song.notes.size(), 1U);
  EXPECT_EQ(song.notes[0], (ChipNote{0.0, 0.5, 60, 0, 100}));
}

TEST(ParseMidi, MalformedTrackContentEndsThatTrackOnly) {
  const QByteArray good = midiTrack(midiRaw({0x00, 0x91, 48, 100, 0x83, 0x60, 0x81, 48, 0}));
  const struct {
    const char* what;
    QByteArray events;
  } cases[] = {
      {"a data byte where the first status belongs", midiRaw({0x00, 60, 100})},
      {"a system status without data", midiRaw({0x00, 0xF4, 0x00, 0x90, 60, 100})},
      {"a delta of five bytes", midiRaw({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100})},
      {"a system-exclusive length of five bytes",
       midiRaw({0x00, 0xF0, 0x81, 0x80, 0x80, 0x80, 0x00, 0x00, 0x90, 60, 100})},
      {"a key with its top bit set", midiRaw({0x00, 0x90, 0xBC, 100, 0x10, 0x80, 60, 0})},
      {"the end of the track", midiRaw({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x90, 60, 100})},
  };
  for (const auto& c : cases) {
    const ChipSong song = parsed(fileOf({midiTrack(c.events), good}));
    ASSERT_EQ(song.notes.size(), 1U) << c.what;
    EXPECT_EQ(song.notes[0], (ChipNote{0.0, 0.5, 48, 1, 100})) << c.what;
  }
}

TEST(ParseMidi, KeepsWhatWasReadBeforeATrackEnds) {
  // The note pairs, then a five-byte delta ends the track before its last note-on counts.
  const QByteArray events = midiRaw({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0xFF, 0xFF,
                                     0xFF, 0xFF, 0x7F, 0x90, 61, 100, 0x00, 0x80, 61, 0});
  const ChipSong song = parsed(fileOf({midiTrack(events)}));
  ASSERT_EQ(song.notes.size(), 1U);
  EXPECT_EQ(song.notes[0].pitch, 60);
}

TEST(ParseMidi, AFourByteQuantityIsTheLongestDelta) {
  // 0x0FFFFFFF ticks, the largest the format can say, between a note's start and end.
  const QByteArray events = midiRaw({0x00, 0x90, 60, 100, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60, 0});
  const ChipSong song = parsed(fileOf({midiTrack(events)}));
  ASSERT_EQ(song.notes.size(), 1U);
  EXPECT_DOUBLE_EQ(song.notes[0].end, 268435455.0 / 480 * 0.5);
}

TEST(ParseMidi, StopsAtMissingTracksAndForeignChunksKeepingTheTracksRead) {
  const QByteArray first = midiTrack(kHalfSecondNote);
  const QByteArray second = midiTrack(midiRaw({0x00, 0x91, 48, 100, 0x83, 0x60, 0x81, 48, 0}));
  const struct {
    const char* what;
    QByteArray file;
  } cases[] = {
      {"more tracks announced than present", fileOf({first}, 3)},
      {"a chunk that is not a track", fileOf({first, midiChunk("XFIH", QByteArray(4, 'x')), second})},
      {"fewer than eight bytes after a track", fileOf({first, QByteArray("MTrk")}, 2)},
  };
  for (const auto& c : cases) {
    const ChipSong song = parsed(c.file);
    ASSERT_EQ(song.notes.size(), 1U) << c.what;
    EXPECT_EQ(song.notes[0].pitch, 60) << c.what;
  }
}

TEST(ParseMidi, SortsNotesByStartAndLastsUntilTheLastNoteEvent) {
  // Track 1 starts its note at 1 s, track 2 at 0 s; a lone note-off at 2.5 s ends the song.
  const QByteArray late =
      midiTrack(midiRaw({0x87, 0x40, 0x90, 72, 100, 0x83, 0x60, 0x80, 72, 0, 0x87, 0x40, 0x80, 40, 0}));
  const ChipSong song = parsed(fileOf({late, midiTrack(kHalfSecondNote)}));
  ASSERT_EQ(song.notes.size(), 2U);
  EXPECT_EQ(song.notes[0].pitch, 60);
  EXPECT_EQ(song.notes[1].pitch, 72);
  EXPECT_DOUBLE_EQ(song.seconds, 2.5);
  EXPECT_DOUBLE_EQ(parsed(fileOf({})).seconds, 0.0);
}

}  // namespace
}  // namespace nolvex
