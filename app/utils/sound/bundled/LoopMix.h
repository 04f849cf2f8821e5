#pragma once
// A loop being mixed: a steady bed and separate events, both rendered past the loop's end and
// then folded back so the end runs on into the start, and sound that repeats with the loop.

#include <cstddef>
#include <span>
#include <vector>

namespace nolvex {

class LoopMix {
 public:
  // round(seconds × rate) loop samples, each layer with `tailSeconds` more after them.
  LoopMix(double seconds, double tailSeconds);

  double seconds() const { return seconds_; }
  std::size_t loopSamples() const { return loop_; }

  // Steady sound (noise beds, drones): the tail is crossfaded over the start with equal power,
  // so uncorrelated noise keeps its loudness through the seam.
  std::span<float> bed() { return bed_; }
  // Struck sounds (drops, crackles, notes): the tail is added onto the start, so what rings
  // past the end is heard where the loop begins again.
  std::span<float> events() { return events_; }
  // Sound that already repeats with the loop (tones of whole cycles, swells of whole periods):
  // loop-long and kept as it is, since folding it would add it to itself.
  std::span<float> periodic() { return periodic_; }

  // The closed loop: both layers folded and summed, `loopSamples()` long.
  std::vector<float> close() const;

 private:
  double seconds_;
  std::size_t loop_;
  std::size_t tail_;
  std::vector<float> bed_;
  std::vector<float> events_;
  std::vector<float> periodic_;
};

}  // namespace nolvex
