#pragma once
// Renders a song of notes in the soft voice, as WAV bytes in memory.

#include <QByteArray>
#include <vector>

namespace nolvex {

struct ChipSong;

// The longest song rendered, in seconds; later notes are left out and long ones cut here.
inline constexpr double kSoftRenderCapSeconds = 200.0;

// The song's mix before the output stage: ⌈rate × length⌉ samples (the length capped at 200 s;
// none for one that is not a positive number), every note that is not percussion and starts
// before the cap, in the soft voice.
std::vector<float> mixSoft(const ChipSong& song);
// The song as a WAV file; what rings past the end is dropped, not folded back.
QByteArray renderSoft(const ChipSong& song);

}  // namespace nolvex
