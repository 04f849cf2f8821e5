#pragma once
// The one sample format of every sound the planner synthesises: mono, signed 16-bit.

namespace nolvex {

// Samples a second of every synthesised sound.
inline constexpr int kSoundSampleRate = 22050;

}  // namespace nolvex
