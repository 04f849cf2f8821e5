#pragma once
// Writes a song of timed notes as a Standard MIDI File of format 1.

#include <QByteArray>
#include <QString>

namespace nolvex {
struct ChipSong;
}

namespace nolvex::tools {

// One conductor track (the title and the tempo) and one track per channel the song uses, at 480
// ticks per quarter note. Times are rounded to ticks at the given tempo; at one tick a note's
// end comes before any start, so a key struck again right after it pairs as written. Events of
// a track share their status byte where they can (running status) and a note ends with a
// note-on of velocity 0.
QByteArray writeStandardMidi(const ChipSong& song, int bpm, const QString& title);

}  // namespace nolvex::tools
