#pragma once
// The short interface sounds: the finished-task cue and the taps of the touch effects. Each
// answers the mix before its level and the output stage.

#include <vector>

namespace nolvex::InterfaceEffects {

// Two bell notes rising a fifth.
std::vector<float> done();
// A single bell of the pentatonic scale; `variant` 0 … 3 picks the note.
std::vector<float> chime(int variant);
// Footsteps in snow: a quick cluster of dry noise grains.
std::vector<float> crunch(int variant);
// A few sparks of a fire.
std::vector<float> crackle(int variant);
// A water drop: a rising blip with a small splash.
std::vector<float> drip(int variant);
// A crack and a low roll of thunder.
std::vector<float> thunder();
// A bubble popping: a quick rising blip and a click.
std::vector<float> pop(int variant);

}  // namespace nolvex::InterfaceEffects
