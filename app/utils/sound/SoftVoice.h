#pragma once
// The soft organ-like voice in which every song of notes is played, folded into a low register.

#include <span>

namespace nolvex {
struct ChipNote;
}

namespace nolvex::SoftVoice {

// The pitch moved by whole octaves into MIDI 33 … 55 (55 Hz to about 196 Hz).
int fold(int pitch);

// The note's gain t seconds after its start when it is held `held` seconds: a 90 ms
// raised-cosine attack (taken whole even by a shorter note), a sag from 1 to 0.7 over the held
// part, then a 450 ms release from 0.7 to 0.
double envelope(double t, double held);

// Adds the note from its first sample up to 0.45 s past its end or the end of the buffer: a
// fundamental, a slightly sharp copy beating slowly against it and the octave below. A note
// whose start or end is not a finite number, or whose first sample would fall before the
// buffer, adds nothing.
void voice(std::span<float> buffer, const ChipNote& note);

}  // namespace nolvex::SoftVoice
