/*
 * Mixes a 64-bit counter into random bits and derives reals, integers and booleans from them.
 * Integers and booleans go through `nextDouble`, so replacing the draws there steers them too,
 * while `nextBits` keeps to the counter.
 */
#include "utils/sound/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nolvex {
namespace {

constexpr std::uint64_t kSplitMixIncrement = 0x9E3779B97F4A7C15ULL;
constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) : state_(seed) {}

SeededRandom SeededRandom::fromDraws(std::function<double()> draws) {
  SeededRandom random;
  random.draws_ = std::move(draws);
  return random;
}

std::uint64_t SeededRandom::nextBits() {
  state_ += kSplitMixIncrement;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double SeededRandom::nextDouble() {
  if (draws_) return draws_();
  // Dropping 11 bits leaves 53, which a double holds exactly, so rounding can never lift the
  // result to 1.
  return static_cast<double>(nextBits() >> 11) * kTwoToMinus53;
}

int SeededRandom::nextInt(int bound) {
  const double real = nextDouble();
  if (bound <= 0) return 0;
  const double scaled = std::floor(real * bound);
  // Given draws may leave [0, 1): with a bound of 12, a draw of 1.0 scales to 12 and is held at
  // 11.
  return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(bound - 1)));
}

bool SeededRandom::nextBool() {
  return nextDouble() < 0.5;
}

}  // namespace nolvex
