#pragma once
// Adaptive review spacing: how a grade changes the interval until the next review and the ease.

namespace nolvex {

enum class AdaptiveGrade { again, hard, good, easy };

struct AdaptiveReview {
  int intervalDays = 1;  // at least 1 in every computed review
  double ease = 2.5;

  bool operator==(const AdaptiveReview&) const = default;
};

// Where a task starts when adaptive spacing is switched on.
inline constexpr AdaptiveReview initialAdaptiveReview{1, 2.5};

AdaptiveReview nextAdaptiveReview(AdaptiveGrade grade, int intervalDays, double ease);

}  // namespace nolvex
