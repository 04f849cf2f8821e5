/*
 * Words a computed ShowUpProgress for the caption and the tooltip, holding no state of its own.
 * The goal and the points per star come from the constants of ShowUpProgress, so the texts follow
 * a change there.
 */
#include "models/schedule/ShowUpStars.h"

#include "models/schedule/ShowUpProgress.h"

namespace nolvex {

QString ShowUpStars::captionFor(const ShowUpProgress& progress) {
  // Both must be zero: one opening day this week already leads to the countdown below.
  if (progress.points == 0 && progress.daysThisWeek == 0) {
    return QStringLiteral("show up %1 days").arg(ShowUpProgress::kGoalDays);
  }
  if (progress.thisWeekSafe()) return QStringLiteral("this week is banked");
  if (!progress.reachable) return QStringLiteral("this week is slipping");
  // The banked case has returned above, so this is at least 1: 3 days give "2 more days", 4 give
  // "1 more day".
  const int needed = progress.daysStillNeeded();
  return QStringLiteral("%1 more %2 this week")
      .arg(needed)
      .arg(needed == 1 ? QStringLiteral("day") : QStringLiteral("days"));
}

QString ShowUpStars::tooltipFor(const ShowUpProgress& progress) {
  const QString stars = progress.stars == 1 ? QStringLiteral("1 star")
                                            : QStringLiteral("%1 stars").arg(progress.stars);
  const int goal = ShowUpProgress::kGoalDays;
  // Each piece is filled before the pieces are joined, so its markers start again at %1.
  return QStringLiteral("%1 · %2/%3 weeks toward the next\n")
             .arg(stars)
             .arg(progress.partial)
             .arg(ShowUpProgress::kPointsPerStar) +
         QStringLiteral("%1/%2 days this week — two days off is fine.\n")
             .arg(progress.daysThisWeek)
             .arg(goal) +
         QStringLiteral("A week under %1 days gives a week back.").arg(goal);
}

}  // namespace nolvex
