#pragma once
// The texts of the show-up ladder: the caption under it and its tooltip.

#include <QString>

namespace nolvex {

struct ShowUpProgress;

struct ShowUpStars {
  // What this week still asks for, in a few words.
  static QString captionFor(const ShowUpProgress& progress);
  // Three lines: stars and weeks toward the next, this week's days, the rule.
  static QString tooltipFor(const ShowUpProgress& progress);
};

}  // namespace nolvex
