/*
 * Turns opening days into ladder points by grouping them into weeks keyed by their Monday and
 * replaying the finished weeks in order. The current week earns or costs nothing yet and only sets
 * daysThisWeek.
 */
#include "models/schedule/ShowUpProgress.h"

#include <algorithm>
#include <map>
#include <set>

namespace nolvex {

QDate weekStart(const QDate& day) {
  // A Wednesday is day 3, so it moves back two days.
  return day.addDays(1 - day.dayOfWeek());
}

ShowUpProgress computeShowUp(const QList<QDate>& days, const QDate& today) {
  if (days.isEmpty()) return {};
  const QDate thisWeek = weekStart(today);
  std::map<QDate, int> perWeek;
  // The set makes a repeated day count once.
  for (const QDate& day : std::set<QDate>(days.begin(), days.end())) {
    if (day <= today) ++perWeek[weekStart(day)];
  }
  ShowUpProgress progress;
  if (!perWeek.empty()) {
    // Stepping by calendar week rather than by map entry makes a week without any day cost a point
    // too.
    for (QDate week = perWeek.begin()->first; week < thisWeek; week = week.addDays(7)) {
      const auto found = perWeek.find(week);
      const bool good = found != perWeek.end() && found->second >= ShowUpProgress::kGoalDays;
      // The floor applies at each step, so good, bad, bad, good gives 1, 0, 0, 1.
      progress.points = std::max(0, progress.points + (good ? 1 : -1));
    }
    const auto current = perWeek.find(thisWeek);
    progress.daysThisWeek = current == perWeek.end() ? 0 : current->second;
  }
  const int elapsed = static_cast<int>(thisWeek.daysTo(today));
  progress.reachable = progress.daysThisWeek + (7 - elapsed) >= ShowUpProgress::kGoalDays;
  // 12 points make 2 stars and 2 points toward the next.
  progress.stars = progress.points / ShowUpProgress::kPointsPerStar;
  progress.partial = progress.points % ShowUpProgress::kPointsPerStar;
  return progress;
}

}  // namespace nolvex
