#pragma once
// Composes the heartbeat score of a calm loop from a seed.

#include <cstdint>

#include "utils/sound/CalmBeat.h"

namespace nolvex {

class SeededRandom;

// One beat every 1.15 seconds: a jittered `lub`, a `dub` 0.29 s after it, and now and then a
// bubble between beats. A negative count composes nothing, as 0 does.
CalmBeat composeCalm(std::int64_t seed, int beats = 80);
// The same score from the given generator, whose draws it takes in a fixed order.
CalmBeat composeCalm(SeededRandom& random, int beats = 80);

}  // namespace nolvex
