#pragma once
// The small synthesised drum kit and record crackle under the bundled beats and music.

#include <span>

namespace nolvex {

class LoopMix;
class SeededRandom;

namespace DrumKit {

// A soft kick: a sine falling from 120 Hz to 48 Hz with a quick click on top.
void kick(std::span<float> events, double at, double gain);
// A snare: a band of noise around 1.8 kHz over a short 190 Hz body.
void snare(std::span<float> events, double at, double gain, SeededRandom& random);
// A hi-hat: high noise, closed (25 ms) or open (120 ms).
void hat(std::span<float> events, double at, double gain, bool open, SeededRandom& random);
// Record surface noise over the whole loop: a faint hiss, ticks and now and then a pop.
void vinylCrackle(LoopMix& mix, double level, SeededRandom& random);

}  // namespace DrumKit
}  // namespace nolvex
