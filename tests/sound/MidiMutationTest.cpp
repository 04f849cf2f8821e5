// A seeded mutation test of the MIDI reader: the nine shipped tracks, cut, spliced and scribbled
// over, must each read as a well-formed song or fail with one of the reader's messages. It runs
// in the ordinary test binary; for AddressSanitizer and UndefinedBehaviorSanitizer configure with
// -DNOLVEX_SANITIZER_TESTS=ON and run the test "midi_mutation_sanitized" (see bench/README.md).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSet>
#include <cmath>
#include <vector>

#include "models/sound/ChipTrack.h"
#include "utils/AssetBundle.h"
#include "utils/sound/ChipSong.h"
#include "utils/sound/MidiReader.h"
#include "utils/sound/SeededRandom.h"
#include "utils/sound/SoftRender.h"

namespace nolvex {
namespace {

constexpr int kMidiMutants = 12000;
constexpr int kMidiRenderEvery = 1500;

// Byte values and 32-bit lengths that sit on the edges readers tend to get wrong.
constexpr unsigned char kEdgeBytes[] = {0x00, 0x01, 0x2F, 0x51, 0x7F, 0x80, 0x81,
                                        0x90, 0xF0, 0xF7, 0xFE, 0xFF};
constexpr unsigned kEdgeLengths[] = {0u, 1u, 3u, 6u, 0x7Fu, 0xFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu};

std::vector<QByteArray> shippedMidiFiles() {
  std::vector<QByteArray> files;
  for (const ChipTrack& track : ChipTrack::all()) {
    if (std::optional<QByteArray> bytes = readAsset(track.asset())) files.push_back(*bytes);
  }
  return files;
}

int position(SeededRandom& random, const QByteArray& bytes) {
  return bytes.isEmpty() ? 0 : random.nextInt(static_cast<int>(bytes.size()));
}

// One to four edits: bytes flipped, set to edge values or to random ones, 32-bit lengths
// overwritten, ranges removed, repeated or cut off, and pieces of another file spliced in.
QByteArray mutate(QByteArray bytes, const std::vector<QByteArray>& files, SeededRandom& random) {
  const int edits = 1 + random.nextInt(4);
  for (int e = 0; e < edits; ++e) {
    const int at = position(random, bytes);
    switch (random.nextInt(8)) {
      case 0:
        if (!bytes.isEmpty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << random.nextInt(8)));
        break;
      case 1:
        if (!bytes.isEmpty()) bytes[at] = static_cast<char>(kEdgeBytes[random.nextInt(12)]);
        break;
      case 2:
        if (!bytes.isEmpty()) bytes[at] = static_cast<char>(random.nextInt(256));
        break;
      case 3: {
        const unsigned value = kEdgeLengths[random.nextInt(8)];
        for (int i = 0; i < 4 && at + i < bytes.size(); ++i) {
          bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
        }
        break;
      }
      case 4:
        bytes.remove(at, 1 + random.nextInt(64));
        break;
      case 5:
        bytes.insert(at, bytes.mid(position(random, bytes), 1 + random.nextInt(64)));
        break;
      case 6:
        bytes.truncate(at);
        break;
      default: {
        const QByteArray& other = files[static_cast<std::size_t>(random.nextInt(
            static_cast<int>(files.size())))];
        bytes.insert(at, other.mid(position(random, other), 1 + random.nextInt(256)));
        break;
      }
    }
  }
  return bytes;
}

// What a song read from any bytes must hold; empty when it holds.
std::string songFault(const ChipSong& song) {
  if (!std::isfinite(song.seconds) || song.seconds < 0) return "length";
  double lastStart = 0.0;
  for (const ChipNote& note : song.notes) {
    if (!std::isfinite(note.start) || !std::isfinite(note.end)) return "not finite";
    if (!(note.start >= 0 && note.start < note.end && note.end <= song.seconds)) return "times";
    if (note.start < lastStart) return "order";
    if (note.pitch < 0 || note.pitch > 127) return "pitch";
    if (note.channel < 0 || note.channel > 15) return "channel";
    if (note.velocity < 1 || note.velocity > 127) return "velocity";
    lastStart = note.start;
  }
  return {};
}

TEST(MidiMutation, EveryMutantReadsAsAWellFormedSongOrFailsWithAReaderMessage) {
  const std::vector<QByteArray> files = shippedMidiFiles();
  ASSERT_EQ(files.size(), 9U);
  const QSet<QString> messages{"not a MIDI file", "SMPTE timing is not supported",
                               "MIDI format 0 is not supported", "MIDI file ends early"};
  SeededRandom random(20260330);
  int read = 0;
  int rendered = 0;
  for (int i = 0; i < kMidiMutants; ++i) {
    const QByteArray mutant = mutate(files[static_cast<std::size_t>(i % 9)], files, random);
    const Result<ChipSong> song = parseMidi(mutant);
    if (!song.ok()) {
      const bool known = messages.contains(song.error()) ||
                         (song.error().startsWith("MIDI format ") &&
                          song.error().endsWith(" is not supported"));
      ASSERT_TRUE(known) << "mutant " << i << ": " << song.error().toStdString();
      continue;
    }
    ++read;
    ASSERT_EQ(songFault(*song), "") << "mutant " << i;
    if (i % kMidiRenderEvery == 0 && !song->notes.empty()) {
      ChipSong shortened = *song;
      shortened.seconds = std::fmin(shortened.seconds, 20.0);
      EXPECT_FALSE(mixSoft(shortened).empty());
      ++rendered;
    }
  }
  // The mutants reach past the header checks: most still read as songs.
  EXPECT_GT(read, kMidiMutants / 4);
  EXPECT_GT(rendered, 0);
}

}  // namespace
}  // namespace nolvex
