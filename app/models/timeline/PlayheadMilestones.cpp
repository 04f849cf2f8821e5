/*
 * Builds the list of moments in a task at which a short message is due. Candidates come from
 * fractions of the length plus a fixed mark before the end, are sorted by time, and are then
 * thinned so that close ones do not crowd each other.
 */
#include "models/timeline/PlayheadMilestones.h"

#include <algorithm>

#include "utils/format/DurationFormat.h"

namespace nolvex {
namespace {

using std::chrono::seconds;

constexpr Micros kFinalStretch = seconds(900);
constexpr Micros kMergeWindow = seconds(180);

QString shortDuration(Micros length) {
  return formatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(length));
}

Micros fractionOf(Micros d, double f) {
  return roundedMicros(static_cast<double>(d.count()) * f);
}

}  // namespace

std::vector<PlayheadMilestone> milestonesFor(Instant start, Instant end) {
  const Micros d = end - start;
  if (d <= Micros(0)) return {};
  const Micros q = fractionOf(d, 0.25);
  const Instant threeQuarters = start + fractionOf(d, 0.75);
  const bool hasFinalStretch = d > kFinalStretch;
  const Instant finalStretch = end - kFinalStretch;

  std::vector<PlayheadMilestone> candidates = {
      {start, QStringLiteral("Started")},
      {start + q, shortDuration(q) + QStringLiteral(" in")},
      {start + fractionOf(d, 0.5), QStringLiteral("Halfway there")},
  };
  // In a 60-minute task both marks fall at minute 45, so only the final-stretch text is kept.
  if (!hasFinalStretch || threeQuarters < finalStretch) {
    candidates.push_back({threeQuarters, shortDuration(q) + QStringLiteral(" left")});
  }
  if (hasFinalStretch) {
    candidates.push_back({finalStretch, QStringLiteral("15 minutes left — let's go")});
  }
  // The final stretch can precede the halfway mark. In a 20-minute task it ties with the quarter
  // mark at minute 5, and stability puts it second, so it survives the merge.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.at < b.at; });

  std::vector<PlayheadMilestone> merged;
  for (auto& candidate : candidates) {
    // The comparison is with the last one kept, so replacements can chain: in an 8-minute task,
    // marks at 0, 2, 4 and 6 leave only the last.
    if (!merged.empty() && candidate.at - merged.back().at < kMergeWindow) {
      merged.back() = std::move(candidate);
    } else {
      merged.push_back(std::move(candidate));
    }
  }
  return merged;
}

}  // namespace nolvex
