#pragma once
// How the user stands on the show-up ladder: a point for every finished Monday-to-Sunday week
// with five or more opening days, one back for every week with fewer, five points to a star.

#include <QDate>
#include <QList>

namespace nolvex {

struct ShowUpProgress {
  static constexpr int kGoalDays = 5;
  static constexpr int kPointsPerStar = 5;

  int stars = 0;
  int points = 0;
  int partial = 0;
  int daysThisWeek = 0;
  bool reachable = true;

  int daysStillNeeded() const { return daysThisWeek < kGoalDays ? kGoalDays - daysThisWeek : 0; }
  bool thisWeekSafe() const { return daysThisWeek >= kGoalDays; }
  bool operator==(const ShowUpProgress&) const = default;
};

// The Monday of the day's week.
QDate weekStart(const QDate& day);

// The progress of the opening days as of today. Days after today (a clock set back) are not
// counted; when no day is left the weeks earn nothing and only this week's chance is judged.
ShowUpProgress computeShowUp(const QList<QDate>& days, const QDate& today);

}  // namespace nolvex
