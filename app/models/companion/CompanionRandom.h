#pragma once
// The companion's random source: one general-purpose generator per owner, seeded by the
// platform, with the two draws every companion choice is made of.

#include <cstdint>
#include <random>

namespace nolvex {

using CompanionRng = std::mt19937;

// A generator seeded from the platform's secure source, so each run speaks differently.
CompanionRng platformSeededRng();

// A uniform real in [0, 1).
double drawUnit(CompanionRng& rng);

// A uniform integer in [0, count); 0 when count is 0 or less.
int drawIndex(CompanionRng& rng, int count);

}  // namespace nolvex
