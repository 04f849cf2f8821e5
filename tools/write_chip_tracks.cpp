// Writes the nine built-in chiptune tracks as MIDI files into the given folder: each one a
// composed song whose tempo and mode fit its mood, from the first seed (counting up from a seed
// of its own) that gives them. Run once by hand; the files are committed as assets.
//
//   write_chip_tracks app/models/sound/resources/assets/companion/music
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "StandardMidiWriter.h"
#include "models/sound/ChipTrack.h"
#include "utils/sound/TrackComposer.h"

namespace {

constexpr double kChipTrackSeconds = 72.0;

// Calm tracks are slow and major, bright ones quick and major, focus ones minor and steady.
bool fitsMood(const nolvex::ComposedTrack& track, nolvex::ChipMood mood) {
  switch (mood) {
    case nolvex::ChipMood::calm:
      return track.major && track.bpm <= 90;
    case nolvex::ChipMood::bright:
      return track.major && track.bpm >= 112;
    case nolvex::ChipMood::focus:
      return !track.major && track.bpm >= 92 && track.bpm <= 116;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_chip_tracks FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "could not create %s\n", argv[1]);
    return 1;
  }
  QTextStream out(stdout);
  std::int64_t firstSeed = 7001;
  for (const nolvex::ChipTrack& track : nolvex::ChipTrack::all()) {
    std::int64_t seed = firstSeed;
    nolvex::ComposedTrack song = nolvex::composeTrack(seed, kChipTrackSeconds);
    while (!fitsMood(song, track.mood)) song = nolvex::composeTrack(++seed, kChipTrackSeconds);
    QFile file(folder.filePath(track.id + QStringLiteral(".mid")));
    const QByteArray bytes = nolvex::tools::writeStandardMidi(song.song, song.bpm, track.title);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(file.fileName()));
      return 1;
    }
    out << track.id << ": seed " << seed << ", " << song.bpm << " bpm, "
        << (song.major ? "major" : "minor") << ", " << song.seconds << " s, " << bytes.size()
        << " bytes\n";
    firstSeed += 1000;
  }
  return 0;
}
