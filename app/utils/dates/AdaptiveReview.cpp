/*
 * Computes the next interval and ease from a grade, using the ease as it was before that grade
 * changes it.
 */
#include "utils/dates/AdaptiveReview.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nolvex {
namespace {

constexpr double kEaseFloor = 1.3;

// Rounds halves away from zero; at least one day, and never past what an int holds.
int days(double value) {
  const double rounded = std::round(value);
  // Written as a negation so that NaN also gives one day.
  if (!(rounded >= 1)) return 1;
  // Compared as doubles first, because casting a value too large for int is undefined.
  return rounded >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(rounded);
}

}  // namespace

AdaptiveReview nextAdaptiveReview(AdaptiveGrade grade, int intervalDays, double ease) {
  const double interval = intervalDays;
  switch (grade) {
    case AdaptiveGrade::again:
      return {1, std::max(ease - 0.2, kEaseFloor)};
    case AdaptiveGrade::hard:
      return {days(interval * 1.2), std::max(ease - 0.15, kEaseFloor)};
    case AdaptiveGrade::good:
      return {days(interval * ease), ease};
    case AdaptiveGrade::easy:
      // 6 days at ease 2.5 give 19.5, rounded to 20, and ease 2.65.
      return {days((interval * ease) * 1.3), ease + 0.15};
  }
  return {1, ease};
}

}  // namespace nolvex
