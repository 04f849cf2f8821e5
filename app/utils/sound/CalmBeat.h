#pragma once
// The score of a calm loop: the heartbeat's thumps and bubbles, and the loop's length.

#include <vector>

namespace nolvex {

// The stronger first thump of a beat, the softer second one, and an occasional rising blip.
enum class PulseKind { lub, dub, bubble };

// One sound event, `at` seconds from the start of the loop (slightly negative for a first
// beat that jitters early), with its linear amplitude before the render's own scaling.
struct Pulse {
  double at = 0.0;
  PulseKind kind = PulseKind::lub;
  double gain = 0.0;

  bool operator==(const Pulse&) const = default;
};

// The pulses in the order they were composed (not sorted by time) and the loop length.
struct CalmBeat {
  std::vector<Pulse> pulses;
  double seconds = 0.0;
};

}  // namespace nolvex
