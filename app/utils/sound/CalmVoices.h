#pragma once
// The voices of the calm loops: the gliding thumps, the rising bubble and the breathing noise.

#include <cstdint>
#include <span>
#include <vector>

namespace nolvex::CalmVoices {

// Adds a low sine gliding from `startHz` down towards `endHz` with a 9 ms attack, at most
// 0.42 s long, from sample round(at × rate). A pulse that would start before the buffer is
// dropped whole, never moved or cut to start at 0.
void thump(std::span<float> buffer, double at, double gain, double startHz, double endHz);

// Adds a 0.2 s sine rising from 118 Hz towards 268 Hz, dropped like a thump when it would start
// before the buffer.
void bubble(std::span<float> buffer, double at, double gain);

// `length` samples of noise between about 60 and 300 Hz with a root-mean-square of 1, from a
// generator of its own seeded with seed × 7919 + 17. The filters run over the noise twice and
// keep the second pass, so the band has no start-up transient.
std::vector<float> breathBed(std::size_t length, std::int64_t seed);

}  // namespace nolvex::CalmVoices
