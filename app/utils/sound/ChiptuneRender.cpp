/*
 * Parses MIDI bytes into a song and passes it to the soft renderer; a parse error or a
 * std::exception becomes a diagnostic and an empty array.
 */
#include "utils/sound/ChiptuneRender.h"

#include <exception>

#include "core/Diagnostics.h"
#include "utils/sound/MidiReader.h"
#include "utils/sound/SoftRender.h"

namespace nolvex {

QByteArray renderMidiSoft(const QByteArray& midi) {
  try {
    const Result<ChipSong> song = parseMidi(midi);
    if (!song) {
      printDiagnostic(QStringLiteral("could not read a chiptune track"), song.error());
      return {};
    }
    // A song without notes is not treated as a failure, so nothing is printed.
    if (song->notes.empty()) return {};
    return renderSoft(*song);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not render a chiptune track"),
                    QString::fromUtf8(error.what()));
  }
  return {};
}

}  // namespace nolvex
