#pragma once
// Reads a Standard MIDI File of format 0 or 1 into a song of timed notes.

#include <QByteArray>

#include "core/Result.h"
#include "utils/sound/ChipSong.h"

namespace nolvex {

// The notes of every track, timed by one tempo map over all tracks and sorted by start; the
// song lasts until its last note event. Refuses a file with "not a MIDI file" (no header, or a
// division of 0), "SMPTE timing is not supported" or "MIDI format <n> is not supported"; a read
// past the last byte fails with "MIDI file ends early". Malformed content inside a track (a data
// byte where a status belongs, an unknown system status, a quantity longer than four bytes, a
// note outside 0 … 127) ends that track only; the tracks before and after it are kept.
Result<ChipSong> parseMidi(const QByteArray& bytes);

}  // namespace nolvex
