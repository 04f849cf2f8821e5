/*
 * Indexes the tasks' day densities by local date, so that a month cell can find its own, and words
 * one as a short count.
 */
#include "widgets/month/MonthDayCounts.h"

namespace nolvex {

QHash<QDate, DayDensity> dayCountsByDate(const std::vector<TaskBlock>& tasks) {
  QHash<QDate, DayDensity> byDate;
  for (const DayDensity& day : buildDayDensities(tasks)) byDate.insert(localDateOf(day.day), day);
  return byDate;
}

QString dayCountText(const DayDensity& day) {
  if (day.completed == day.total) return QString::number(day.total);
  return QString::number(day.completed) + QLatin1Char('/') + QString::number(day.total);
}

}  // namespace nolvex
