/*
 * Composes a track from a run of random draws: key, mode, tempo, progression and drums first, then
 * chord by chord a bass note, a melody that walks the scale, and sometimes a snare. The draws are
 * the only source of variation, so the same seed and length give the same track. Their number and
 * order are therefore part of the result: adding, removing or moving one changes what existing
 * seeds produce. Track names are picked from a fixed list with the same kind of generator.
 */
#include "utils/sound/TrackComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "utils/sound/SeededRandom.h"

namespace nolvex {
namespace {

constexpr std::array<int, 7> kComposerMajorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kComposerMinorScale{0, 2, 3, 5, 7, 8, 10};
// Each row holds four chord roots as scale degrees counted from 0, which `scalePitch` turns into
// semitones.
constexpr std::array<std::array<int, 4>, 4> kComposerProgressions{
    {{0, 4, 5, 3}, {0, 3, 4, 0}, {5, 3, 0, 4}, {0, 5, 3, 4}}};
// Repeats act as weights under an even draw: one beat comes up 3 times in 6, half a beat 2 in 6,
// two beats 1 in 6.
constexpr std::array<double, 6> kComposerNoteBeats{1, 1, 1, 0.5, 0.5, 2};
constexpr std::array<int, 6> kComposerMelodySteps{-2, -1, -1, 1, 1, 2};
constexpr double kComposerChordBeats = 8.0;  // two bars of four
constexpr double kComposerMinChords = 4.0;
constexpr double kComposerMaxChords = 400.0;
constexpr int kComposerMelodyChannel = 0;
constexpr int kComposerBassChannel = 1;
constexpr int kComposerDrumChannel = 9;
constexpr int kComposerSnarePitch = 38;

// Degree d of the scale as semitones above the root, octaves included; d may be negative.
int scalePitch(const std::array<int, 7>& scale, int degree) {
  // Rounds down for negative degrees too, so the index stays in 0 … 6. Degree −1 gives octave −1
  // and index 6, in major 11 − 12 = −1 semitone; degree 9 gives octave 1 and index 2, in major 16.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return 12 * octave + scale[static_cast<std::size_t>(degree - 7 * octave)];
}

// Rounded (halves away from zero) and clamped while still a double: a stored length may be
// huge, infinite or not a number, none of which converts to an integer.
int chordCountFor(double seconds, double span) {
  // At 120 bpm a chord lasts 4 s, so 60 s gives 15 chords, while 5 s rounds to 1 and is raised to
  // 4.
  const double rounded = std::round(seconds / span);
  if (std::isnan(rounded)) return static_cast<int>(kComposerMinChords);
  return static_cast<int>(std::clamp(rounded, kComposerMinChords, kComposerMaxChords));
}

const std::array<QString, 120>& composerNames() {
  // Built once and kept for the whole run, so the span and the pointers handed out below stay
  // valid.
  static const std::array<QString, 120> names{
      "Ember",     "Drift",     "Halo",     "Nova",     "Wisp",     "Glow",      "Rune",
      "Echo",      "Frost",     "Bloom",    "Hollow",   "Static",   "Amber",     "Cinder",
      "Lull",      "Haze",      "Pulse",    "Quartz",   "Ridge",    "Cove",      "Fable",
      "Grove",     "Harbor",    "Ivory",    "Jade",     "Kindle",   "Lumen",     "Marrow",
      "Nectar",    "Onyx",      "Pique",    "Quill",    "Reverie",  "Silt",      "Tundra",
      "Umber",     "Vellum",    "Willow",   "Yarrow",   "Zephyr",   "Anther",    "Brume",
      "Coda",      "Dusk",      "Elm",      "Fen",      "Gale",     "Husk",      "Isle",
      "Juniper",   "Knoll",     "Lark",     "Moth",     "Nook",     "Opal",      "Pyre",
      "Quay",      "Roam",      "Sable",    "Thicket",  "Undertow", "Veil",      "Wren",
      "Yew",       "Zenith",    "Ashen",    "Birch",    "Copse",    "Delta",     "Ferro",
      "Grain",     "Heron",     "Indigo",   "Jetty",    "Karst",    "Loam",      "Mica",
      "Nimbus",    "Orbit",     "Petal",    "Quiver",   "Reed",     "Slate",     "Talon",
      "Umbra",     "Vale",      "Warble",   "Xylem",    "Yonder",   "Aurora",    "Basalt",
      "Chime",     "Dune",      "Ebbtide",  "Flint",    "Gossamer", "Hearth",    "Ion",
      "Kelp",      "Linden",    "Meadow",   "Needle",   "Ochre",    "Prairie",   "Quartzite",
      "Rill",      "Spindle",   "Thistle",  "Vapor",    "Whorl",    "Yolk",      "Cascade",
      "Driftwood", "Eave",      "Fjord",    "Glacier",  "Hush",     "Isthmus",   "Juncture",
      "Knot"};
  return names;
}

}  // namespace

// A negative seed wraps modulo 2^64, so every stored value is usable and distinct.
ComposedTrack composeTrack(std::int64_t seed, double seconds) {
  SeededRandom random(static_cast<std::uint64_t>(seed));
  return composeTrack(random, seconds);
}

ComposedTrack composeTrack(SeededRandom& random, double seconds) {
  ComposedTrack track;
  const int root = random.nextInt(12);
  track.major = random.nextBool();
  const std::array<int, 7>& scale = track.major ? kComposerMajorScale : kComposerMinorScale;
  // Tempo runs from 78 to 130 beats a minute.
  track.bpm = 78 + random.nextInt(53);
  const std::array<int, 4>& progression =
      kComposerProgressions[static_cast<std::size_t>(random.nextInt(4))];
  const double beat = 60.0 / track.bpm;
  const double span = kComposerChordBeats * beat;
  const int chords = chordCountFor(seconds, span);
  const bool drums = random.nextDouble() < 0.55;

  std::vector<ChipNote>& notes = track.song.notes;
  double t = 0.0;
  for (int i = 0; i < chords; ++i) {
    const int degree = progression[static_cast<std::size_t>(i % 4)];
    // The bass stops at 92 % of the chord, leaving a short gap before the next one.
    notes.push_back({t, t + 0.92 * span, 36 + root + scalePitch(scale, degree),
                     kComposerBassChannel, 88});

    int position = degree + 2;  // the third above the chord's root
    // The melody may go one degree below the chord's root and eight above it. For a chord on
    // degree 0 the lower limit is −1, which `scalePitch` accepts.
    const int lowest = degree - 1;
    const int highest = degree + 8;
    double u = t;
    double remaining = kComposerChordBeats;
    while (remaining > 0.001) {
      // The last note is cut to what is left of the chord: a draw of 2 beats with 0.5 remaining
      // becomes 0.5. This keeps the melody from running into the next chord.
      const double length =
          std::min(kComposerNoteBeats[static_cast<std::size_t>(random.nextInt(6))], remaining);
      // About 15 % of the steps are rests. They move time on but draw neither step nor velocity,
      // so a rest takes two draws and a note four.
      if (random.nextDouble() < 0.85) {
        position += kComposerMelodySteps[static_cast<std::size_t>(random.nextInt(6))];
        position = std::clamp(position, lowest, highest);
        const int velocity = 66 + random.nextInt(30);
        notes.push_back({u, u + length * beat * 0.85, 60 + root + scalePitch(scale, position),
                         kComposerMelodyChannel, velocity});
      }
      u += length * beat;
      remaining -= length;
    }

    // Every second chord gets hits on its first and third beats. They are appended after the
    // melody, so the note list is not sorted by start.
    if (drums && i % 2 == 1) {
      notes.push_back({t, t + 0.08, kComposerSnarePitch, kComposerDrumChannel, 60});
      notes.push_back({t + 2 * beat, t + 2 * beat + 0.08, kComposerSnarePitch,
                       kComposerDrumChannel, 52});
    }
    t += span;
  }
  // The real length is a whole number of chords, and so usually differs from the one asked for.
  track.song.seconds = t;
  track.seconds = t;
  return track;
}

std::span<const QString> trackNames() {
  return composerNames();
}

QString pickTrackName(const QSet<QString>& taken, SeededRandom& random) {
  std::vector<const QString*> candidates;
  // Walking the list rather than the set keeps the candidates in a fixed order, so the same draw
  // and the same taken names give the same pick.
  for (const QString& name : composerNames()) {
    if (!taken.contains(name)) candidates.push_back(&name);
  }
  // With every name taken, the whole list is open again and the answer repeats a taken name; this
  // also keeps the index below valid.
  if (candidates.empty()) {
    for (const QString& name : composerNames()) candidates.push_back(&name);
  }
  return *candidates[static_cast<std::size_t>(random.nextInt(static_cast<int>(candidates.size())))];
}

}  // namespace nolvex
