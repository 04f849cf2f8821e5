#pragma once
// The one seeded generator behind every sound and shuffle that must replay from its seed.

#include <cstdint>
#include <functional>

namespace nolvex {

// A splitmix64 sequence: the state starts at the seed and advances by 0x9E3779B97F4A7C15 per
// draw, and each output is the state's mixed bits. Reals take the top 53 bits, so a seed gives
// the same numbers with every compiler and standard library; the standard distributions do not.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed);
  // Answers the given draws instead of the sequence, so tests can fix every number a
  // composition takes; each real drawn is the next value of `draws`.
  static SeededRandom fromDraws(std::function<double()> draws);

  // The next 64 bits of the sequence.
  std::uint64_t nextBits();
  // A real in [0, 1).
  double nextDouble();
  // ⌊real × bound⌋, in 0 … bound − 1; 0 when bound is not positive. Every call takes one
  // draw, so the draws that follow stay in place whatever the bound.
  int nextInt(int bound);
  // real < 0.5.
  bool nextBool();

 private:
  SeededRandom() = default;

  std::uint64_t state_ = 0;
  std::function<double()> draws_;
};

}  // namespace nolvex
