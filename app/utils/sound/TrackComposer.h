#pragma once
// Composes an endless supply of background tracks from seeds, and names them.

#include <QSet>
#include <QString>
#include <cstdint>
#include <span>

#include "utils/sound/ChipSong.h"

namespace nolvex {

class SeededRandom;

// A composed song with the tempo and mode it was drawn in; `seconds` is its real length, a whole
// number of two-bar chords.
struct ComposedTrack {
  ChipSong song;
  int bpm = 78;
  bool major = true;
  double seconds = 0.0;
};

// A bass line and a stepwise melody over a four-chord loop in a random key, mode and tempo
// (78 … 130 bpm), with a snare on channel 9 in about half the tracks. The wished length is
// rounded to whole chords, 4 … 400 of them (a length that is not a number gives 4); composing
// again with the returned `seconds` gives the identical song.
ComposedTrack composeTrack(std::int64_t seed, double seconds);
// The same from the given generator, whose draws it takes in a fixed order.
ComposedTrack composeTrack(SeededRandom& random, double seconds);

// The 120 one-word names of composed tracks, in their fixed order.
std::span<const QString> trackNames();

// A name not yet taken, drawn from the caller's generator; when every name is taken, any name.
QString pickTrackName(const QSet<QString>& taken, SeededRandom& random);

}  // namespace nolvex
