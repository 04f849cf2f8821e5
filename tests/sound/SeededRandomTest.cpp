/*
 * Pins the generator from two sides: seeded runs check exact values, replay and spread, while a
 * scripted list of reals shows how integers and booleans are derived from a draw, in numbers that
 * can be checked by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "utils/sound/SeededRandom.h"

namespace nolvex {
namespace {

TEST(SeededRandom, FollowsTheSplitMixSequenceOfItsSeed) {
  SeededRandom zero(0);
  EXPECT_EQ(zero.nextBits(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(zero.nextBits(), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(zero.nextBits(), 0x06C45D188009454FULL);

  // Reals are the top 53 bits over 2^53.
  SeededRandom fortyTwo(42);
  const double expected[] = {0.7415648787718233, 0.1599103928769201, 0.27860113025513866,
                             0.34419071652363753, 0.03803016854024621};
  for (const double value : expected) EXPECT_DOUBLE_EQ(fortyTwo.nextDouble(), value);
}

// Equal seeds must match on every draw, and the neighbouring seed 8 must differ from 7 on all 1000
// of them.
TEST(SeededRandom, SameSeedReplaysAndOtherSeedsDiffer) {
  SeededRandom a(7);
  SeededRandom b(7);
  SeededRandom c(8);
  int differing = 0;
  for (int i = 0; i < 1000; ++i) {
    const double x = a.nextDouble();
    EXPECT_EQ(x, b.nextDouble());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    if (x != c.nextDouble()) ++differing;
  }
  EXPECT_EQ(differing, 1000);
}

TEST(SeededRandom, IntegersAndChoicesComeFromTheRealDrawn) {
  std::vector<double> draws{0.0, 0.999, 0.5, 0.4999, 0.25, 0.75, 0.9};
  std::size_t next = 0;
  // The lambda advances next by reference, so next counts the draws taken.
  SeededRandom scripted = SeededRandom::fromDraws([&] { return draws[next++]; });
  EXPECT_EQ(scripted.nextInt(10), 0);
  // The real is scaled and cut down: 0.999 × 10 = 9.99 gives 9, never 10.
  EXPECT_EQ(scripted.nextInt(10), 9);
  // Exactly 0.5 is false; only reals below one half give true.
  EXPECT_FALSE(scripted.nextBool());
  EXPECT_TRUE(scripted.nextBool());
  EXPECT_EQ(scripted.nextInt(4), 1);
  EXPECT_EQ(scripted.nextInt(4), 3);
  EXPECT_EQ(scripted.nextInt(0), 0);  // still takes its draw
  EXPECT_EQ(next, draws.size());

  SeededRandom seeded(3);
  std::vector<int> counts(6, 0);
  for (int i = 0; i < 6000; ++i) ++counts[static_cast<std::size_t>(seeded.nextInt(6))];
  // An even spread puts 1000 in each bucket; the fixed seed makes the outcome repeatable.
  for (const int count : counts) EXPECT_GT(count, 850);
  EXPECT_EQ(seeded.nextInt(0), 0);
  EXPECT_EQ(seeded.nextInt(-3), 0);
}

}  // namespace
}  // namespace nolvex
