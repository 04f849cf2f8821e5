/*
 * Checks how numbers are written as text. Reals must be short yet read back as the same double,
 * integers are plain decimal, and ratios become whole percentages. The cases sit on the borders
 * between forms, such as 1e20 and 1e21.
 */
#include <gtest/gtest.h>

#include <limits>

#include "utils/format/NumberFormat.h"

namespace nolvex {
namespace {

TEST(NumberFormat, RealsAreShortestRoundTripWithAWholeValueMarkedAndSmallOnesInBareExponentForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},
      {1, "1.0"},
      {0, "0.0"},
      {-0.0, "-0.0"},
      {-4, "-4.0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {-2.5e-12, "-2.5e-12"},
      {5e-324, "5e-324"},
      {1e15, "1000000000000000.0"},
      {1e20, "100000000000000000000.0"},
      {1e21, "1e+21"},
      {1.25e300, "1.25e+300"},
  };
  for (const auto& c : cases) {
    // The text has to be compared as well, because -0.0 == 0.0 and the read-back check alone would
    // miss a lost sign.
    EXPECT_EQ(formatReal(c.value), c.text) << c.value;
    // Whatever the form, the text reads back as the same value.
    EXPECT_EQ(formatReal(c.value).toDouble(), c.value) << c.text;
  }
}

TEST(NumberFormat, IntegersArePlainDecimal) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(-90), "-90");
  EXPECT_EQ(formatInteger(1234567), "1234567");
  EXPECT_EQ(formatInteger(std::numeric_limits<qint64>::min()), "-9223372036854775808");
}

// 0.125 is 12.5 percent and gives 13, or -13 when negative. A small negative that rounds to zero
// loses its sign.
TEST(NumberFormat, PercentagesRoundHalvesAwayFromZero) {
  const struct {
    double ratio;
    const char* text;
  } cases[] = {
      {0, "0%"},        {1, "100%"},    {0.125, "13%"}, {0.005, "1%"},    {0.004, "0%"},
      {-0.125, "-13%"}, {-0.004, "0%"}, {0.5, "50%"},   {2.0 / 3, "67%"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatPercent(c.ratio), c.text) << c.ratio;
  // A ratio far past every integer type is still written digit for digit, not overflowed.
  const QString huge = formatPercent(1e300);
  // 1e300 as a percentage is 1e302, which has 303 digits, and the percent sign makes 304.
  ASSERT_EQ(huge.size(), 304);
  EXPECT_EQ(huge.chopped(1).toDouble(), 1e302);
}

}  // namespace
}  // namespace nolvex
