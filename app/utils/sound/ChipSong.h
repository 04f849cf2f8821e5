#pragma once
// A song of timed notes, as the MIDI reader and the composer make it and the soft voice plays it.

#include <vector>

namespace nolvex {

// One note: seconds from the song's start to its start and end, the MIDI note number
// (60 = middle C), the channel 0 … 15 (9 is percussion) and the velocity 0 … 127.
struct ChipNote {
  double start = 0.0;
  double end = 0.0;
  int pitch = 60;
  int channel = 0;
  int velocity = 100;

  bool operator==(const ChipNote&) const = default;
};

// The notes in any order, and the song's length; a note may end after it.
struct ChipSong {
  std::vector<ChipNote> notes;
  double seconds = 0.0;
};

}  // namespace nolvex
