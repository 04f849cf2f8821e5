#pragma once
// Renders the bytes of a MIDI file in the soft voice: the job a chiptune render runs in a worker.

#include <QByteArray>

namespace nolvex {

// The WAV file of the song the MIDI bytes hold; empty for a song without notes and for any
// failure of the reader or the renderer.
QByteArray renderMidiSoft(const QByteArray& midi);

}  // namespace nolvex
